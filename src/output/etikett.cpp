/*
 * Lays out one sticker per pilot on sheets of labels and paints the selected page. MakeSeiten
 * drops the old pages, walks the participants and lets MakeEtikett fill page after page with row
 * and column numbers that Raster allows; Zeichne later turns those numbers into pixels. Format is
 * read both when pages are built and when they are drawn, so a changed format needs a new
 * MakeSeiten before the next drawing. The labels keep plain pointers to the competition and its
 * participants, which therefore must outlive the pages. EtikettDruckClient passes the same form to
 * preview, printer and PDF.
 */
#include "output/etikett.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/codec.h"
#include "foundation/l_calend.h"
#include "foundation/l_regist.h"
#include "model/datadef.h"
#include "model/datakanal.h"
#include "model/sortkonstanten.h"
#include "model/wettbewerb.h"
#include "output/druck.h"
#include "output/textanpassen.h"

namespace {

constexpr FarbeTyp VORSCHAU_BLAU{208, 240, 255};
constexpr FarbeTyp SCHNITT_GRAU{192, 192, 192};

// Converting a double that the integer cannot hold is undefined in C++, so the value is limited
// first and only then cast.
std::int32_t Begrenzt(double v) {
  if (!(v == v)) return 0; // NaN
  return static_cast<std::int32_t>(std::clamp<double>(v, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

// Far beyond any page, yet products of two of them stay within 64 bits and
// their sums within int.
int Pixel(double v) {
  return static_cast<int>(std::clamp<double>(v, -1e8, 1e8));
}

// The walk through the current round's flight order stands for the order
// "Startfolge": the walk of all rounds would give every pilot one label per
// round.
int EtikettSort(int Sort) {
  if (Sort == SORT_STARTFOLGE) return SORT_STARTFOLGE_DG;
  if (Sort == SORT_ERGEBNISFOLGE) return SORT_ERGEBNISFOLGE_DG;
  return Sort;
}

// Both tables are read with the same index, so their order must agree. The last stored name,
// AnzahlReihen, belongs to the member AnzahlSpalten.
const char16_t* const FORMAT_NAMEN[] = {u"Breite",      u"Hoehe",          u"LinkerRand",
                                        u"ObererRand",  u"RechterAbstand", u"UntererAbstand",
                                        u"AnzahlReihen"};
constexpr std::int32_t AbmessungenTyp::*FORMAT_FELDER[] = {
    &AbmessungenTyp::Breite,       &AbmessungenTyp::Hoehe,          &AbmessungenTyp::LinkerRand,
    &AbmessungenTyp::ObererRand,   &AbmessungenTyp::RechterAbstand, &AbmessungenTyp::UntererAbstand,
    &AbmessungenTyp::AnzahlSpalten};

// The settings-store names of the values and where they live in the record.
template <class F> void JederWert(FormatTyp& f, F&& Tu) {
  // ReadRegistry and WriteRegistry both go through this list, so a value added here is read and
  // written alike. AktFormat is not in it; both methods handle that one themselves.
  Tu(u16(u"PapierBreite"), f.PapierBreite);
  Tu(u16(u"PapierHoehe"), f.PapierHoehe);
  Tu(u16(u"FaktorX"), f.FaktorX);
  Tu(u16(u"FaktorY"), f.FaktorY);
  Tu(u16(u"SperrbereichLinks"), f.Sperrbereich.links);
  Tu(u16(u"SperrbereichRechts"), f.Sperrbereich.rechts);
  Tu(u16(u"SperrbereichOben"), f.Sperrbereich.oben);
  Tu(u16(u"SperrbereichUnten"), f.Sperrbereich.unten);
  // Gives names from Etikett1Breite to Etikett3AnzahlReihen: the number in the name counts from 1,
  // the array from 0.
  for (int i = 0; i < ANZ_ETIKETT_FORMATE; ++i)
    for (int k = 0; k < 7; ++k)
      Tu(u"Etikett" + L_STR_CnvIntegerToStr(i + 1) + FORMAT_NAMEN[k],
         f.Abmessungen[static_cast<std::size_t>(i)].*FORMAT_FELDER[k]);
}

// Works in 64 bits, so extreme stored lengths cannot overflow. The result may be zero or negative,
// which the callers test before they divide by it.
std::int64_t Bedruckbar(std::int64_t Papier, std::int64_t a, std::int64_t b) {
  return Papier - a - b;
}

} // namespace

TEtikettForm& EtikettForm() {
  static TEtikettForm f;
  return f;
}

// The added half rounds a positive length instead of cutting it: 45.72 mm becomes 4572.5 and then
// 4572, even if the product comes out slightly low.
std::int32_t TEtikettForm::Millimeter(double mm) {
  return Begrenzt(std::trunc(mm * 100 + 0.5));
}

// The values of a format follow the member order of AbmessungenTyp: width, height, left and top
// margin, right and lower gap, number of columns.
FormatTyp TEtikettForm::DefaultFormat() {
  FormatTyp f;
  f.Namen = {u"Etikett 1", u"Etikett 2", u"Etikett 3"};
  f.Abmessungen[0] = {Millimeter(45.72),
                      Millimeter(21.17),
                      Millimeter(9.90),
                      Millimeter(21.41),
                      Millimeter(2.54),
                      Millimeter(0.00),
                      4};
  f.Abmessungen[1] = {Millimeter(88.90),
                      Millimeter(35.70),
                      Millimeter(7.00),
                      Millimeter(1.20),
                      Millimeter(7.62),
                      Millimeter(2.40),
                      2};
  f.Abmessungen[2] = {Millimeter(88.90),
                      Millimeter(48.40),
                      Millimeter(7.00),
                      Millimeter(1.20),
                      Millimeter(7.62),
                      Millimeter(2.40),
                      1};
  f.PapierBreite = Millimeter(210.00);
  f.PapierHoehe = Millimeter(297.00);
  f.FaktorX = f.FaktorY = 1000;
  // The order is left, right, top, bottom. On this paper 197.50 mm by 287.00 mm remain printable.
  f.Sperrbereich = {Millimeter(6.50), Millimeter(6.00), Millimeter(3.90), Millimeter(6.10)};
  f.AktFormat = 0;
  return f;
}

// The sign is written separately because -5 / 100 is 0 and would lose it: -5 gives "-0.05 mm". The
// 64-bit copy lets the smallest 32-bit number be negated.
u16 TEtikettForm::CnvMillimeterToString(std::int32_t Wert) {
  const std::int64_t v = Wert;
  const std::int64_t a = v < 0 ? -v : v;
  return u16(v < 0 ? u"-" : u"") + Utf8ToU16(std::to_string(a / 100)) + u"." +
         L_STR_FillLeftWithO(L_STR_CnvIntegerToStr(static_cast<std::int32_t>(a % 100)), 2) + u" mm";
}

u16 TEtikettForm::CnvFaktorToString(std::int32_t Wert) {
  return L_STR_DoubleToStr(Wert / 1000.0L, 4, 6, 1, 3);
}

// A centimetre has 1000 hundredths of a millimetre, so 4.572 cm gives 4572.
std::int32_t TEtikettForm::CnvStringToMillimeter(const u16& Text) {
  return Begrenzt(std::round(L_STR_CnvStrToRealCm(Text) * 1000.0));
}

std::int32_t TEtikettForm::CnvStringToFaktor(const u16& Text) {
  return Begrenzt(std::round(L_STR_CnvStrToDouble(Text) * 1000.0));
}

// Rounds to whole millimetres by adding half of one: 4572 + 50 gives 46, 2117 + 50 gives 21.
u16 TEtikettForm::Tabtitel(const AbmessungenTyp& A) {
  auto mm = [](std::int32_t v) {
    return Utf8ToU16(std::to_string((static_cast<std::int64_t>(v) + 50) / 100));
  };
  return mm(A.Breite) + u"x" + mm(A.Hoehe) + u"mm " + L_STR_CnvIntegerToStr(A.AnzahlSpalten) +
         u"-reihig";
}

int TEtikettForm::GetAnzahlSpalten(const AbmessungenTyp& A) {
  return A.AnzahlSpalten >= 1 && A.AnzahlSpalten <= 5 ? A.AnzahlSpalten : 6;
}

// Looks at the chosen format only and answers with the first rule broken. An empty answer means
// that Raster gets a positive row pitch and Zeichne positive divisors; whether a whole row fits
// the sheet is not tested.
u16 TEtikettForm::PruefeFormat(const FormatTyp& F) {
  const AbmessungenTyp& a = F.Abmessungen[static_cast<std::size_t>(std::clamp(F.AktFormat, 0, 2))];
  const SperrbereichTyp& s = F.Sperrbereich;
  if (a.Breite <= 0) return u"Die Breite des Etiketts muss größer als 0 mm sein.";
  if (a.Hoehe <= 0) return u"Die Höhe des Etiketts muss größer als 0 mm sein.";
  if (static_cast<std::int64_t>(a.Hoehe) + a.UntererAbstand <= 0)
    return u"Höhe und unterer Abstand des Etiketts ergeben zusammen keinen Zeilenabstand über "
           u"0 mm.";
  if (Bedruckbar(F.PapierBreite, s.links, s.rechts) <= 0)
    return u"Die Papierbreite muss größer sein als die nicht bedruckbaren Ränder links und "
           u"rechts zusammen.";
  if (Bedruckbar(F.PapierHoehe, s.oben, s.unten) <= 0)
    return u"Die Papierhöhe muss größer sein als die nicht bedruckbaren Ränder oben und unten "
           u"zusammen.";
  if (F.FaktorX <= 0) return u"Der Breitenfaktor muss größer als 0 sein.";
  if (F.FaktorY <= 0) return u"Der Höhenfaktor muss größer als 0 sein.";
  return {};
}

// Counts the rows by pitch, the label's height plus the gap below it. First default format:
// printable height 28700, top of row 0 at 2141 - 390 = 1751, pitch 2117, so 26949 / 2117 gives 12
// rows, with 4 columns 48 labels a page.
EtikettRasterTyp TEtikettForm::Raster(const FormatTyp& F) {
  const AbmessungenTyp& a = F.Abmessungen[static_cast<std::size_t>(std::clamp(F.AktFormat, 0, 2))];
  const SperrbereichTyp& s = F.Sperrbereich;
  EtikettRasterTyp r;
  const std::int64_t P = Bedruckbar(F.PapierHoehe, s.oben, s.unten);
  const std::int64_t p = static_cast<std::int64_t>(a.Hoehe) + a.UntererAbstand;
  // Top of the first usable row, measured from the printable edge. In the second default format it
  // is 120 - 390 = -270, so row 0 is skipped and row 1 starts at -270 + 3810 = 3540.
  std::int64_t t = static_cast<std::int64_t>(a.ObererRand) - s.oben;
  if (a.ObererRand < s.oben) {
    // The sheet's first row starts in the strip the printer cannot reach.
    r.ErsteZeile = 1;
    t += p;
  }
  // Rows whose top plus pitch stays within the printable height; a pitch or
  // height of 0 or less gives none.
  r.AnzZeilen = p > 0 && P > 0 && P - t >= p ? (P - t) / p : 0;
  r.AnzSpalten = GetAnzahlSpalten(a);
  r.ErsteSpalte = a.LinkerRand < s.links ? 1 : 0;
  return r;
}

void TEtikettForm::ReadRegistry() {
  JederWert(Format, [](const u16& Name, std::int32_t& Feld) {
    const std::int32_t v = L_REGIST_GetIntegerValue(Name, HKEY_CURRENT_USER);
    if (v != L_REGIST_ABSENT_INTEGER) Feld = v;
  });
  const std::int32_t akt = L_REGIST_GetIntegerValue(u"AktFormatIndex", HKEY_CURRENT_USER);
  if (akt != L_REGIST_ABSENT_INTEGER) Format.AktFormat = akt;
  // A stored index of no format chooses the first.
  if (Format.AktFormat < 0 || Format.AktFormat >= ANZ_ETIKETT_FORMATE) Format.AktFormat = 0;
}

void TEtikettForm::WriteRegistry() const {
  L_REGIST_Batch batch;
  L_REGIST_SetIntegerValue(u"AktFormatIndex", HKEY_CURRENT_USER, Format.AktFormat);
  // JederWert hands out writable references, which this const method cannot give to its own
  // Format; hence the copy.
  FormatTyp f = Format;
  JederWert(f, [](const u16& Name, std::int32_t& Feld) {
    L_REGIST_SetIntegerValue(Name, HKEY_CURRENT_USER, Feld);
  });
}

// The captions are set again because DoneEtikett empties them; lengths, factors and the chosen
// format stay as they were.
void TEtikettForm::InitEtikett() {
  ClearEtikett();
  WettPtr = nullptr;
  Format.Namen = {u"Etikett 1", u"Etikett 2", u"Etikett 3"};
}

void TEtikettForm::DoneEtikett() {
  ClearEtikett();
  WettPtr = nullptr;
  Format.Namen.clear();
}

void TEtikettForm::ClearEtikett() {
  Seiten.Leeren();
}

EtikettSeiteTyp* TEtikettForm::GetNewPagePtr(int Nr) {
  return Seiten.Neu(Nr);
}

// The pointer holds only until the next label is added to the same page, since the vector may then
// move its elements. MakeEtikett fills a label completely before it asks for another.
EtikettTyp* TEtikettForm::GetNewEtikettPtr(EtikettSeiteTyp* SeitenPtr) {
  if (!SeitenPtr) return nullptr;
  SeitenPtr->EtikettRootPtr.emplace_back();
  return &SeitenPtr->EtikettRootPtr.back();
}

int TEtikettForm::MakeSeiten() {
  return MakeSeiten(WettPtr, AktSort);
}

// WettPtr and AktSort must be set before the loop because MakeEtikett reads them. Without a
// competition the first page is still created and stays empty.
int TEtikettForm::MakeSeiten(WettbewerbType* w, int Sort) {
  ClearEtikett();
  WettPtr = w;
  AktSort = Sort;
  // The walk by participant lists those who fly in its current round; every
  // pilot flies the first round, while a fly-off shown in the window would
  // leave all but its finalists without a label.
  const int walk = EtikettSort(Sort);
  const int runde =
      w && walk != SORT_STARTFOLGE_DG && walk != SORT_ERGEBNISFOLGE_DG && w->AnzDurchgaenge >= 1
          ? 1
          : 0;
  InfoTeilnehmerType info;
  // Info is the cursor of the walk and passes from page to page, so pages are filled in ascending
  // order and only the first one starts the walk.
  for (int n = 1;; ++n)
    if (MakeEtikett(GetNewPagePtr(n), n == 1, info, runde)) break;
  return GetNrOfPages();
}

bool TEtikettForm::MakeEtikett(EtikettSeiteTyp* SeitePtr, bool ErsteSeite, InfoTeilnehmerType& Info,
                               int Durchgang) {
  if (!SeitePtr || !WettPtr) return true;
  const EtikettRasterTyp r = Raster(Format);
  // A later page takes the participant after the last one placed. This relies on the look-ahead at
  // the end of a full page leaving the cursor where it is; otherwise a pilot would be skipped
  // between pages.
  TeilnehmerType* t = ErsteSeite
                          ? GetFirstTeilnehmer(WettPtr, EtikettSort(AktSort), Info, Durchgang)
                          : GetNextTeilnehmer(Info);
  std::int64_t zeile = r.ErsteZeile;
  int spalte = r.ErsteSpalte;
  for (; t; t = GetNextTeilnehmer(Info)) {
    EtikettTyp* e = GetNewEtikettPtr(SeitePtr);
    e->WettbewerbPtr = WettPtr;
    e->TeilnehmerPtr = t;
    e->Kanal = TDataKanalForm::GetKanalTeilnehmer(t);
    e->ZeilenNr = static_cast<int>(std::min<std::int64_t>(zeile, std::numeric_limits<int>::max()));
    e->SpaltenNr = spalte;
    // With 4 columns from 0, the step after column 3 gives 4, so the next label goes to the first
    // usable column one row down.
    if (++spalte > r.AnzSpalten - 1) {
      spalte = r.ErsteSpalte;
      ++zeile;
    }
    // A page takes at least one label, so a layout without a usable row
    // still ends: one label per page.
    if (zeile >= r.ErsteZeile + r.AnzZeilen) return CalcNextTeilnehmer(Info) == nullptr;
  }
  return true;
}

// The picture stands for the printable area, so drawing starts at its corner. The whole picture is
// whitened first because a scale below 1000 leaves a strip uncovered.
void TEtikettForm::DrawImage(Canvas& C, int B, bool Vorschau, int H) {
  C.SetPinsel(FARBE_WEISS);
  C.FuelleRechteck(0, 0, B, H);
  Zeichne(C, 0, 0, B, H, Vorschau);
}

void TEtikettForm::DrawImageAufBlatt(Canvas& C, int B, int H) {
  C.SetPinsel(FARBE_WEISS);
  C.FuelleRechteck(0, 0, B, H);
  const SperrbereichTyp& s = Format.Sperrbereich;
  const double pb = Format.PapierBreite, ph = Format.PapierHoehe;
  // The paper size divides below; without a positive one the page stays white.
  if (pb <= 0 || ph <= 0) return;
  Zeichne(C, Pixel(B * (s.links / pb)), Pixel(H * (s.oben / ph)),
          Pixel(B * (Bedruckbar(Format.PapierBreite, s.links, s.rechts) / pb)),
          Pixel(H * (Bedruckbar(Format.PapierHoehe, s.oben, s.unten) / ph)), false);
}

void TEtikettForm::Zeichne(Canvas& C, int x0, int y0, int B, int H, bool Vorschau) {
  // A factor of 1000 keeps the size; 1010 stretches a width of 2000 pixels to 2020. The label
  // positions scale with it, as they are computed from W and V.
  const int W = Pixel(static_cast<double>(B) * Format.FaktorX / 1000);
  const int V = Pixel(static_cast<double>(H) * Format.FaktorY / 1000);
  if (W <= 0 || V <= 0) return;
  C.SetPinsel(Vorschau ? VORSCHAU_BLAU : FARBE_WEISS);
  C.FuelleRechteck(x0, y0, x0 + W, y0 + V);
  if (Vorschau) {
    C.SetStift(FARBE_SCHWARZ, 1);
    C.RahmenRechteck(x0, y0, x0 + W, y0 + V);
  }
  const EtikettSeiteTyp* seite = GetSeite(GetPage());
  const SperrbereichTyp& s = Format.Sperrbereich;
  const std::int64_t pw = Bedruckbar(Format.PapierBreite, s.links, s.rechts);
  const std::int64_t ph = Bedruckbar(Format.PapierHoehe, s.oben, s.unten);
  if (!seite || pw <= 0 || ph <= 0) return;
  const AbmessungenTyp& a =
      Format.Abmessungen[static_cast<std::size_t>(std::clamp(Format.AktFormat, 0, 2))];
  // Turns hundredths of a millimetre inside the printable area into pixels. With W 1975 and a
  // printable width of 19750, a label starting at 340 lands 34 pixels from x0.
  auto X = [&](double x) { return x0 + Pixel(std::trunc(W * x / static_cast<double>(pw))); };
  auto Y = [&](double y) { return y0 + Pixel(std::trunc(V * y / static_cast<double>(ph))); };

  SchriftTyp S;
  S.Name = u"Arial";
  S.Farbe = FARBE_SCHWARZ;
  // Drawn from last to first, so where labels overlap the one placed first ends on top.
  for (auto e = seite->EtikettRootPtr.rbegin(); e != seite->EtikettRootPtr.rend(); ++e) {
    const WettbewerbType* w = e->WettbewerbPtr;
    const TeilnehmerType* t = e->TeilnehmerPtr;
    if (!w || !t) continue;
    const double x = static_cast<double>(a.LinkerRand) - s.links +
                     (static_cast<double>(a.RechterAbstand) + a.Breite) * e->SpaltenNr;
    const double y = static_cast<double>(a.ObererRand) - s.oben +
                     (static_cast<double>(a.UntererAbstand) + a.Hoehe) * e->ZeilenNr;
    // Far edges come from the exact length, not from X1 plus a rounded width, so rounding does not
    // add up across the sheet.
    const int X1 = X(x), Y1 = Y(y), X2 = X(x + a.Breite), Y2 = Y(y + a.Hoehe);
    C.SetPinsel(FARBE_WEISS);
    C.FuelleRechteck(X1, Y1, X2, Y2);

    // The inner frame leaves 6 percent at the sides and 10 percent above and below: a label of 300
    // by 140 pixels gets 18 and 14.
    const long long rb = X2 - X1, rh = Y2 - Y1;
    const int il = X1 + static_cast<int>(rb * 6 / 100), ir = X2 - static_cast<int>(rb * 6 / 100);
    const int it = Y1 + static_cast<int>(rh * 10 / 100), ib = Y2 - static_cast<int>(rh * 10 / 100);
    const int iw = ir - il;
    // No text taller than the picture: a label of absurd size cannot ask the
    // canvas for a font of millions of pixels.
    auto Schrift = [&](long long Hoehe) {
      S.Hoehe = static_cast<int>(std::clamp<long long>(Hoehe, 1, std::max(1, V)));
      C.SetSchrift(S);
    };
    // The line unit: an inner height of 112 pixels gives 21. The two text lines use up two units;
    // the large number and the channel stand on the lower edge.
    const int u =
        static_cast<int>(std::min<long long>(static_cast<long long>(ib - it) * 100 / 520, V));
    Schrift(static_cast<long long>(u) * 120 / 100);

    const u16 jahr = L_CALEND_GetYearStr(&w->Datum);
    // The year is measured after its font is set and before the competition's name is drawn,
    // because the name gets just the width that year and blank leave over.
    const int jb = C.TextBreite(jahr);
    const int blank = C.TextBreite(u" ");
    VariableTextOut(C, S, ir - jb, jahr, false, 0, jb, it + u);
    VariableTextOut(C, S, il, w->Name, false, 0, iw - jb - blank, it + u);
    VariableTextOut(C, S, il, TDataDefForm::CnvNameTypToNameStr(&t->Name, true), false, 0, iw - jb,
                    it + 2 * u);

    const int m = il + iw / 2;
    const int S15 = iw * 15 / 100;
    Schrift(u);
    // The height answered here becomes the font height for the word "Kanal", so both captions
    // match.
    const int h = VariableTextOut(C, S, il, u"Start", false, 0, S15, ib);

    Schrift(static_cast<long long>(u) * 420 / 100);
    const int nx = il + S15 * 11 / 10;
    u16 nr = L_STR_CnvIntegerToStr(t->StartNr);
    if (StartnummernHervorheben) {
      if (nr.size() == 1) nr = u" " + nr + u" ";
      VariableTextOut(C, S, nx, nr, true, ib - 2 * u - it, (m - nx) * 12 / 16, ib);
    } else {
      // A blank's room before "Kanal": a three-digit number would touch it.
      VariableTextOut(C, S, nx, nr, false, 0, std::max(1, m - nx - blank), ib);
    }

    Schrift(h);
    // Must be measured before the font changes for the large channel text, which starts 1.1
    // caption widths right of the middle.
    const int kb = C.TextBreite(u"Kanal");
    VariableTextOut(C, S, m, u"Kanal", false, 0, ir - m, ib);
    Schrift(static_cast<long long>(u) * 420 / 100);
    const int kx = m + kb * 11 / 10;
    // The stored code of 2.4 GHz is printed as the lists print it.
    const u16 text = L_STR_Unblank(e->Kanal) == KANAL_2G4 ? u16(u"2,4GHz") : e->Kanal;
    const u16 kanal = KanaeleKleiner ? L_STR_FillLeftWithBlanks(text, 4) + u" " : text;
    VariableTextOut(C, S, kx, kanal, false, 0, ir - kx, ib);

    if (Vorschau) {
      C.SetStift(SCHNITT_GRAU, 1);
      C.Linie(x0, Y1, x0 + W, Y1);
      C.Linie(x0, Y2, x0 + W, Y2);
      C.Linie(X1, y0, X1, y0 + V);
      C.Linie(X2, y0, X2, y0 + V);
      C.SetStift(FARBE_SCHWARZ, 1);
    }
  }
}

void EtikettDruckClient::ZeichneSeite(Canvas& C, int Breite, int Hoehe) {
  if (GanzesBlatt)
    form_.DrawImageAufBlatt(C, Breite, Hoehe);
  else
    form_.DrawImage(C, Breite, false, Hoehe);
}

// The preview shows the printable area whatever GanzesBlatt says.
void EtikettDruckClient::ZeichneVorschau(Canvas& C, int Breite, int Hoehe) {
  form_.DrawImage(C, Breite, true, Hoehe);
}

// The round is ignored. The order comes from the print options, the competition from the last
// build.
void EtikettDruckClient::Neuaufbau(int) {
  form_.MakeSeiten(form_.GetWettbewerb(), Druck::Optionen().AktSort);
}
