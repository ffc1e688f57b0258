#include "persistence/dateisicherung.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/codec.h"
#include "foundation/l_file.h"
#include "foundation/platform.h"
#include "model/wettbewerb.h"

namespace {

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

// The folder entry of the renamed file must reach the disk as well.
void OrdnerSynchronisieren(const std::string& Ordner) {
  const int fd = ::open(Ordner.empty() ? "." : Ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

mode_t Umask() {
  const mode_t m = ::umask(022);
  ::umask(m);
  return m;
}

u16 Absolut(const u16& Datei) {
  return L_FILE_GetFilePath(Datei) + L_FILE_GetFileName(Datei) + L_FILE_GetFileExt(Datei);
}

// The parallel path comes with the competition file, so a file from elsewhere
// could name any file of the user: only a competition file other than the
// one being saved is ever written there.
bool ParallelZielErlaubt(const u16& Parallel, const u16& Datei) {
  return !Parallel.empty() && L_STR_Upcase(L_FILE_GetFileExt(Parallel)) == u".WTB" &&
         Absolut(Parallel) != Absolut(Datei);
}

} // namespace

bool DateiSicherSchreiben(const u16& FileName, std::string_view Bytes, u16* Fehler,
                          const std::function<void()>& VorDemErsetzen) {
  auto scheitern = [&](int e) {
    if (Fehler) *Fehler = Grund(e);
    return false;
  };
  if (FileName.empty() || FileName.find(u'\0') != u16::npos) return scheitern(ENOENT);
  const std::string ziel = U16ToUtf8(FileName);
  const std::size_t schnitt = ziel.rfind('/');
  const std::string ordner =
      schnitt == std::string::npos ? std::string() : ziel.substr(0, schnitt + 1);
  const std::string name = schnitt == std::string::npos ? ziel : ziel.substr(schnitt + 1);
  if (name.empty()) return scheitern(EISDIR);

  // A new file gets the usual rights; a replaced one keeps its own.
  mode_t rechte = 0666 & ~Umask();
  struct stat st {};
  if (::stat(ziel.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return scheitern(EISDIR);
    rechte = st.st_mode & 07777;
  }

  // Hidden beside the target, so that the rename stays on one file system.
  std::string temp = ordner + "." + (name.size() > 200 ? std::string("wtb") : name) + ".XXXXXX";
  Deskriptor d;
  d.fd = ::mkstemp(temp.data());
  if (d.fd < 0) return scheitern(errno);
  auto aufgeben = [&](int e) {
    ::unlink(temp.c_str());
    return scheitern(e);
  };
  if (::fchmod(d.fd, rechte) != 0 && errno != EPERM) return aufgeben(errno);
  if (!AllesSchreiben(d.fd, Bytes)) return aufgeben(errno);
  if (::fsync(d.fd) != 0) return aufgeben(errno);
  if (::close(d.Freigeben()) != 0) return aufgeben(errno);
  if (VorDemErsetzen) VorDemErsetzen();
  if (::rename(temp.c_str(), ziel.c_str()) != 0) return aufgeben(errno);
  OrdnerSynchronisieren(ordner);
  return true;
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
  u16 fehler;
  // The ".bak" holds the state before this save; it is made only once the new
  // content is safe, so a failed save leaves the old ".bak" as well.
  const bool geschrieben = DateiSicherSchreiben(FileName, Bytes, &fehler, [&] {
    if (!L_FILE_Exist(FileName)) return;
    const u16 bak = BackupDateiName(FileName);
    L_FILE_DeleteFile(bak);
    L_FILE_CopyFile(FileName, bak);
  });
  if (!geschrieben) {
    platform::GetMessages().Warning(
        u"Wettbewerb speichern",
        u"Die Wettbewerbsdatei \"" + FileName + u"\" konnte nicht gespeichert werden: " + fehler +
            u".\nDie bisherige Datei ist unverändert, die Änderungen sind noch nicht gesichert.");
    return false;
  }

  const u16& par = w.WettbewerbParFileName;
  if (!w.WettbewerbParFileEnbl || !ParallelZielErlaubt(par, FileName) ||
      !L_FILE_ExistDir(L_FILE_GetFilePath(par))) {
    w.BackUpSaved = false;
    return true;
  }
  // The earlier parallel state is kept before the new one replaces it; errors
  // while copying are not worth stopping for.
  if (L_FILE_Exist(par)) {
    if (!w.BackUpHistory)
      L_FILE_CopyFile(par, BackupDateiName(par));
    else if (w.modified)
      L_FILE_CopyFile(par, HistoryDateiName(par));
  }
  w.BackUpSaved = DateiSicherSchreiben(par, Bytes);
  return true;
}
