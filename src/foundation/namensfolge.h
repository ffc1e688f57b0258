#pragma once

// German name order for every list the program sorts by name (DIN 5007,
// variant 1): umlauts count as their base letter, "ß" as "ss", other accents
// are dropped and case is ignored. Names equal under that rule keep a fixed
// order: the plain spelling before the one with an umlaut, then code units.

#include "foundation/l_str.h"

namespace Namensfolge {

// The text reduced to what the order compares: lower-case base letters.
u16 Schluessel(const u16& Text);

// Negative when A comes before B, zero only for identical texts.
int Vergleich(const u16& A, const u16& B);

inline bool Vor(const u16& A, const u16& B) {
  return Vergleich(A, B) < 0;
}

// A key for sorting many names: the folded text computed once; ties fall
// back to Vergleich.
struct SortSchluessel {
  u16 Gefaltet;
  u16 Text;
  bool operator<(const SortSchluessel& o) const {
    if (const int k = Gefaltet.compare(o.Gefaltet); k != 0) return k < 0;
    return Vergleich(Text, o.Text) < 0;
  }
};

inline SortSchluessel SchluesselVon(const u16& Text) {
  return {Schluessel(Text), Text};
}

// Whether Teil occurs in Text under the same rule ("bau" finds "Bäumler").
bool Enthaelt(const u16& Text, const u16& Teil);

} // namespace Namensfolge
