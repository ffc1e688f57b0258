#include "foundation/sicherschreiben.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/codec.h"
#include "foundation/l_file.h"
#include "foundation/l_str.h"

namespace {

std::atomic<bool> bakAlsHartLink{true};

// Symbolic links followed one after the other before giving up, as the
// system does.
constexpr int MAX_VERKNUEPFUNGEN = 40;
// mkstemp's six random characters.
constexpr std::size_t ZUFALLS_ZEICHEN = 6;
// A temporary file younger than this may belong to another program that is
// saving the same file at this moment.
constexpr long ALT_SEKUNDEN = 60;
// Attempts at a free temporary name for a hard link.
constexpr int LINK_VERSUCHE = 20;

struct Deskriptor {
  int fd = -1;
  Deskriptor() = default;
  Deskriptor(const Deskriptor&) = delete;
  Deskriptor& operator=(const Deskriptor&) = delete;
  ~Deskriptor() {
    if (fd >= 0) ::close(fd);
  }
  // Closing is where a network or USB file system reports a failed write.
  int Schliessen() {
    const int f = fd;
    fd = -1;
    return ::close(f) == 0 ? 0 : errno;
  }
};

// 0 or the error number.
int AllesSchreiben(int fd, std::string_view Bytes) {
  while (!Bytes.empty()) {
    const ssize_t n = ::write(fd, Bytes.data(), Bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    Bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Read once: setting the umask to learn it would, for a moment, change it for
// the recovery writer's thread as well.
mode_t Umask() {
  static const mode_t maske = [] {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
      if (zeile.rfind("Umask:", 0) == 0) {
        mode_t m = 0;
        for (char c : zeile.substr(6))
          if (c >= '0' && c <= '7') m = static_cast<mode_t>(m * 8 + (c - '0'));
        return static_cast<mode_t>(m & 0777);
      }
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
  }();
  return maske;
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

// Only files of the pattern, only regular ones, and only those clearly older
// than the temporary file just made (its time is the file system's own
// clock, so a server with another time changes nothing).
void AlteTempDateienEntfernen(const Pfad& Ziel, const struct timespec& Jetzt) {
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
    if (::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_mtim.tv_sec < Jetzt.tv_sec - ALT_SEKUNDEN)
      ::unlink(p.c_str());
  }
}

// The reason a rename failed. A temporary file that vanished was taken by
// another program (another copy of this one saving the same file, a cleaner);
// the folder is there all the same.
int RenameGrund(int Fehler, const std::string& Temp) {
  struct stat st {};
  if (Fehler == ENOENT && ::lstat(Temp.c_str(), &st) != 0) return -1;
  return Fehler;
}

u16 TextFuer(int Fehler) {
  if (Fehler == -1)
    return u"die Zwischendatei wurde während des Speicherns von einem anderen Programm entfernt";
  if (Fehler == ENOENT || Fehler == ENOTDIR) return u"der Ordner existiert nicht";
  return SystemFehlerText(Fehler);
}

// 0 or the error number (-1: the temporary file vanished).
int KopieAnlegen(const std::string& Quelle, const Pfad& Ziel) {
  if (bakAlsHartLink) {
    for (int i = 0; i < LINK_VERSUCHE; ++i) {
      // mkstemp only picks a free name; link() never follows anything
      // planted there meanwhile and fails on any entry of that name.
      std::string temp = TempMuster(Ziel);
      Deskriptor platz;
      platz.fd = ::mkstemp(temp.data());
      if (platz.fd < 0) return errno;
      ::unlink(temp.c_str());
      if (::link(Quelle.c_str(), temp.c_str()) == 0) {
        if (::rename(temp.c_str(), Ziel.Voll().c_str()) == 0) {
          // When the target already is a name of the same file (another
          // program made the same copy a moment ago) rename does nothing and
          // the temporary name stays.
          ::unlink(temp.c_str());
          return 0;
        }
        const int e = RenameGrund(errno, temp);
        ::unlink(temp.c_str());
        return e;
      }
      if (errno != EEXIST) break;
    }
  }

  Deskriptor ein;
  ein.fd = ::open(Quelle.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  if (ein.fd < 0 || ::fstat(ein.fd, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  std::string temp = TempMuster(Ziel);
  Deskriptor aus;
  aus.fd = ::mkstemp(temp.data());
  if (aus.fd < 0) return errno;
  auto aufgeben = [&](int e) {
    ::unlink(temp.c_str());
    return e;
  };
  if (::fchmod(aus.fd, st.st_mode & 07777) != 0 && errno != EPERM) return aufgeben(errno);
  std::vector<char> puffer(1 << 20);
  for (;;) {
    const ssize_t n = ::read(ein.fd, puffer.data(), puffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return aufgeben(errno);
    if (n == 0) break;
    if (const int e =
            AllesSchreiben(aus.fd, std::string_view(puffer.data(), static_cast<std::size_t>(n))))
      return aufgeben(e);
  }
  if (::fsync(aus.fd) != 0) return aufgeben(errno);
  if (const int e = aus.Schliessen()) return aufgeben(e);
  if (::rename(temp.c_str(), Ziel.Voll().c_str()) != 0) return aufgeben(RenameGrund(errno, temp));
  return 0;
}

bool Schreibgeschuetzt(const std::string& Datei, const struct stat& st) {
  // Write bits cleared count even for a user the system would let write.
  return (st.st_mode & 0222) == 0 || ::access(Datei.c_str(), W_OK) != 0;
}

} // namespace

std::string SicherZielAufloesen(const std::u16string& FileName) {
  if (FileName.empty() || FileName.find(u'\0') != u16::npos) return {};
  std::string ziel;
  int fehler = 0;
  return ZielAufloesen(U16ToUtf8(FileName), ziel, fehler) ? ziel : std::string();
}

bool SicherSchreiben(const std::u16string& FileName, std::string_view Bytes, std::u16string* Fehler,
                     const SicherSchreibArt& Art, std::u16string* BakFehler) {
  if (BakFehler) BakFehler->clear();
  auto scheitern = [&](const u16& grund) {
    if (Fehler) *Fehler = grund;
    return false;
  };
  if (FileName.empty() || FileName.find(u'\0') != u16::npos) return scheitern(TextFuer(ENOENT));
  std::string ziel;
  int fehler = 0;
  if (!ZielAufloesen(U16ToUtf8(FileName), ziel, fehler)) return scheitern(TextFuer(fehler));
  const Pfad z = Zerlegen(ziel);
  if (z.Name.empty() || z.Name == "." || z.Name == "..") return scheitern(TextFuer(EISDIR));

  mode_t rechte = static_cast<mode_t>(Art.NeueRechte & 07777) & ~Umask();
  bool vorhanden = false;
  struct stat st {};
  if (::stat(ziel.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return scheitern(TextFuer(EISDIR));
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

  // mkstemp creates the name exclusively: a link or file planted under a
  // temporary name is never followed or reused.
  std::string temp = TempMuster(z);
  Deskriptor d;
  d.fd = ::mkstemp(temp.data());
  if (d.fd < 0) return scheitern(TextFuer(errno));
  auto aufgeben = [&](int e) {
    ::unlink(temp.c_str());
    return scheitern(TextFuer(e));
  };
  struct stat eigen {};
  if (::fstat(d.fd, &eigen) == 0) {
    AlteTempDateienEntfernen(z, eigen.st_mtim);
    if (Art.MitBak) AlteTempDateienEntfernen(bak, eigen.st_mtim);
  }
  if (::fchmod(d.fd, rechte) != 0 && errno != EPERM) return aufgeben(errno);
  if (const int e = AllesSchreiben(d.fd, Bytes)) return aufgeben(e);
  if (::fsync(d.fd) != 0) return aufgeben(errno);
  if (const int e = d.Schliessen()) return aufgeben(e);

  // The ".bak" holds the state before this save. It is made only once the new
  // content is safe, so a failed save leaves the old ".bak" as well.
  if (Art.MitBak && vorhanden && bak.Voll() != ziel) {
    const int e = KopieAnlegen(ziel, bak);
    if (e != 0 && BakFehler)
      *BakFehler = u"die Sicherungskopie \"" + Utf8ToU16(bak.Voll()) +
                   u"\" konnte nicht angelegt werden: " + TextFuer(e);
  }
  if (::rename(temp.c_str(), ziel.c_str()) != 0) return aufgeben(RenameGrund(errno, temp));
  L_FILE_SyncDirectory(z.Ordner);
  return true;
}

bool SicherKopieren(const std::u16string& Quelle, const std::u16string& Ziel,
                    std::u16string* Fehler) {
  std::string quelle;
  int e = 0;
  if (Quelle.empty() || Ziel.empty() || Quelle.find(u'\0') != u16::npos ||
      Ziel.find(u'\0') != u16::npos)
    e = ENOENT;
  else if (!ZielAufloesen(U16ToUtf8(Quelle), quelle, e))
    ;
  else
    e = KopieAnlegen(quelle, Zerlegen(U16ToUtf8(Ziel)));
  if (e != 0 && Fehler) *Fehler = TextFuer(e);
  return e == 0;
}

void SetBakAlsHartLink(bool Erlaubt) {
  bakAlsHartLink = Erlaubt;
}

std::u16string SystemFehlerText(int Fehler) {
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
    return u"die Datei oder der Ordner existiert nicht";
  case ENOTDIR:
    return u"ein Teil des Pfads ist kein Ordner";
  case EISDIR:
    return u"unter diesem Namen liegt ein Ordner";
  case EEXIST:
    return u"unter diesem Namen liegt bereits etwas anderes";
  case ENAMETOOLONG:
    return u"der Dateiname ist zu lang";
  case ELOOP:
    return u"zu viele symbolische Verknüpfungen hintereinander";
  case EIO:
    return u"Ein-/Ausgabefehler des Datenträgers";
  case EBUSY:
  case ETXTBSY:
    return u"die Datei wird gerade von einem anderen Programm benutzt";
  case EMFILE:
  case ENFILE:
    return u"zu viele geöffnete Dateien";
  case ENOMEM:
    return u"nicht genug Arbeitsspeicher";
  case EXDEV:
    return u"Quelle und Ziel liegen auf verschiedenen Datenträgern";
  case ENXIO:
  case ENODEV:
    return u"das Gerät ist nicht verfügbar";
  case EINVAL:
    return u"unter diesem Namen liegt keine gewöhnliche Datei";
  case EAGAIN:
    return u"der Datenträger ist gerade nicht bereit";
#ifdef ESTALE
  case ESTALE:
    return u"die Verbindung zum Netzlaufwerk ist verloren";
#endif
  default:
    return u"Systemfehler Nummer " + Utf8ToU16(std::to_string(Fehler));
  }
}
