#include "persistence/dateisicherung.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/codec.h"
#include "foundation/l_file.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "foundation/sicherschreiben.h"
#include "model/wettbewerb.h"
#include "persistence/verzeichnisse.h"

namespace {

std::string Aufgeloest(const u16& Datei) {
  if (Datei.empty() || Datei.find(u'\0') != u16::npos) return {};
  return SicherZielAufloesen(L_FILE_GetFilePath(Datei) + L_FILE_GetFileName(Datei) +
                             L_FILE_GetFileExt(Datei));
}

// The parallel path comes with the competition file, so a file from elsewhere
// could name any file of the user: only a competition file other than the
// one being saved is ever written there, also through a link.
bool ParallelZielErlaubt(const u16& Parallel, const u16& Datei) {
  const std::string ziel = Aufgeloest(Parallel);
  if (ziel.empty() || L_STR_Upcase(L_FILE_GetFileExt(Parallel)) != u".WTB" ||
      L_STR_Upcase(L_FILE_GetFileExt(Utf8ToU16(ziel))) != u".WTB" || ziel == Aufgeloest(Datei))
    return false;
  // A second name (hard link) of the file itself.
  struct stat a {
  }, b{};
  const std::string datei = Aufgeloest(Datei);
  return !(::stat(ziel.c_str(), &a) == 0 && ::stat(datei.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino);
}

// The first lines of a file, enough for its head.
std::string Anfang(const std::string& Datei) {
  constexpr std::size_t KOPF_BYTES = 16384;
  std::string bytes;
  const int fd = ::open(Datei.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes.resize(KOPF_BYTES);
    std::size_t n = 0;
    while (n < bytes.size()) {
      const ssize_t r = ::read(fd, bytes.data() + n, bytes.size() - n);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      n += static_cast<std::size_t>(r);
    }
    bytes.resize(n);
  }
  ::close(fd);
  return bytes;
}

// The value of a head line ("NAME:", "NUMMER:") as written, without the
// blanks after the key; absent when the head has no such line.
std::optional<std::string> KopfWert(std::string_view Bytes, std::string_view Schluessel) {
  if (Bytes.starts_with("\xEF\xBB\xBF")) Bytes.remove_prefix(3);
  while (!Bytes.empty()) {
    const std::size_t ende = Bytes.find('\n');
    std::string_view zeile = Bytes.substr(0, ende);
    Bytes = ende == std::string_view::npos ? std::string_view() : Bytes.substr(ende + 1);
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    if (!zeile.starts_with(Schluessel)) continue;
    zeile.remove_prefix(Schluessel.size());
    while (!zeile.empty() && zeile.front() == ' ')
      zeile.remove_prefix(1);
    while (!zeile.empty() && zeile.back() == ' ')
      zeile.remove_suffix(1);
    return std::string(zeile);
  }
  return std::nullopt;
}

bool GleicherWettbewerb(std::string_view Kopf, std::string_view Bytes) {
  const auto name = KopfWert(Kopf, "NAME:"), nummer = KopfWert(Kopf, "NUMMER:");
  return name && nummer && name == KopfWert(Bytes, "NAME:") && nummer == KopfWert(Bytes, "NUMMER:");
}

// An existing file is replaced only by a later state of the same competition:
// an earlier parallel copy carries its name and number in its head lines, as
// the new state does or (renamed just now) the state it replaces.
bool FruehereParallelKopie(const std::string& Ziel, std::string_view Bytes,
                           std::string_view VorherKopf) {
  struct stat st {};
  if (::lstat(Ziel.c_str(), &st) != 0) return true; // nothing there yet
  const std::string kopf = Anfang(Ziel);
  if (!kopf.starts_with("KAVELDO") && !kopf.starts_with("\xEF\xBB\xBF"
                                                        "KAVELDO"))
    return false;
  return GleicherWettbewerb(kopf, Bytes) ||
         (!VorherKopf.empty() && GleicherWettbewerb(kopf, VorherKopf));
}

// The settings value that remembers, on this computer, which parallel copy
// the director confirmed for a competition file.
u16 BestaetigungsName(const u16& Datei) {
  return u"ParalleleSicherung\\" + Utf8ToU16(L_STR_StableHashHex(Aufgeloest(Datei)));
}

u16 BestaetigterWert(const u16& Parallel) {
  return Utf8ToU16(Aufgeloest(Parallel));
}

} // namespace

bool DateiSicherSchreiben(const u16& FileName, std::string_view Bytes, u16* Fehler) {
  return SicherSchreiben(FileName, Bytes, Fehler);
}

bool DateiMitBakSchreiben(const u16& FileName, std::string_view Bytes, u16* Fehler,
                          u16* BakFehler) {
  SicherSchreibArt art;
  art.MitBak = true;
  return SicherSchreiben(FileName, Bytes, Fehler, art, BakFehler);
}

bool ParallelSicherungBestaetigt(const WettbewerbType* WettbewerbPtr, const u16& FileName) {
  if (!WettbewerbPtr || WettbewerbPtr->WettbewerbParFileName.empty()) return false;
  if (WettbewerbPtr->ParallelBestaetigtPfad == WettbewerbPtr->WettbewerbParFileName) return true;
  if (FileName.empty()) return false;
  const u16 wert = L_REGIST_GetStringValue(BestaetigungsName(FileName), HKEY_CURRENT_USER);
  return !wert.empty() && wert == BestaetigterWert(WettbewerbPtr->WettbewerbParFileName);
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
  const std::string vorherKopf = Anfang(Aufgeloest(FileName));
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
  const bool bestaetigt = w.WettbewerbParFileEnbl && ParallelSicherungBestaetigt(&w, FileName);
  if (bestaetigt) w.ParallelBestaetigtPfad = par;
  if (!w.WettbewerbParFileEnbl || !ParallelZielErlaubt(par, FileName) ||
      !L_FILE_ExistDir(L_FILE_GetFilePath(par))) {
    w.BackUpSaved = false;
  } else if (!bestaetigt) {
    w.BackUpSaved = false;
    if (!w.ParallelHinweisGegeben)
      warnungen.push_back(u"die parallele Sicherung nach \"" + par +
                          u"\" stammt aus der geöffneten Datei und ist auf diesem Computer noch "
                          u"nicht bestätigt; sie bleibt ausgeschaltet, bis sie unter \"Parallele "
                          u"Sicherung\" bestätigt wird");
    w.ParallelHinweisGegeben = true;
  } else if (!FruehereParallelKopie(Aufgeloest(par), Bytes, vorherKopf)) {
    w.BackUpSaved = false;
    warnungen.push_back(u"die parallele Sicherung wurde nicht geschrieben: \"" + par +
                        u"\" ist keine frühere Sicherung dieses Wettbewerbs (anderer Name oder "
                        u"andere Nummer) und bleibt unverändert");
  } else if (!w.BackUpHistory) {
    w.BackUpSaved = DateiMitBakSchreiben(par, Bytes, nullptr, &bakFehler);
    if (!bakFehler.empty()) warnungen.push_back(bakFehler);
  } else {
    // The earlier parallel state becomes the next numbered copy before the
    // new one replaces it.
    if (w.modified && L_FILE_Exist(par)) {
      const u16 history = HistoryDateiName(par);
      u16 grund;
      if (!SicherKopieren(par, history, &grund))
        warnungen.push_back(u"die Kopie \"" + history +
                            u"\" der parallelen Sicherung konnte nicht angelegt werden: " + grund);
    }
    w.BackUpSaved = DateiSicherSchreiben(par, Bytes);
  }
  // Remembered on this computer, so that the copy stays on when the
  // director opens this file again (also under a new name after "Sichern als").
  if (w.BackUpSaved && TVerzeichnisseForm::GetEinstellungenSchreiben())
    L_REGIST_SetStringValue(BestaetigungsName(FileName), HKEY_CURRENT_USER, BestaetigterWert(par));

  if (!warnungen.empty()) {
    u16 text = u"Die Wettbewerbsdatei \"" + FileName + u"\" wurde gespeichert, aber";
    for (std::size_t i = 0; i < warnungen.size(); ++i)
      text += (i == 0 ? u" " : u"; außerdem ") + warnungen[i];
    platform::GetMessages().Warning(u"Wettbewerb speichern",
                                    text + u".\nBisherige Sicherungskopien bleiben unverändert.");
  }
  return true;
}
