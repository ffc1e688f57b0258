#include "foundation/namensfolge.h"

namespace Namensfolge {

namespace {

// Latin-1 letters with a mark, folded to their base; everything a
// competition file can hold (Windows-1252) is covered.
void Anhaengen(u16& s, char16_t c) {
  switch (c) {
  case u'ß':
    s += u"ss";
    return;
  case u'Æ':
  case u'æ':
    s += u"ae";
    return;
  case u'Œ':
  case u'œ':
    s += u"oe";
    return;
  default:
    break;
  }
  static const struct {
    char16_t Von, Bis;
    char16_t Basis;
  } Bereiche[] = {
      {u'À', u'Å', u'a'}, {u'à', u'å', u'a'}, {u'Ç', u'Ç', u'c'}, {u'ç', u'ç', u'c'},
      {u'È', u'Ë', u'e'}, {u'è', u'ë', u'e'}, {u'Ì', u'Ï', u'i'}, {u'ì', u'ï', u'i'},
      {u'Ñ', u'Ñ', u'n'}, {u'ñ', u'ñ', u'n'}, {u'Ò', u'Ö', u'o'}, {u'ò', u'ö', u'o'},
      {u'Ø', u'Ø', u'o'}, {u'ø', u'ø', u'o'}, {u'Ù', u'Ü', u'u'}, {u'ù', u'ü', u'u'},
      {u'Ý', u'Ý', u'y'}, {u'ý', u'ý', u'y'}, {u'ÿ', u'ÿ', u'y'}, {u'Š', u'Š', u's'},
      {u'š', u'š', u's'}, {u'Ž', u'Ž', u'z'}, {u'ž', u'ž', u'z'}, {u'Ÿ', u'Ÿ', u'y'},
  };
  for (const auto& b : Bereiche)
    if (c >= b.Von && c <= b.Bis) {
      s += b.Basis;
      return;
    }
  s += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

} // namespace

u16 Schluessel(const u16& Text) {
  u16 s;
  s.reserve(Text.size());
  for (char16_t c : Text)
    Anhaengen(s, c);
  return s;
}

int Vergleich(const u16& A, const u16& B) {
  const int k = Schluessel(A).compare(Schluessel(B));
  if (k != 0) return k;
  // Same letters: the plain spelling first ("Muller" before "Müller"), then
  // lower before upper case, so that the order never depends on the input.
  const int roh = A.compare(B);
  if (roh == 0) return 0;
  for (std::size_t i = 0; i < A.size() && i < B.size(); ++i) {
    if (A[i] == B[i]) continue;
    const bool aPlain = A[i] < 0x80, bPlain = B[i] < 0x80;
    if (aPlain != bPlain) return aPlain ? -1 : 1;
    break;
  }
  return -roh;
}

bool Enthaelt(const u16& Text, const u16& Teil) {
  return Schluessel(Text).find(Schluessel(Teil)) != u16::npos;
}

} // namespace Namensfolge
