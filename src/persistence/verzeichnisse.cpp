/*
 * Proposes and stores the paths of a competition. GetPath takes the stored path while its folder
 * exists; otherwise it builds a default and hands it to SetPath, which stores it in the
 * competition and, if the switch shared by the whole program allows, in the settings. Defaults for
 * pages next to the competition file come from a nested GetPath call for PATHFOR_WTB, so asking
 * for a page can also store the competition's own path.
 */
#include "persistence/verzeichnisse.h"

#include "foundation/codec.h"
#include "foundation/l_file.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"

namespace TVerzeichnisseForm {

namespace {

bool einstellungenSchreiben = true;

bool GueltigeArt(int PathFor) {
  return PathFor >= 0 && PathFor < ANZ_PATHFOR;
}

u16 Erweiterung(int PathFor) {
  if (PathFor == PATHFOR_WTB) return u".wtb";
  if (PathFor >= PATHFOR_HTML_ERGEBNIS && PathFor <= PATHFOR_HTML_TEAMERG) return u".html";
  return u".txt";
}

u16 OrdnerText(const std::filesystem::path& p) {
  return p.empty() ? u16() : L_FILE_GetFullPath(Utf8ToU16(p.string()));
}

// Shifts A to Z only; an umlaut keeps its case, so "ÄB" becomes "Äb".
u16 Kleinbuchstaben(u16 s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return s;
}

// A page named after the competition file: its folder, its name and Zusatz.
// Only the file name is put in lower case: on this system the folders'
// letter case is part of their names.
u16 SeiteNebenDatei(WettbewerbType* WettbewerbPtr, std::u16string_view Zusatz) {
  const u16 q = GetPath(WettbewerbPtr, PATHFOR_WTB);
  if (q.empty()) return u16(Zusatz.substr(1));
  // "/Daten/Cup A.wtb" with "_ergebnis.html" gives "/Daten/cup a_ergebnis.html".
  return L_FILE_GetFilePath(q) + Kleinbuchstaben(L_FILE_GetFileName(q) + u16(Zusatz));
}

} // namespace

u16 RegistryNameStr(int PathFor) {
  // The order must follow the PATHFOR_ values, which index this table.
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
  // Only the folder is tested, since the file itself may not have been written yet.
  if (p.empty() || !L_FILE_ExistDir(L_FILE_GetFilePath(p))) return u16();
  return p;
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
  switch (PathFor) {
  case PATHFOR_WTB:
    // Reached also when a path is stored but its folder is gone: that path is still proposed, and
    // the default name serves only a competition without one.
    p = GetCompetitionPath(WettbewerbPtr);
    if (p.empty()) p = GetMyDocumentsPath(WettbewerbPtr);
    break;
  case PATHFOR_HTML_ERGEBNIS:
    p = SeiteNebenDatei(WettbewerbPtr, u"_ergebnis.html");
    break;
  case PATHFOR_HTML_MELDUNG:
  case PATHFOR_HTML_START:
    // For these two kinds the settings value goes before a name built from the competition file.
    p = L_REGIST_GetStringValue(RegistryNameStr(PathFor), HKEY_CURRENT_USER);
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
  if (!p.empty()) SetPath(WettbewerbPtr, PathFor, p);
  return p;
}

u16 SetPath(WettbewerbType* WettbewerbPtr, int PathFor, const u16& Verzeichnis) {
  u16 p = Verzeichnis;
  if (p.empty()) return p;
  const u16 ext = Erweiterung(PathFor);
  // Letter case does not count, so "a.WTB" stays as it is, while "a.txt" becomes "a.wtb" for
  // PATHFOR_WTB.
  if (L_STR_Upcase(L_FILE_GetFileExt(p)) != L_STR_Upcase(ext))
    p = L_FILE_GetFilePath(p) + L_FILE_GetFileName(p) + ext;
  // When this test fails nothing is stored, yet the path is still returned; a caller that needs it
  // stored has to check the folder itself.
  if (WettbewerbPtr && GueltigeArt(PathFor) && L_FILE_ExistDir(L_FILE_GetFilePath(p))) {
    if (einstellungenSchreiben)
      L_REGIST_SetStringValue(RegistryNameStr(PathFor), HKEY_CURRENT_USER, p);
    WettbewerbPtr->WettbewerbFileNamen[PathFor] = p;
  }
  return p;
}

u16 GetStandardPath() {
  const u16 dokumente = OrdnerText(platform::GetDesktop().DocumentsDir());
  if (dokumente.empty() || !L_FILE_ExistDir(dokumente)) return dokumente;
  // Joined without a separator, so the documents path has to end in "/" already.
  const u16 kandidat = dokumente + u16(STANDARD_ORDNER_NAME) + u"/";
  if (!L_FILE_ExistDir(kandidat)) L_FILE_MakeDirectory(kandidat);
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
  // The position found in the upper-case text is used to cut the original, which relies on
  // L_STR_Upcase keeping the length. With "/d/Aviscor/" as standard folder, "/d/aviscor/a.html"
  // becomes "<<STDPATH>>a.html"; the token also covers the closing "/".
  const std::size_t pos = L_STR_Upcase(Pfad).find(L_STR_Upcase(standard));
  if (pos == u16::npos) return Pfad;
  return Pfad.substr(0, pos) + u16(STDPATH_TOKEN) + Pfad.substr(pos + standard.size());
}

u16 ExpandPath(const u16& Pfad) {
  // Only the first token is replaced. A path without one returns before GetStandardPath, which may
  // create the folder, is called.
  const std::size_t pos = Pfad.find(STDPATH_TOKEN);
  if (pos == u16::npos) return Pfad;
  return Pfad.substr(0, pos) + GetStandardPath() + Pfad.substr(pos + STDPATH_TOKEN.size());
}

} // namespace TVerzeichnisseForm
