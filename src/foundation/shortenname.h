#pragma once

#include "foundation/l_str.h"

#include <array>

// Shortening of club and person names for narrow columns.

struct ReplaceNamePair {
  const char16_t* Search;
  const char16_t* Replace;
};

// The abbreviations ShortName applies, in order. A longer word comes before a
// word that is its prefix ("...vereinigung" before "...verein"), so the longer
// one is replaced first.
extern const std::array<ReplaceNamePair, 24> ReplaceNameList;

// A club name with its common words abbreviated and the text trimmed.
u16 ShortName(const u16& NameStr);

// A name shortened to fit a column of Stringlength characters: long names lose
// their capitals in words of more than four letters; a text still too long is
// cut and ends in ".".
u16 CutString(const u16& InStr, int Stringlength);

// A club name abbreviated and cut for a 20-character column.
u16 CutVereinNameStr(const u16& VereinNameStr);
