#include "model/eingabe.h"

#include <cstdint>
#include <limits>
#include <string>

#include "model/datawertung.h"
#include "model/landepunkte.h"
#include "model/regel.h"
#include "model/wettbewerb.h"

namespace {

// However many digits a value has, its text must stay a number: a row taken
// again reads its cells back, and an overflow marker would read as 0.
constexpr int OHNE_BREITENGRENZE = std::numeric_limits<int>::max();

// The number text of a stored value: at most two decimals, no trailing zeros.
u16 Zahltext(double Wertung) {
  return L_STR_DoubleToStr(Wertung, 1, OHNE_BREITENGRENZE, 0, 2);
}

// Decimal text of a 64-bit integer (minutes typed as huge numbers must not wrap).
u16 Ganzzahltext(std::int64_t Wert) {
  const std::string Text = std::to_string(Wert);
  return u16(Text.begin(), Text.end());
}

bool Enthaelt(const u16& Text, std::u16string_view Teil) {
  return Text.find(Teil) != u16::npos;
}

// The rules whose distances are counted in centimetres, where 0 is a landing on the spot.
bool AbstandInZentimetern(const WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr || !WettbewerbPtr->RegelPtr) return false;
  const int EdvNr = WettbewerbPtr->RegelPtr->EdvNr;
  return EdvNr == 12 || EdvNr == 13 || EdvNr == 7 || EdvNr == 9;
}

// Splits at the first occurrence of a character: the text before it and after it.
void Teile(const u16& Text, char16_t Zeichen, u16& Vorher, u16& Nachher) {
  const auto Pos = Text.find(Zeichen);
  if (Pos == u16::npos) {
    Vorher = Text;
    Nachher.clear();
  } else {
    Vorher = Text.substr(0, Pos);
    Nachher = Text.substr(Pos + 1);
  }
}

// The signed whole number at the start of a text (blanks before it allowed),
// saturating instead of wrapping; 0 when there is none.
std::int64_t Ganzzahl(const u16& Text) {
  std::size_t i = 0;
  while (i < Text.size() && Text[i] == u' ')
    ++i;
  bool negativ = false;
  if (i < Text.size() && (Text[i] == u'+' || Text[i] == u'-')) negativ = Text[i++] == u'-';
  constexpr std::int64_t Grenze = std::numeric_limits<std::int64_t>::max();
  std::int64_t Wert = 0;
  for (; i < Text.size() && Text[i] >= u'0' && Text[i] <= u'9'; ++i) {
    const int Ziffer = Text[i] - u'0';
    if (Wert > (Grenze - Ziffer) / 10) {
      Wert = Grenze;
      break;
    }
    Wert = Wert * 10 + Ziffer;
  }
  return negativ ? -Wert : Wert;
}

// True when the text starts (after blanks) with a minus sign before a digit,
// so that it reads as a negative number, "-0" included.
bool MitMinuszeichen(const u16& Text) {
  std::size_t i = 0;
  while (i < Text.size() && Text[i] == u' ')
    ++i;
  return i + 1 < Text.size() && Text[i] == u'-' && Text[i + 1] >= u'0' && Text[i + 1] <= u'9';
}

// The minutes, seconds and fraction texts of a time entry.
struct ZeitTeile {
  u16 Minuten, Sekunden, Zehntel;
};

ZeitTeile ZerlegeZeit(const u16& EingabeStr) {
  ZeitTeile z;
  u16 Rest;
  Teile(EingabeStr, u':', z.Minuten, z.Sekunden);
  Teile(z.Sekunden, u'.', Rest, z.Zehntel);
  z.Sekunden = Rest;

  const u16 Eingabe = L_STR_Unblank(EingabeStr);
  if (Eingabe.find(u' ') != u16::npos) Teile(Eingabe, u' ', z.Minuten, z.Sekunden);

  z.Sekunden = L_STR_Unblank(z.Sekunden);
  if (z.Sekunden.find(u' ') != u16::npos) {
    Teile(z.Sekunden, u' ', Rest, z.Zehntel);
    z.Sekunden = Rest;
  }
  z.Zehntel = L_STR_Unblank(z.Zehntel);
  return z;
}

// A flight time cannot be negative; "-5:30" is a slip, not 270 seconds less.
bool ZeitNegativ(const u16& EingabeStr) {
  const ZeitTeile z = ZerlegeZeit(EingabeStr);
  return MitMinuszeichen(z.Minuten) || MitMinuszeichen(z.Sekunden) || MitMinuszeichen(z.Zehntel);
}

} // namespace

bool IstUngueltigerWert(double Wertung) {
  return Wertung > -2.1 && Wertung < -1.9;
}

namespace TDataWettbewerbForm {

bool CheckInvalidInput(const u16& EingabeStr) {
  const u16 Text = L_STR_Upcase(EingabeStr);
  for (auto Token : VoidInputStr)
    if (Enthaelt(Text, Token)) return true;
  return false;
}

u16 ParseZeit(const u16& EingabeStr) {
  const ZeitTeile z = ZerlegeZeit(EingabeStr);
  const std::int64_t Zehntel = L_STR_CnvStrToInteger(z.Zehntel);
  std::int64_t Minuten = 0;
  std::int64_t Sekunden = 0;
  if (!z.Sekunden.empty()) {
    Minuten = L_STR_CnvStrToInteger(z.Minuten);
    Sekunden = L_STR_CnvStrToInteger(z.Sekunden);
  } else {
    Sekunden = L_STR_CnvStrToInteger(z.Minuten);
  }
  u16 Ergebnis = Ganzzahltext(Sekunden + 60 * Minuten);
  if (Zehntel != 0) Ergebnis += u"." + Ganzzahltext(Zehntel);
  return Ergebnis;
}

u16 ParseAbstand(const WettbewerbType* WettbewerbPtr, int DurchgangNr, const u16& EingabeStr) {
  if (!WettbewerbPtr) return u"-";
  return CalcAbstandAusLandepunkte(WettbewerbPtr, DurchgangNr, EingabeStr);
}

u16 ParseDrehung(const u16& EingabeStr) {
  return CalcDrehungAusDrehungseingabe(EingabeStr);
}

double ParseAllEingabe(const WettbewerbType* WettbewerbPtr, int DurchgangNr, const u16& EingabeStr,
                       const u16& SpaltenUeberschrift) {
  const u16 Ueberschrift = L_STR_Upcase(SpaltenUeberschrift);
  if (CheckInvalidInput(EingabeStr)) return WERTUNG_UNGUELTIG;
  u16 Text;
  if (Enthaelt(Ueberschrift, u"ZEIT")) {
    if (ZeitNegativ(EingabeStr)) return WERTUNG_UNGUELTIG;
    Text = ParseZeit(EingabeStr);
  } else if (Enthaelt(Ueberschrift, u"ABST"))
    Text = ParseAbstand(WettbewerbPtr, DurchgangNr, EingabeStr);
  else if (Enthaelt(Ueberschrift, u"DREHUNG"))
    Text = ParseDrehung(EingabeStr);
  else
    Text = EingabeStr;
  if (Text == u"-") return WERTUNG_KEIN_WERT;
  return L_STR_CnvStrToDouble(Text);
}

u16 CalcMinSekZeitAnzeige(const u16& SekundenStr) {
  u16 GanzStr, ZehntelStr;
  Teile(SekundenStr, u'.', GanzStr, ZehntelStr);
  // A stored negative time (typed ones are refused) keeps one sign in front
  // instead of one on the minutes and one on the seconds.
  if (MitMinuszeichen(GanzStr)) {
    const std::size_t Minus = GanzStr.find(u'-');
    return u"-" + CalcMinSekZeitAnzeige(GanzStr.substr(Minus + 1) +
                                        (ZehntelStr.empty() ? u16() : u"." + ZehntelStr));
  }
  // Seconds beyond the 32-bit range are read in full.
  const std::int64_t Sekunden = Ganzzahl(GanzStr);
  const std::int64_t Zehntel = ZehntelStr.empty() ? 0 : L_STR_CnvStrToInteger(ZehntelStr);
  const std::int64_t Minuten = Sekunden / 60;
  const u16 SekTeil = L_STR_FillLeftWithO(Ganzzahltext(Sekunden % 60), 2);
  u16 Ergebnis = Ganzzahltext(Minuten) + u":" + SekTeil;
  if (Zehntel >= 1 && Zehntel <= 9) Ergebnis += u"." + Ganzzahltext(Zehntel);
  return Ergebnis;
}

u16 DispZeit(double Wertung) {
  if (IstUngueltigerWert(Wertung)) return u"Over Flight";
  return CalcMinSekZeitAnzeige(L_STR_DoubleToStr(Wertung, 1, OHNE_BREITENGRENZE, 0, 1));
}

u16 DispAbstand(const WettbewerbType* WettbewerbPtr, double Wertung) {
  if (!WettbewerbPtr) return u"-";
  if (IstUngueltigerWert(Wertung)) return u">75m";
  if (Wertung < -0.001) return u"-";
  if (Wertung > 0.001) return Zahltext(Wertung);
  return AbstandInZentimetern(WettbewerbPtr) ? u"0" : u"-";
}

u16 DispDrehung(double Wertung) {
  if (Wertung < -0.001 || Wertung > 179.999) return u"-";
  if (Wertung > 89.999) return u"90-180";
  return u"0-90";
}

u16 DispAllWertung(const WettbewerbType* WettbewerbPtr, const u16& SpaltenUeberschrift,
                   double Wertung) {
  return DispAllWertungGross(WettbewerbPtr, L_STR_Upcase(SpaltenUeberschrift), Wertung);
}

u16 DispAllWertungGross(const WettbewerbType* WettbewerbPtr, const u16& Ueberschrift,
                        double Wertung) {
  if (Enthaelt(Ueberschrift, u"ZEIT")) return DispZeit(Wertung);
  if (Enthaelt(Ueberschrift, u"ABST")) return DispAbstand(WettbewerbPtr, Wertung);
  if (Enthaelt(Ueberschrift, u"DREHUNG")) return DispDrehung(Wertung);
  if (IstUngueltigerWert(Wertung))
    return Enthaelt(Ueberschrift, u"F5J-H") ? u"Log:---" : u"ungültig";
  return Zahltext(Wertung);
}

namespace {

// The notice for a flight time the rule cannot score as flown: longer than
// its working time (with the fly-off's extra time) and 60 s more. Rules whose
// time columns mean something else say nothing.
u16 ZeitUeberRahmenzeit(const WettbewerbType* w, int DurchgangNr, const u16& KopfGross,
                        double Wert) {
  if (!w || KopfGross.rfind(u"ZEIT[", 0) != 0) return u16();
  int soll = 0, senior = 0, jugend = 0;
  switch (GetRegelEdvNr(w)) {
  case REGEL_EDV_F3B_A:
  case REGEL_EDV_F3B_A_ELEKTRO:
  case REGEL_EDV_F3B_RES:
    soll = PARNR_F3B_A_SOLLFLUGZEIT, senior = PARNR_F3B_A_FLYOFFOFFSET,
    jugend = PARNR_F3B_A_JUGFLYOFFOFFSET;
    break;
  case REGEL_EDV_F3J:
    soll = PARNR_F3J_SOLLFLUGZEIT, senior = PARNR_F3J_FLYOFFOFFSET,
    jugend = PARNR_F3J_JUGFLYOFFOFFSET;
    break;
  case REGEL_EDV_F5J:
    soll = PARNR_F5J_SOLLFLUGZEIT, senior = PARNR_F5J_FLYOFFOFFSET,
    jugend = PARNR_F5J_JUGFLYOFFOFFSET;
    break;
  default:
    return u16();
  }
  const double rahmen = w->Parameter[soll] + GetFlyOffOffset(w, DurchgangNr, senior, jugend);
  if (rahmen <= 0 || Wert <= rahmen + 60) return u16();
  return u"länger als die Rahmenzeit von " + TDataWettbewerbForm::DispZeit(rahmen) +
         u" und 60 s; die Zeit prüfen (Minuten und Sekunden mit Doppelpunkt, z. B. 9:45)";
}

// The notice for a landing distance the rule gives no landing points for,
// measured after a flight of exactly the working time.
u16 AbstandUngewertet(const WettbewerbType* w, int DurchgangNr, const u16& KopfGross, double Wert) {
  if (!w || KopfGross.rfind(u"ABST", 0) != 0 || KopfGross.find(u"[M]") == u16::npos || !(Wert > 0))
    return u16();
  int soll = 0;
  switch (GetRegelEdvNr(w)) {
  case REGEL_EDV_F3B_A:
  case REGEL_EDV_F3B_A_ELEKTRO:
  case REGEL_EDV_F3B_RES:
    soll = PARNR_F3B_A_SOLLFLUGZEIT;
    break;
  case REGEL_EDV_F3J:
    soll = PARNR_F3J_SOLLFLUGZEIT;
    break;
  case REGEL_EDV_F5J:
    soll = PARNR_F5J_SOLLFLUGZEIT;
    break;
  default:
    return u16();
  }
  WertungType probe;
  TDataWertungForm::WertungClear(&probe);
  probe.WertungDurchg[1] = w->Parameter[soll];
  probe.WertungPunktr[1] = Wert;
  if (CalcLandepunkteAusAbstand(w, &probe, DurchgangNr) > 0) return u16();
  return u16(u"weiter als der größte gewertete Abstand, zählt keine Landepunkte; den Abstand "
             u"prüfen");
}

} // namespace

u16 EingabeHinweis(const WettbewerbType* WettbewerbPtr, int DurchgangNr, const u16& EingabeStr,
                   const u16& SpaltenUeberschrift) {
  const u16 text = L_STR_Unblank(EingabeStr);
  // Nothing typed, or a declared invalid entry ("X", "Over" …): as meant.
  if (text.empty() || CheckInvalidInput(text)) return u16();
  const double wert = ParseAllEingabe(WettbewerbPtr, DurchgangNr, text, SpaltenUeberschrift);
  const u16 anzeige = DispAllWertung(WettbewerbPtr, SpaltenUeberschrift, wert);
  const u16 kopf = L_STR_Upcase(SpaltenUeberschrift);
  const bool minSek = kopf.find(u"MIN:S") != u16::npos || kopf.find(u"MN:S") != u16::npos;
  const u16 gelesen = u"„" + text + u"“ gelesen als " +
                      (L_STR_Unblank(anzeige) == u"-" ? u16(u"„-“ (kein Wert)") : anzeige);

  bool ziffern = false, fremd = false;
  std::size_t trenner = u16::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9')
      ziffern = true;
    else if (c == u'.' || c == u',') {
      if (trenner == u16::npos) trenner = i;
    } else if (c != u':' && c != u' ' && !(i == 0 && (c == u'-' || c == u'+')))
      fremd = true;
  }
  if (fremd || !ziffern)
    return gelesen + u" – das ist keine Zahl; einen Wert wie 5:30 oder 45 tippen, X für ungültig";

  if (text[0] == u'-') {
    const u16 ohne = text.substr(1);
    if (kopf.find(u"HÖHE") != u16::npos || kopf.find(u"HöHE") != u16::npos ||
        kopf.find(u"HOEHE") != u16::npos)
      return u"„" + text + u"“: eine Höhe unter 0 zählt keine Punkte – ohne Minuszeichen: " + ohne;
    if (L_STR_Unblank(anzeige) != text) return gelesen + u" – ohne Minuszeichen: " + ohne;
  }

  if (minSek && text.find(u':') == u16::npos) {
    if (trenner != u16::npos) {
      u16 gemeint = text;
      gemeint[trenner] = u':';
      return gelesen + u" – Minuten und Sekunden mit Doppelpunkt: " + gemeint;
    }
    // A bare number counts as seconds; three digits or more whose last two
    // could be seconds were probably minutes and seconds.
    bool nurZiffern = true;
    for (char16_t c : text)
      nurZiffern = nurZiffern && c >= u'0' && c <= u'9';
    if (nurZiffern && text.size() >= 3 && text[text.size() - 2] <= u'5')
      return gelesen + u" (Sekunden) – Minuten und Sekunden mit Doppelpunkt: " +
             text.substr(0, text.size() - 2) + u":" + text.substr(text.size() - 2);
  }
  if (const u16 zuLang = ZeitUeberRahmenzeit(WettbewerbPtr, DurchgangNr, kopf, wert);
      !zuLang.empty())
    return gelesen + u" – " + zuLang;
  if (const u16 zuWeit = AbstandUngewertet(WettbewerbPtr, DurchgangNr, kopf, wert); !zuWeit.empty())
    return gelesen + u" – " + zuWeit;
  return u16();
}

} // namespace TDataWettbewerbForm
