#pragma once

// Reading a competition file into a new competition.

#include <memory>
#include <string_view>

#include "foundation/l_str.h"

struct WettbewerbType;

namespace TLoadWettbewerbForm {

// Files larger than this are no competition files; reading stops before it
// could take minutes.
inline constexpr std::size_t MAX_DATEI_GROESSE = 256u * 1024u * 1024u;

enum class LadeStatus {
  Geladen,        // read completely
  Unvollstaendig, // read, but the last line has no line end: probably cut short
  Abgelehnt,      // not read: no competition file, unreadable or unknown format
};

// What reading a file gave.
struct LadeErgebnis {
  // The new competition, owned by the caller: not modified, with CalcWertung
  // set and its lists rebuilt. Absent when the file was refused.
  std::unique_ptr<WettbewerbType> Wettbewerb;
  LadeStatus Status = LadeStatus::Abgelehnt;
  // For the user, in German, one line naming the file: why it was refused, or
  // the warning that it seems incomplete. Empty when it was read completely.
  u16 Meldung;
  // For the user, in German: what reading had to change so that the
  // competition can be used (participants given free numbers, parameters
  // brought into range, an encoding guessed), one line each. The competition
  // then differs from the file. Empty when nothing was changed.
  u16 Hinweis;
};

// No real competition comes close to these; a file beyond them is refused
// before it can take minutes and gigabytes.
inline constexpr int MAX_TEILNEHMER = 10000;
inline constexpr int MAX_MANNSCHAFTEN = 10000;
inline constexpr int MAX_WERTUNGEN = 1000000;

// Reads a competition file. Never throws: a file too large for the memory is
// refused like any unusable file. Only regular files are opened, and only files
// whose first line is the header (or, from versions that wrote no header,
// one of the key lines of formats 1 and 2) are read on; anything else is
// refused without touching anything. Any content after that never stops the
// reading: what cannot be used keeps the value of a new competition. The file
// name (with ".wtb") becomes the competition's file name.
LadeErgebnis WettbewerbDateiLaden(const u16& FileNameStr);
// The same from the bytes of a file. FileNameStr (when not empty) names the
// file in the message and becomes the competition's file name.
LadeErgebnis WettbewerbBytesLaden(std::string_view Bytes, const u16& FileNameStr);

// The competition of WettbewerbDateiLaden, absent when it was refused;
// *FehlerStr (when given) receives the message, also the warning about a
// file that seems incomplete.
std::unique_ptr<WettbewerbType> WettbewerbFileLoad(const u16& FileNameStr,
                                                   u16* FehlerStr = nullptr);
// The same for WettbewerbBytesLaden.
std::unique_ptr<WettbewerbType> WettbewerbTextLoad(std::string_view Bytes, const u16& FileNameStr,
                                                   u16* FehlerStr = nullptr);

// The format number of a header line; 1 for a line that names none.
int GetFileFormatNr(const u16& line);
// Applies one competition key line (key without colon, trimmed value).
void WettbewerbLoad(WettbewerbType* WettbewerbPtr, const u16& PrefixStr, int FormatNr,
                    const u16& value);

} // namespace TLoadWettbewerbForm
