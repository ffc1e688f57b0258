#include "persistence/wtbzeilen.h"

#include <charconv>

#include "foundation/codec.h"
#include "model/datadef.h"

namespace Wtb {

u16 SchluesselFeld(std::u16string_view Wort) {
  u16 s(Wort);
  s += u':';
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

u16 RealText(double Wert, int Nachkomma) {
  // Whole numbers (0, -1, 600: most values of a file) need no rounding; the
  // text is the same the general way gives, only much faster.
  if (Wert > -9.0e15 && Wert < 9.0e15 && Wert == static_cast<double>(static_cast<long long>(Wert)))
    return IntText(static_cast<long long>(Wert));
  // The widest text a double can give in fixed notation stays below 400.
  return L_STR_DoubleToStr(Wert, 0, 400 + Nachkomma, 0, Nachkomma);
}

WertListe& WertListe::Text(std::u16string_view Wert) {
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
      wert += spalte[i];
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
  Getrimmt(Zeile.substr(doppelpunkt + 1, MAX_WERT_LAENGE), Wert);
}

namespace {

u16 Utf16Dekodieren(std::string_view b, bool BigEndian) {
  u16 s;
  s.reserve(b.size() / 2);
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(b[BigEndian ? i + 1 : i]);
    const auto hi = static_cast<unsigned char>(b[BigEndian ? i : i + 1]);
    s += static_cast<char16_t>(lo | (hi << 8));
  }
  return s;
}

} // namespace

std::vector<u16> DateiZeilen(std::string_view Bytes) {
  u16 text;
  if (Bytes.starts_with("\xEF\xBB\xBF"))
    text = Utf8ToU16(Bytes.substr(3));
  else if (Bytes.starts_with("\xFF\xFE"))
    text = Utf16Dekodieren(Bytes.substr(2), false);
  else if (Bytes.starts_with("\xFE\xFF"))
    text = Utf16Dekodieren(Bytes.substr(2), true);
  else
    text = Cp1252Decode(Bytes);

  std::vector<u16> zeilen;
  std::size_t anfang = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    zeilen.emplace_back(text, anfang, i - anfang);
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    anfang = i + 1;
  }
  if (anfang < text.size()) zeilen.emplace_back(text, anfang);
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
  Name.NachnameStr = Name.NachnameStr + u' ' + Name.VornameStr;
  Name.VornameStr = Name.TitelStr;
  Name.TitelStr.clear();
}

} // namespace Wtb
