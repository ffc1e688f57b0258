/*
 * Chooses, checks and remembers the paths of a competition's own file and its HTML pages. GetPath
 * takes the stored name if GetCurrentPath accepts it; otherwise it builds a default and hands it
 * to SetPath, which records it in the competition and, when allowed, in the settings store. Page
 * defaults derive from the competition file, so asking for a page can also settle that file's
 * path. Page names not yet marked as chosen must pass AusgabeNameGrund first.
 */
#include "persistence/verzeichnisse.h"

#include "foundation/codec.h"
#include "foundation/l_file.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "foundation/sicherschreiben.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"

namespace TVerzeichnisseForm {

namespace {

// Shared by the whole program and read by SetPath on each store, so a change affects later calls
// only.
bool einstellungenSchreiben = true;

constexpr std::initializer_list<std::u16string_view> HTML_ENDUNGEN = {u".html", u".htm"};

bool HtmlEndung(const u16& Name) {
  const u16 e = L_STR_Upcase(L_FILE_GetFileExt(Name));
  return e == u".HTML" || e == u".HTM";
}

// Guards every index into the arrays of ANZ_PATHFOR entries; callers may pass any number.
bool GueltigeArt(int PathFor) {
  return PathFor >= 0 && PathFor < ANZ_PATHFOR;
}

u16 Erweiterung(int PathFor) {
  if (PathFor == PATHFOR_WTB) return u".wtb";
  if (PathFor >= PATHFOR_HTML_ERGEBNIS && PathFor <= PATHFOR_HTML_TEAMERG) return u".html";
  return u".txt";
}

// An unknown folder stays empty, which callers test for. They append names directly, so they rely
// on a full path ending in "/".
u16 OrdnerText(const std::filesystem::path& p) {
  return p.empty() ? u16() : L_FILE_GetFullPath(Utf8ToU16(p.string()));
}

// Changes only A to Z; umlauts keep their case, so "POKAL_Ä" becomes "pokal_Ä".
u16 Kleinbuchstaben(u16 s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return s;
}

// A page named after the competition file: its folder, its name and Zusatz.
// Only the file name is put in lower case: on this system the folders'
// letter case is part of their names.
u16 SeiteNebenDatei(WettbewerbType* WettbewerbPtr, std::u16string_view Zusatz) {
  // This call may itself store a default competition path. It ends after one level, because the
  // PATHFOR_WTB branch never comes back here. "/home/x/Pokal.wtb" with "_ergebnis.html" gives
  // "/home/x/pokal_ergebnis.html".
  const u16 q = GetPath(WettbewerbPtr, PATHFOR_WTB);
  if (q.empty()) return u16(Zusatz.substr(1));
  return L_FILE_GetFilePath(q) + Kleinbuchstaben(L_FILE_GetFileName(q) + u16(Zusatz));
}

} // namespace

u16 RegistryNameStr(int PathFor) {
  // The order must follow the PATHFOR_ constants, since the kind is the index.
  static constexpr std::u16string_view namen[ANZ_PATHFOR] = {u"WtbName", u"HtmlNameErgebnis",
                                                             u"HtmlNameMeldung", u"HtmlNameStart",
                                                             u"HtmlNameTeamErgebnis"};
  return GueltigeArt(PathFor) ? u16(namen[PathFor]) : u16();
}

void SetEinstellungenSchreiben(bool Schreiben) {
  einstellungenSchreiben = Schreiben;
}
bool GetEinstellungenSchreiben() {
  return einstellungenSchreiben;
}

u16 GetCurrentPath(const WettbewerbType* WettbewerbPtr, int PathFor) {
  if (!WettbewerbPtr || !GueltigeArt(PathFor)) return u16();
  const u16& p = WettbewerbPtr->WettbewerbFileNamen[PathFor];
  if (p.empty() || !L_FILE_ExistDir(L_FILE_GetFilePath(p))) return u16();
  // A name that went through SetPath is flagged as chosen and skips this check, so the user may
  // keep a page in any existing folder.
  if (PathFor != PATHFOR_WTB && !WettbewerbPtr->WettbewerbFileNameGewaehlt[PathFor] &&
      !AusgabeNameGrund(WettbewerbPtr, p, HTML_ENDUNGEN).empty())
    return u16();
  return p;
}

u16 AusgabeNameGrund(const WettbewerbType* WettbewerbPtr, const u16& Name,
                     std::initializer_list<std::u16string_view> Endungen) {
  const u16 keinOrt = u"er liegt weder im Ordner des Wettbewerbs noch im Dokumentenordner";
  // System calls end a name at a zero character, so the file opened would differ from the name
  // examined here.
  if (Name.empty() || Name.find(u'\0') != u16::npos) return keinOrt;
  // The name as the writer will take it: links under the name followed, the
  // folder resolved by the system, ".." included.
  u16 absolut = Name;
  if (absolut.front() != u'/') {
    std::error_code ec;
    absolut = Utf8ToU16(std::filesystem::current_path(ec).string()) + u"/" + absolut;
  }
  const std::string ziel = SicherZielAufloesen(absolut);
  if (ziel.empty()) return keinOrt;
  const std::filesystem::path z(ziel);
  const std::string datei = z.filename().string();
  const std::string endung = U16ToUtf8(L_STR_Upcase(L_FILE_GetFileExt(Utf8ToU16(datei))));
  bool endungPasst = false;
  // Both the given name and the resolved target need the extension: a link "a.html" pointing to
  // "b.txt" is refused.
  for (std::u16string_view e : Endungen)
    endungPasst = endungPasst || (endung == U16ToUtf8(L_STR_Upcase(u16(e))) &&
                                  L_STR_Upcase(L_FILE_GetFileExt(Name)) == L_STR_Upcase(u16(e)));
  if (!endungPasst || datei.empty() || datei == "." || datei == "..") {
    u16 liste;
    for (std::u16string_view e : Endungen)
      liste += (liste.empty() ? u"" : u", ") + u16(e);
    return u"er bezeichnet keine Datei der Art " + liste;
  }
  std::error_code ec;
  // Fails when the folder does not exist, so such a name is refused too.
  const std::filesystem::path ordner = std::filesystem::canonical(z.parent_path(), ec);
  if (ec) return keinOrt;
  auto innerhalb = [&](const std::u16string& Wurzel) {
    if (Wurzel.empty()) return false;
    std::error_code e2;
    const std::filesystem::path w = std::filesystem::canonical(U16ToUtf8(Wurzel), e2);
    if (e2) return false;
    const std::string o = ordner.string(), ws = w.string();
    // The added "/" keeps "/home/x/Wettkampf" from counting as inside "/home/x/Wett". The root
    // already ends in one, and a second would match nothing.
    return o == ws || o.starts_with(ws == "/" ? ws : ws + "/");
  };
  const u16 eigene = WettbewerbPtr && !WettbewerbPtr->WettbewerbFileNamen[PATHFOR_WTB].empty()
                         ? L_FILE_GetFilePath(WettbewerbPtr->WettbewerbFileNamen[PATHFOR_WTB])
                         : u16();
  if (innerhalb(eigene) || innerhalb(OrdnerText(platform::GetDesktop().DocumentsDir())))
    return u16();
  return keinOrt;
}

u16 AusgabeNameHinweis(const u16& Name, const u16& Grund, const u16& Ersatz, bool AusDatei) {
  return u16(AusDatei ? u"Der in der Wettbewerbsdatei gespeicherte Dateiname \""
                      : u"Der vorgesehene Dateiname \"") +
         Name + u"\" wird nicht verwendet: " + Grund + u".\nVorgeschlagen wird stattdessen \"" +
         Ersatz + u"\".";
}

u16 GetCompetitionPath(const WettbewerbType* WettbewerbPtr) {
  return WettbewerbPtr ? WettbewerbPtr->WettbewerbFileNamen[PATHFOR_WTB] : u16();
}

u16 GetMyDocumentsPath(const WettbewerbType* WettbewerbPtr) {
  return GetStandardPath() + TDataWettbewerbForm::GetDefaultWettbewerbsFileName(WettbewerbPtr) +
         u".wtb";
}

u16 GetPath(WettbewerbType* WettbewerbPtr, int PathFor) {
  u16 p = GetCurrentPath(WettbewerbPtr, PathFor);
  if (!p.empty()) return p;
  // A name the file brought that may not be used: told once, then replaced.
  u16 abgelehnt, grund;
  if (WettbewerbPtr && PathFor != PATHFOR_WTB && GueltigeArt(PathFor)) {
    abgelehnt = WettbewerbPtr->WettbewerbFileNamen[PathFor];
    // A name whose folder is missing is replaced without a warning; only a name refused by the
    // check gets a reason.
    if (!abgelehnt.empty() && L_FILE_ExistDir(L_FILE_GetFilePath(abgelehnt)))
      grund = AusgabeNameGrund(WettbewerbPtr, abgelehnt, HTML_ENDUNGEN);
    // Cleared now because SetPath stores nothing when the default's folder is missing, and the
    // refused name would then remain.
    if (!grund.empty()) WettbewerbPtr->WettbewerbFileNamen[PathFor].clear();
  }
  switch (PathFor) {
  case PATHFOR_WTB:
    // Reached with a stored name only when its folder is missing. That name is still proposed, and
    // SetPath leaves it untouched in the competition.
    p = GetCompetitionPath(WettbewerbPtr);
    if (p.empty()) p = GetMyDocumentsPath(WettbewerbPtr);
    break;
  case PATHFOR_HTML_ERGEBNIS:
    p = SeiteNebenDatei(WettbewerbPtr, u"_ergebnis.html");
    break;
  case PATHFOR_HTML_MELDUNG:
  case PATHFOR_HTML_START:
    // The user's own last choice on this computer, wherever it lies; but
    // only a page.
    p = L_REGIST_GetStringValue(RegistryNameStr(PathFor), HKEY_CURRENT_USER);
    if (!p.empty() && !HtmlEndung(p)) p.clear();
    if (p.empty())
      p = SeiteNebenDatei(WettbewerbPtr,
                          PathFor == PATHFOR_HTML_MELDUNG ? u"_meldung.html" : u"_startliste.html");
    break;
  case PATHFOR_HTML_TEAMERG:
    p = SeiteNebenDatei(WettbewerbPtr, u"_teamergebnis.html");
    break;
  default:
    break;
  }
  // Storing also sets the chosen flag, so the next call returns the name at once and the warning
  // below is not repeated.
  if (!p.empty()) SetPath(WettbewerbPtr, PathFor, p);
  if (!grund.empty())
    platform::GetMessages().Warning(u"Dateiname für den Export",
                                    AusgabeNameHinweis(abgelehnt, grund, p));
  return p;
}

u16 SetPath(WettbewerbType* WettbewerbPtr, int PathFor, const u16& Verzeichnis) {
  u16 p = Verzeichnis;
  if (p.empty()) return p;
  const u16 ext = Erweiterung(PathFor);
  // Compared without regard to case, so "Lauf.HTML" stays as it is, while "Lauf.htm" becomes
  // "Lauf.html" for a page.
  if (L_STR_Upcase(L_FILE_GetFileExt(p)) != L_STR_Upcase(ext))
    p = L_FILE_GetFilePath(p) + L_FILE_GetFileName(p) + ext;
  if (WettbewerbPtr && GueltigeArt(PathFor) && L_FILE_ExistDir(L_FILE_GetFilePath(p))) {
    if (einstellungenSchreiben)
      L_REGIST_SetStringValue(RegistryNameStr(PathFor), HKEY_CURRENT_USER, p);
    WettbewerbPtr->WettbewerbFileNamen[PathFor] = p;
    WettbewerbPtr->WettbewerbFileNameGewaehlt[PathFor] = true;
  }
  // The completed path comes back even when nothing was stored, so the result does not tell
  // whether the folder existed.
  return p;
}

u16 GetStandardPath() {
  const u16 dokumente = OrdnerText(platform::GetDesktop().DocumentsDir());
  if (dokumente.empty() || !L_FILE_ExistDir(dokumente)) return dokumente;
  const u16 kandidat = dokumente + u16(STANDARD_ORDNER_NAME) + u"/";
  if (!L_FILE_ExistDir(kandidat)) L_FILE_MakeDirectory(kandidat);
  // Checking again, rather than relying on the creation call, decides between the new folder and
  // the documents folder.
  return L_FILE_ExistDir(kandidat) ? kandidat : dokumente;
}

u16 GetDownloadPath() {
  const platform::Desktop& d = platform::GetDesktop();
  const u16 downloads = OrdnerText(d.DownloadDir());
  if (!downloads.empty() && L_FILE_ExistDir(downloads)) return downloads;
  const u16 home = OrdnerText(d.HomeDir());
  if (!home.empty() && L_FILE_ExistDir(home)) return home;
  return u16();
}

u16 ShrinkPath(const u16& Pfad) {
  const u16 standard = GetStandardPath();
  if (Pfad.empty() || standard.empty()) return Pfad;
  // The position found in the upper-case copy is applied to the original, so L_STR_Upcase must
  // keep the length. The folder's closing "/" is replaced as well: "/home/x/Aviscor/a.html"
  // becomes "<<STDPATH>>a.html" if "/home/x/Aviscor/" is the standard folder.
  const std::size_t pos = L_STR_Upcase(Pfad).find(L_STR_Upcase(standard));
  if (pos == u16::npos) return Pfad;
  return Pfad.substr(0, pos) + u16(STDPATH_TOKEN) + Pfad.substr(pos + standard.size());
}

u16 ExpandPath(const u16& Pfad) {
  // Unlike the folder search in ShrinkPath, the token must match exactly, and only its first
  // occurrence is replaced.
  const std::size_t pos = Pfad.find(STDPATH_TOKEN);
  if (pos == u16::npos) return Pfad;
  return Pfad.substr(0, pos) + GetStandardPath() + Pfad.substr(pos + STDPATH_TOKEN.size());
}

} // namespace TVerzeichnisseForm
