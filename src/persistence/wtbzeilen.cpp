/*
 * Turns values into the lines of a competition file and lines back into values. On reading,
 * KodierungsErkennung sees the bytes first and its result sets up a ZeilenLeser, which pulls
 * blocks from a ByteQuelle, cuts them at line ends while they are still raw bytes and then decodes
 * each line. DateiZeilen shows this order for a text in memory; DateiBytes goes the opposite way.
 * Quoting and unquoting must stay mirror images: the writers double an apostrophe, and
 * SpaltenLeser::Text makes one of it again.
 */
#include "persistence/wtbzeilen.h"

#include <algorithm>
#include <charconv>

#include "foundation/codec.h"
#include "model/datadef.h"

namespace Wtb {

u16 SchluesselFeld(std::u16string_view Wort) {
  u16 s(Wort);
  s += u':';
  // A word of 15 or more characters is not cut. The reader copes with the longer field because
  // ZeileTeilen goes by the colon, not by a column.
  if (s.size() < SCHLUESSEL_BREITE) s.append(SCHLUESSEL_BREITE - s.size(), u' ');
  return s;
}

u16 Quote(std::u16string_view Wert) {
  u16 s;
  s.reserve(Wert.size() + 2);
  s += u'\'';
  for (char16_t c : Wert) {
    if (c == u'\'') s += u'\'';
    s += (c == u'\r' || c == u'\n') ? u' ' : c;
  }
  s += u'\'';
  return s;
}

u16 IntText(long long Wert) {
  char puffer[24];
  const auto ende = std::to_chars(puffer, puffer + sizeof puffer, Wert).ptr;
  return u16(puffer, ende);
}

// The range test comes before the cast, since converting a double outside the range of long long
// is undefined. NaN fails the comparisons and takes the general way, as does 2.5, which differs
// from its truncated 2.
u16 RealText(double Wert, int Nachkomma) {
  // Whole numbers (0, -1, 600: most values of a file) need no rounding; the
  // text is the same the general way gives, only much faster.
  if (Wert > -9.0e15 && Wert < 9.0e15 && Wert == static_cast<double>(static_cast<long long>(Wert)))
    return IntText(static_cast<long long>(Wert));
  // The widest text a double can give in fixed notation stays below 400.
  return L_STR_DoubleToStr(Wert, 0, 400 + Nachkomma, 0, Nachkomma);
}

WertListe& WertListe::Text(std::u16string_view Wert) {
  // erster_ is kept apart from s_ because an unquoted empty first value leaves s_ empty: the
  // values "" and "A" must give ",A", not "A".
  if (!erster_) s_ += u',';
  erster_ = false;
  if (quoted_) {
    s_ += u'\'';
    for (char16_t c : Wert) {
      if (c == u'\'') s_ += u'\'';
      s_ += (c == u'\r' || c == u'\n') ? u' ' : c;
    }
    s_ += u'\'';
  } else {
    for (char16_t c : Wert)
      s_ += (c == u'\r' || c == u'\n') ? u' ' : c;
  }
  return *this;
}

u16 SpaltenLeser::Text() {
  if (pos_ >= z_.size()) return u16();
  std::size_t ende = pos_;
  // A doubled apostrophe flips innen twice and so leaves it unchanged: in 'O''Neil, A','B' the
  // first comma lies inside and the second ends the column.
  bool innen = false;
  for (; ende < z_.size(); ++ende) {
    const char16_t c = z_[ende];
    if (c == u'\'')
      innen = !innen;
    else if (c == u',' && !innen)
      break;
  }
  const std::u16string_view spalte = z_.substr(pos_, ende - pos_);
  pos_ = ende < z_.size() ? ende + 1 : z_.size();

  if (spalte.size() <= 2) return u16();
  const std::size_t erstes = spalte.find(u'\'');
  if (erstes == std::u16string_view::npos) return u16();
  u16 wert;
  for (std::size_t i = erstes + 1; i < spalte.size(); ++i) {
    if (spalte[i] != u'\'') {
      // The writer turns line breaks into blanks; reading does the same, so
      // that a value read from elsewhere (the register) is what a write keeps.
      wert += spalte[i] == u'\r' || spalte[i] == u'\n' ? u' ' : spalte[i];
    } else if (i + 1 < spalte.size() && spalte[i + 1] == u'\'') {
      wert += u'\'';
      ++i;
    } else {
      return wert;
    }
  }
  return u16(); // no closing apostrophe
}

double SpaltenLeser::Real() {
  const u16 t = Text();
  // Whole numbers, the most frequent values, read the same without the
  // general number reader's copies.
  std::size_t i = !t.empty() && t[0] == u'-' ? 1 : 0;
  // Up to 15 digits fit into long long and are exact in a double. "12.5" stops the loop at the
  // point, and an empty text or a lone minus does not enter it; these go on to the general reader.
  if (t.size() > i && t.size() - i <= 15) {
    long long z = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
      z = z * 10 + (t[i] - u'0');
    if (i == t.size()) return static_cast<double>(t[0] == u'-' ? -z : z);
  }
  return L_STR_CnvStrToDouble(t);
}

namespace {

// The same as L_STR_Unblank, without copying the text first.
void Getrimmt(std::u16string_view Text, u16& Ziel) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  std::size_t a = 0, e = Text.size();
  while (a < e && blank(Text[a]))
    ++a;
  while (e > a && blank(Text[e - 1]))
    --e;
  Ziel.assign(Text.substr(a, e - a));
}

} // namespace

void ZeileTeilen(std::u16string_view Zeile, u16& Schluessel, u16& Wert) {
  const std::size_t doppelpunkt = Zeile.find(u':');
  if (doppelpunkt == std::u16string_view::npos) {
    Getrimmt(Zeile, Schluessel);
    Wert.clear();
    return;
  }
  Getrimmt(Zeile.substr(0, doppelpunkt), Schluessel);
  // The cut comes before the trimming, so blanks behind the colon count towards the limit. Further
  // colons stay in the value.
  Getrimmt(Zeile.substr(doppelpunkt + 1, MAX_WERT_LAENGE), Wert);
}

// offen_, min_ and max_ outlive the call, so a character split between two pieces is checked as if
// it were whole. For "ü" as C3 BC, C3 makes one byte due, and BC, within 80..BF, completes it and
// sets mehrbyte_. The Windows-1252 "ü", FC, fits no branch and ends the check for good.
void KodierungsErkennung::Weiter(std::string_view Stueck) {
  for (std::size_t i = 0; anfangLaenge_ < 3 && i < Stueck.size(); ++i)
    anfang_[anfangLaenge_++] = static_cast<unsigned char>(Stueck[i]);
  for (std::size_t i = 0; gueltig_ && i < Stueck.size(); ++i) {
    const auto b = static_cast<unsigned char>(Stueck[i]);
    if (offen_ > 0) {
      if (b < min_ || b > max_) {
        gueltig_ = false;
        break;
      }
      // Only the second byte of a sequence can have a narrowed range; later ones take the full
      // 80..BF.
      min_ = 0x80;
      max_ = 0xBF;
      if (--offen_ == 0) mehrbyte_ = true;
      continue;
    }
    if (b < 0x80) continue;
    // The well-formed sequences of UTF-8: no overlong forms, no surrogates,
    // nothing beyond U+10FFFF.
    min_ = 0x80;
    max_ = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      offen_ = 1;
    } else if (b == 0xE0) {
      offen_ = 2;
      min_ = 0xA0;
    } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
      offen_ = 2;
    } else if (b == 0xED) {
      offen_ = 2;
      max_ = 0x9F;
    } else if (b == 0xF0) {
      offen_ = 3;
      min_ = 0x90;
    } else if (b >= 0xF1 && b <= 0xF3) {
      offen_ = 3;
    } else if (b == 0xF4) {
      offen_ = 3;
      max_ = 0x8F;
    } else {
      gueltig_ = false;
    }
  }
}

bool KodierungsErkennung::Utf8Bom() const {
  const unsigned char* a = anfang_;
  return anfangLaenge_ >= 3 && a[0] == 0xEF && a[1] == 0xBB && a[2] == 0xBF;
}

bool KodierungsErkennung::BomOhneUtf8() const {
  return Utf8Bom() && !gueltig_;
}

Kodierung KodierungsErkennung::Ergebnis() const {
  const unsigned char* a = anfang_;
  if (Utf8Bom()) return gueltig_ ? Kodierung::Utf8 : Kodierung::Cp1252;
  // FF and FE never occur in UTF-8, so gueltig_ is already false here; without these two tests
  // such a file would end as Windows-1252 below. Plain ASCII does end there, since mehrbyte_ stays
  // false.
  if (anfangLaenge_ >= 2 && a[0] == 0xFF && a[1] == 0xFE) return Kodierung::Utf16LE;
  if (anfangLaenge_ >= 2 && a[0] == 0xFE && a[1] == 0xFF) return Kodierung::Utf16BE;
  return gueltig_ && mehrbyte_ ? Kodierung::Utf8 : Kodierung::Cp1252;
}

ByteQuelle SpeicherQuelle(std::string_view Bytes) {
  // The closure holds a view, not a copy, so the bytes must outlive the source. Each call cuts off
  // what it handed out, until 0 signals the end.
  return [Bytes](char* Puffer, std::size_t Groesse) mutable {
    const std::size_t n = std::min(Groesse, Bytes.size());
    std::copy_n(Bytes.data(), n, Puffer);
    Bytes.remove_prefix(n);
    return n;
  };
}

namespace {
constexpr std::size_t LESE_PUFFER = 65536;
}

ZeilenLeser::ZeilenLeser(Kodierung Art, ByteQuelle Quelle)
    : art_(Art), quelle_(std::move(Quelle)), puffer_(LESE_PUFFER) {}

// Overwrites the buffer, so pos_ must have reached ende_ before the call. Once the source has
// returned 0 it is not asked again.
bool ZeilenLeser::Fuellen() {
  if (quelleLeer_) return false;
  pos_ = ende_ = 0;
  ende_ = quelle_ ? quelle_(puffer_.data(), puffer_.size()) : 0;
  if (ende_ == 0) quelleLeer_ = true;
  return ende_ > 0;
}

int ZeilenLeser::Byte() {
  if (pos_ == ende_ && !Fuellen()) return -1;
  return static_cast<unsigned char>(puffer_[pos_++]);
}

void ZeilenLeser::BomUeberspringen() {
  // The mark is at most three bytes; a source may hand them out one by one.
  while (ende_ < 3 && !quelleLeer_) {
    const std::size_t n = quelle_ ? quelle_(puffer_.data() + ende_, puffer_.size() - ende_) : 0;
    if (n == 0) quelleLeer_ = true;
    ende_ += n;
  }
  const std::string_view anfang(puffer_.data(), ende_);
  if ((art_ == Kodierung::Utf8 || art_ == Kodierung::Cp1252) && anfang.starts_with("\xEF\xBB\xBF"))
    pos_ = 3;
  else if (art_ == Kodierung::Utf16LE && anfang.starts_with("\xFF\xFE"))
    pos_ = 2;
  else if (art_ == Kodierung::Utf16BE && anfang.starts_with("\xFE\xFF"))
    pos_ = 2;
}

bool ZeilenLeser::ZeileBytes() {
  for (;;) {
    if (pos_ == ende_ && !Fuellen()) return false;
    const char* p = puffer_.data() + pos_;
    const char* e = puffer_.data() + ende_;
    // The LF of a CR LF is dropped at the start of the next line, because the CR may have been the
    // last byte in the buffer. For "A\r\n" the second call skips the LF, finds no more bytes and
    // returns false with roh_ empty, so no extra line arises.
    if (nachCr_) {
      nachCr_ = false;
      if (*p == '\n') {
        ++pos_;
        continue;
      }
    }
    const char* q = p;
    while (q < e && *q != '\r' && *q != '\n')
      ++q;
    roh_.append(p, q);
    pos_ = static_cast<std::size_t>(q - puffer_.data());
    if (q < e) {
      nachCr_ = *q == '\r';
      ++pos_;
      return true;
    }
  }
}

bool ZeilenLeser::ZeileUtf16() {
  const bool le = art_ == Kodierung::Utf16LE;
  for (;;) {
    const int b0 = Byte();
    if (b0 < 0) return false;
    const int b1 = Byte();
    if (b1 < 0) {
      // An odd last byte is kept so that Naechste sees the file as cut short; Dekodieren leaves it
      // out.
      roh_ += static_cast<char>(b0);
      return false;
    }
    // Line ends are compared as whole units, since a character such as U+010A also holds a byte
    // 0A.
    const int einheit = le ? (b0 | b1 << 8) : (b0 << 8 | b1);
    if (nachCr_) {
      nachCr_ = false;
      if (einheit == '\n') continue;
    }
    if (einheit == '\r' || einheit == '\n') {
      nachCr_ = einheit == '\r';
      return true;
    }
    roh_ += static_cast<char>(b0);
    roh_ += static_cast<char>(b1);
  }
}

void ZeilenLeser::Dekodieren(u16& Zeile) const {
  switch (art_) {
  case Kodierung::Cp1252:
    Zeile = Cp1252Decode(roh_);
    break;
  case Kodierung::Utf8:
    Zeile = Utf8ToU16(roh_);
    break;
  case Kodierung::Utf16LE:
  case Kodierung::Utf16BE: {
    const bool le = art_ == Kodierung::Utf16LE;
    Zeile.clear();
    for (std::size_t i = 0; i + 1 < roh_.size(); i += 2) {
      const auto lo = static_cast<unsigned char>(roh_[le ? i : i + 1]);
      const auto hi = static_cast<unsigned char>(roh_[le ? i + 1 : i]);
      Zeile += static_cast<char16_t>(lo | (hi << 8));
    }
    break;
  }
  }
}

bool ZeilenLeser::Naechste(u16& Zeile) {
  if (!angefangen_) {
    angefangen_ = true;
    BomUeberspringen();
  }
  roh_.clear();
  const bool beendet =
      art_ == Kodierung::Utf16LE || art_ == Kodierung::Utf16BE ? ZeileUtf16() : ZeileBytes();
  if (!beendet) {
    // Bytes left in roh_ at the end are a last line without a line end: "A\nB" gives "A", then "B"
    // with ohneEnde_ set, then false.
    if (roh_.empty()) return false;
    ohneEnde_ = true;
  }
  Dekodieren(Zeile);
  return true;
}

std::vector<u16> DateiZeilen(std::string_view Bytes) {
  KodierungsErkennung k;
  k.Weiter(Bytes);
  ZeilenLeser leser(k.Ergebnis(), SpeicherQuelle(Bytes));
  std::vector<u16> zeilen;
  for (u16 z; leser.Naechste(z);)
    zeilen.push_back(std::move(z));
  return zeilen;
}

std::string DateiBytes(const std::vector<u16>& Zeilen) {
  std::size_t laenge = 0;
  for (const u16& z : Zeilen)
    laenge += z.size() + 2;
  u16 text;
  text.reserve(laenge);
  for (const u16& z : Zeilen) {
    text += z;
    text += u"\r\n";
  }
  // One character outside Windows-1252 switches the whole file to UTF-8; the mark then lets
  // KodierungsErkennung recognise it.
  if (Cp1252CanEncode(text)) return Cp1252Encode(text);
  return "\xEF\xBB\xBF" + U16ToUtf8(text);
}

u16 NameText(const NameType& Name, bool NachnameZuerst) {
  return TDataDefForm::CnvNameTypToNameStr(&Name, NachnameZuerst);
}

NameType TeilnehmerNameAusText(const u16& Text) {
  NameType n;
  u16 rest = L_STR_Unblank(Text);
  n.NachnameStr = L_STR_GetStrUntilBlank(rest);
  rest = L_STR_Unblank(L_STR_GetStrAfterBlank(rest));
  n.VornameStr = L_STR_GetStrUntilBlank(rest);
  n.TitelStr = L_STR_Unblank(L_STR_GetStrAfterBlank(rest));
  return n;
}

void NamensZusatzDe(NameType& Name) {
  if (L_STR_Upcase(Name.NachnameStr) != u"DE") return;
  // The parts move up one place, so the order counts: the first name is used here before the title
  // overwrites it.
  Name.NachnameStr = Name.NachnameStr + u' ' + Name.VornameStr;
  Name.VornameStr = Name.TitelStr;
  Name.TitelStr.clear();
}

} // namespace Wtb
