#pragma once

// The paths a competition remembers (its own file and four HTML pages), the
// program's standard folder, the downloads folder and the folder token of
// stored paths.

#include <initializer_list>
#include <string_view>

#include "foundation/l_str.h"

struct WettbewerbType;

// Kinds of path a competition remembers, index into WettbewerbFileNamen.
inline constexpr int PATHFOR_WTB = 0;
inline constexpr int PATHFOR_HTML_ERGEBNIS = 1;
inline constexpr int PATHFOR_HTML_MELDUNG = 2;
inline constexpr int PATHFOR_HTML_START = 3;
inline constexpr int PATHFOR_HTML_TEAMERG = 4;
inline constexpr int ANZ_PATHFOR = 5;

namespace TVerzeichnisseForm {

// Stands for the standard folder in stored paths, so that a file moved to
// another user still finds the pages next to it.
inline constexpr std::u16string_view STDPATH_TOKEN = u"<<STDPATH>>";
inline constexpr std::u16string_view STANDARD_ORDNER_NAME = u"Aviscor";

// Settings values mirroring the five paths.
u16 RegistryNameStr(int PathFor);

// Whether storing a path also writes its settings value. The command-line
// tool switches it off: reading or writing a file there must not change what
// the desktop program proposes next.
void SetEinstellungenSchreiben(bool Schreiben);
bool GetEinstellungenSchreiben();

// The path to propose for a kind; stored as SetPath stores. A page name
// stored in the competition file is used only when AusgabeNameGrund allows it;
// otherwise the default name is proposed and the director is told why.
u16 GetPath(WettbewerbType* WettbewerbPtr, int PathFor);

// A name for a written page or table that came from outside (the competition
// file) is a proposal: it may only name a file with one of the extensions
// (".html", compared without regard to case) inside the competition's own
// folder or the documents folder, once ".." parts and symbolic links (also
// one under the name itself) are resolved. Empty when the name may be used,
// else the German reason it may not.
u16 AusgabeNameGrund(const WettbewerbType* WettbewerbPtr, const u16& Name,
                     std::initializer_list<std::u16string_view> Endungen);
// The message for a name that is replaced by the default name: one stored in
// the competition file, or (AusDatei false) one the program proposed itself.
u16 AusgabeNameHinweis(const u16& Name, const u16& Grund, const u16& Ersatz, bool AusDatei = true);
// The chosen path with the kind's extension; stored into the competition (and
// its settings value) when its folder exists.
u16 SetPath(WettbewerbType* WettbewerbPtr, int PathFor, const u16& Verzeichnis);
// The stored path of the kind when it is set and its folder exists, else empty.
u16 GetCurrentPath(const WettbewerbType* WettbewerbPtr, int PathFor);
u16 GetCompetitionPath(const WettbewerbType* WettbewerbPtr);
// The standard folder + the competition's default file name + ".wtb".
u16 GetMyDocumentsPath(const WettbewerbType* WettbewerbPtr);

// The documents folder + "Aviscor/", created when missing; the documents
// folder itself when that fails; unchanged when the documents folder is missing.
u16 GetStandardPath();
// The user's downloads folder, else the home folder, else empty; ends in "/".
u16 GetDownloadPath();

// The standard folder inside a path replaced by the token (found without
// regard to letter case), and back.
u16 ShrinkPath(const u16& Pfad);
u16 ExpandPath(const u16& Pfad);

} // namespace TVerzeichnisseForm
