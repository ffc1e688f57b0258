#pragma once

// Reading a competition file into a new competition.

#include <memory>
#include <string_view>

#include "foundation/l_str.h"

struct WettbewerbType;

namespace TLoadWettbewerbForm {

// Files larger than this are no competition files; reading stops before it
// could exhaust the memory.
inline constexpr std::size_t MAX_DATEI_GROESSE = 256u * 1024u * 1024u;

// Reads the file into a new competition owned by the caller: not modified,
// with CalcWertung set and its lists rebuilt. Absent when the file cannot be
// read or names a format other than 1 to 3; *FehlerStr (when given) then says
// why in German. Any other content never stops the reading: what cannot be
// used keeps the value of a new competition.
std::unique_ptr<WettbewerbType> WettbewerbFileLoad(const u16& FileNameStr,
                                                   u16* FehlerStr = nullptr);
// The same from the bytes of a file. FileNameStr (when not empty) becomes the
// competition's file name.
std::unique_ptr<WettbewerbType> WettbewerbTextLoad(std::string_view Bytes, const u16& FileNameStr,
                                                   u16* FehlerStr = nullptr);

// The format number of a header line; 1 for a line that names none.
int GetFileFormatNr(const u16& line);
// Applies one competition key line (key without colon, trimmed value).
void WettbewerbLoad(WettbewerbType* WettbewerbPtr, const u16& PrefixStr, int FormatNr,
                    const u16& value);

} // namespace TLoadWettbewerbForm
