#include "persistence/dateisicherung.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/codec.h"
#include "foundation/l_file.h"
#include "foundation/platform.h"
#include "model/wettbewerb.h"

namespace {

bool bakAlsHartLink = true;

// Symbolic links followed one after the other before giving up, as the
// system does.
constexpr int MAX_VERKNUEPFUNGEN = 40;
// mkstemp's six random characters.
constexpr std::size_t ZUFALLS_ZEICHEN = 6;

u16 Grund(int Fehler) {
  switch (Fehler) {
  case ENOSPC:
    return u"auf dem Datenträger ist kein Platz mehr frei";
#ifdef EDQUOT
  case EDQUOT:
    return u"das Speicherkontingent ist erschöpft";
#endif
  case EFBIG:
    return u"die Datei wird zu groß";
  case EACCES:
  case EPERM:
    return u"keine Schreibberechtigung";
  case EROFS:
    return u"der Datenträger ist schreibgeschützt";
  case ENOENT:
  case ENOTDIR:
    return u"der Ordner existiert nicht";
  case EISDIR:
    return u"unter diesem Namen liegt ein Ordner";
  case ENAMETOOLONG:
    return u"der Dateiname ist zu lang";
  case ELOOP:
    return u"zu viele symbolische Verknüpfungen hintereinander";
  case EIO:
    return u"Ein-/Ausgabefehler des Datenträgers";
  default:
    return Utf8ToU16(std::strerror(Fehler));
  }
}

struct Deskriptor {
  int fd = -1;
  ~Deskriptor() {
    if (fd >= 0) ::close(fd);
  }
  int Freigeben() {
    const int f = fd;
    fd = -1;
    return f;
  }
};

bool AllesSchreiben(int fd, std::string_view Bytes) {
  while (!Bytes.empty()) {
    const ssize_t n = ::write(fd, Bytes.data(), Bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    Bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

mode_t Umask() {
  const mode_t m = ::umask(022);
  ::umask(m);
  return m;
}

struct Pfad {
  std::string Ordner; // with its trailing "/", empty for the current folder
  std::string Name;
  std::string Voll() const { return Ordner + Name; }
};

Pfad Zerlegen(const std::string& p) {
  const std::size_t schnitt = p.rfind('/');
  if (schnitt == std::string::npos) return {std::string(), p};
  return {p.substr(0, schnitt + 1), p.substr(schnitt + 1)};
}

// The file a name finally denotes, every symbolic link followed (a relative
// one from its own folder). A name that does not exist yet stands for itself.
bool ZielAufloesen(const std::string& Name, std::string& Ziel, int& Fehler) {
  Ziel = Name;
  for (int i = 0; i < MAX_VERKNUEPFUNGEN; ++i) {
    struct stat st {};
    if (::lstat(Ziel.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> puffer(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096);
    const ssize_t n = ::readlink(Ziel.c_str(), puffer.data(), puffer.size());
    if (n < 0) {
      Fehler = errno;
      return false;
    }
    const std::string verweis(puffer.data(), static_cast<std::size_t>(n));
    Ziel = !verweis.empty() && verweis[0] == '/' ? verweis : Zerlegen(Ziel).Ordner + verweis;
  }
  Fehler = ELOOP;
  return false;
}

// Temporary files of a target are hidden beside it and named after it, so
// that the rename stays on one file system and a later save finds the ones a
// crash left behind.
std::string TempVorsilbe(const std::string& Name) {
  return "." + Name.substr(0, 200) + ".";
}

std::string TempMuster(const Pfad& Ziel) {
  return Ziel.Ordner + TempVorsilbe(Ziel.Name) + std::string(ZUFALLS_ZEICHEN, 'X');
}

void AlteTempDateienEntfernen(const Pfad& Ziel) {
  DIR* ordner = ::opendir(Ziel.Ordner.empty() ? "." : Ziel.Ordner.c_str());
  if (!ordner) return;
  const std::string vorsilbe = TempVorsilbe(Ziel.Name);
  std::vector<std::string> alt;
  while (const dirent* e = ::readdir(ordner)) {
    const std::string_view n = e->d_name;
    if (n.size() != vorsilbe.size() + ZUFALLS_ZEICHEN || !n.starts_with(vorsilbe)) continue;
    bool zufall = true;
    for (char c : n.substr(vorsilbe.size()))
      zufall =
          zufall && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    if (zufall) alt.emplace_back(n);
  }
  ::closedir(ordner);
  for (const std::string& n : alt) {
    const std::string p = Ziel.Ordner + n;
    struct stat st {};
    if (::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(p.c_str());
  }
}

// Makes Ziel a complete copy of Quelle without ever leaving it half written:
// a hard link or a flushed copy under a temporary name, then renamed.
bool KopieAnlegen(const std::string& Quelle, const Pfad& Ziel, int& Fehler) {
  std::string temp = TempMuster(Ziel);
  if (bakAlsHartLink) {
    Deskriptor platz;
    platz.fd = ::mkstemp(temp.data());
    if (platz.fd < 0) {
      Fehler = errno;
      return false;
    }
    ::unlink(temp.c_str());
    if (::link(Quelle.c_str(), temp.c_str()) == 0) {
      if (::rename(temp.c_str(), Ziel.Voll().c_str()) == 0) return true;
      Fehler = errno;
      ::unlink(temp.c_str());
      return false;
    }
    temp = TempMuster(Ziel);
  }

  Deskriptor ein;
  ein.fd = ::open(Quelle.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (ein.fd < 0 || ::fstat(ein.fd, &st) != 0) {
    Fehler = errno;
    return false;
  }
  Deskriptor aus;
  aus.fd = ::mkstemp(temp.data());
  if (aus.fd < 0) {
    Fehler = errno;
    return false;
  }
  auto aufgeben = [&] {
    Fehler = errno;
    ::unlink(temp.c_str());
    return false;
  };
  if (::fchmod(aus.fd, st.st_mode & 07777) != 0 && errno != EPERM) return aufgeben();
  std::vector<char> puffer(1 << 20);
  for (;;) {
    const ssize_t n = ::read(ein.fd, puffer.data(), puffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return aufgeben();
    if (n == 0) break;
    if (!AllesSchreiben(aus.fd, std::string_view(puffer.data(), static_cast<std::size_t>(n))))
      return aufgeben();
  }
  if (::fsync(aus.fd) != 0) return aufgeben();
  if (::close(aus.Freigeben()) != 0) return aufgeben();
  if (::rename(temp.c_str(), Ziel.Voll().c_str()) != 0) return aufgeben();
  return true;
}

bool Schreibgeschuetzt(const std::string& Datei, const struct stat& st) {
  // Write bits cleared count even for a user the system would let write.
  return (st.st_mode & 0222) == 0 || ::access(Datei.c_str(), W_OK) != 0;
}

bool Schreiben(const u16& FileName, std::string_view Bytes, bool MitBak, u16* Fehler,
               u16* BakFehler) {
  if (BakFehler) BakFehler->clear();
  auto scheitern = [&](const u16& grund) {
    if (Fehler) *Fehler = grund;
    return false;
  };
  if (FileName.empty() || FileName.find(u'\0') != u16::npos) return scheitern(Grund(ENOENT));
  std::string ziel;
  int fehler = 0;
  if (!ZielAufloesen(U16ToUtf8(FileName), ziel, fehler)) return scheitern(Grund(fehler));
  const Pfad z = Zerlegen(ziel);
  if (z.Name.empty() || z.Name == "." || z.Name == "..") return scheitern(Grund(EISDIR));

  // A new file gets the usual rights; a replaced one keeps its own.
  mode_t rechte = 0666 & ~Umask();
  bool vorhanden = false;
  struct stat st {};
  if (::stat(ziel.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return scheitern(Grund(EISDIR));
    // A pipe or a device under the name is nothing to replace by a file.
    if (!S_ISREG(st.st_mode)) return scheitern(u"unter diesem Namen liegt keine gewöhnliche Datei");
    if (Schreibgeschuetzt(ziel, st)) return scheitern(u"die Datei ist schreibgeschützt");
    rechte = st.st_mode & 07777;
    vorhanden = true;
  }
  const std::size_t punkt = z.Name.rfind('.');
  const Pfad bak{z.Ordner,
                 (punkt == std::string::npos || punkt == 0 ? z.Name : z.Name.substr(0, punkt)) +
                     ".bak"};
  AlteTempDateienEntfernen(z);
  if (MitBak) AlteTempDateienEntfernen(bak);

  std::string temp = TempMuster(z);
  Deskriptor d;
  d.fd = ::mkstemp(temp.data());
  if (d.fd < 0) return scheitern(Grund(errno));
  auto aufgeben = [&](int e) {
    ::unlink(temp.c_str());
    return scheitern(Grund(e));
  };
  if (::fchmod(d.fd, rechte) != 0 && errno != EPERM) return aufgeben(errno);
  if (!AllesSchreiben(d.fd, Bytes)) return aufgeben(errno);
  if (::fsync(d.fd) != 0) return aufgeben(errno);
  if (::close(d.Freigeben()) != 0) return aufgeben(errno);

  // The ".bak" holds the state before this save. It is made only once the new
  // content is safe, so a failed save leaves the old ".bak" as well.
  if (MitBak && vorhanden && bak.Voll() != ziel && !KopieAnlegen(ziel, bak, fehler) && BakFehler)
    *BakFehler = u"die Sicherungskopie \"" + Utf8ToU16(bak.Voll()) +
                 u"\" konnte nicht angelegt werden: " + Grund(fehler);
  if (::rename(temp.c_str(), ziel.c_str()) != 0) return aufgeben(errno);
  L_FILE_SyncDirectory(z.Ordner);
  return true;
}

std::string Aufgeloest(const u16& Datei) {
  std::string ziel;
  int fehler = 0;
  if (Datei.empty() || Datei.find(u'\0') != u16::npos ||
      !ZielAufloesen(U16ToUtf8(L_FILE_GetFilePath(Datei) + L_FILE_GetFileName(Datei) +
                               L_FILE_GetFileExt(Datei)),
                     ziel, fehler))
    return {};
  return ziel;
}

// The parallel path comes with the competition file, so a file from elsewhere
// could name any file of the user: only a competition file other than the
// one being saved is ever written there, also through a link.
bool ParallelZielErlaubt(const u16& Parallel, const u16& Datei) {
  const std::string ziel = Aufgeloest(Parallel);
  return !ziel.empty() && L_STR_Upcase(L_FILE_GetFileExt(Parallel)) == u".WTB" &&
         L_STR_Upcase(L_FILE_GetFileExt(Utf8ToU16(ziel))) == u".WTB" && ziel != Aufgeloest(Datei);
}

} // namespace

bool DateiSicherSchreiben(const u16& FileName, std::string_view Bytes, u16* Fehler) {
  return Schreiben(FileName, Bytes, false, Fehler, nullptr);
}

bool DateiMitBakSchreiben(const u16& FileName, std::string_view Bytes, u16* Fehler,
                          u16* BakFehler) {
  return Schreiben(FileName, Bytes, true, Fehler, BakFehler);
}

void SetBakAlsHartLink(bool Erlaubt) {
  bakAlsHartLink = Erlaubt;
}

u16 BackupDateiName(const u16& FileName) {
  return L_FILE_GetFilePath(FileName) + L_FILE_GetFileName(FileName) + u".bak";
}

u16 HistoryDateiName(const u16& FileName) {
  const u16 stamm = L_FILE_GetFilePath(FileName) + L_FILE_GetFileName(FileName) + u"_";
  for (long long i = 0;; ++i) {
    const u16 name = stamm + L_STR_FillLeftWithO(Utf8ToU16(std::to_string(i)), 4) + u".wtb";
    if (!L_FILE_Exist(name)) return name;
  }
}

bool WettbewerbDateiSchreiben(WettbewerbType* WettbewerbPtr, const u16& FileName,
                              std::string_view Bytes) {
  if (!WettbewerbPtr) return false;
  WettbewerbType& w = *WettbewerbPtr;
  u16 fehler, bakFehler;
  if (!DateiMitBakSchreiben(FileName, Bytes, &fehler, &bakFehler)) {
    platform::GetMessages().Warning(
        u"Wettbewerb speichern",
        u"Die Wettbewerbsdatei \"" + FileName + u"\" konnte nicht gespeichert werden: " + fehler +
            u".\nDie bisherige Datei ist unverändert, die Änderungen sind noch nicht gesichert.");
    return false;
  }
  std::vector<u16> warnungen;
  if (!bakFehler.empty()) warnungen.push_back(bakFehler);

  const u16& par = w.WettbewerbParFileName;
  if (!w.WettbewerbParFileEnbl || !ParallelZielErlaubt(par, FileName) ||
      !L_FILE_ExistDir(L_FILE_GetFilePath(par))) {
    w.BackUpSaved = false;
  } else if (!w.BackUpHistory) {
    w.BackUpSaved = DateiMitBakSchreiben(par, Bytes, nullptr, &bakFehler);
    if (!bakFehler.empty()) warnungen.push_back(bakFehler);
  } else {
    // The earlier parallel state becomes the next numbered copy before the
    // new one replaces it.
    if (w.modified && L_FILE_Exist(par)) {
      std::string quelle;
      int e = 0;
      const std::string history = U16ToUtf8(HistoryDateiName(par));
      if (!ZielAufloesen(U16ToUtf8(par), quelle, e) || !KopieAnlegen(quelle, Zerlegen(history), e))
        warnungen.push_back(u"die Kopie \"" + Utf8ToU16(history) +
                            u"\" der parallelen Sicherung konnte nicht angelegt werden: " +
                            Grund(e));
    }
    w.BackUpSaved = DateiSicherSchreiben(par, Bytes);
  }

  if (!warnungen.empty()) {
    u16 text = u"Die Wettbewerbsdatei \"" + FileName + u"\" wurde gespeichert, aber";
    for (std::size_t i = 0; i < warnungen.size(); ++i)
      text += (i == 0 ? u" " : u"; außerdem ") + warnungen[i];
    platform::GetMessages().Warning(u"Wettbewerb speichern",
                                    text + u".\nBisherige Sicherungskopien bleiben unverändert.");
  }
  return true;
}
