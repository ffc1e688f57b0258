/*
 * Draws bar charts of how many entries share each radio channel, up to three bands, on screen
 * canvases or one printed sheet. Both drawing paths first go through Vorbereiten, which refreshes
 * the channel counts, fetches the highest count and sorts the competition's own channel list in
 * place. KanalSpalten then turns that list into columns for a band, and DrawKanalStatistik paints
 * them, scaling bars against the highest count. The charts of one run share a bar width limit
 * passed by reference, so their drawing order matters.
 */
#include "output/kanalstatistik.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "model/datakanal.h"
#include "model/wettbewerb.h"

namespace {

// Padding to six characters lines the names up on the right, so names of different length compare
// place by place instead of by their first character. Case and blanks do not affect the order.
u16 SortSchluessel(const KanalListeType& k) {
  return L_STR_FillLeftWithO(L_STR_Upcase(L_STR_Unblank(k.Kanal)), 6);
}

u16 Zahl(int n) {
  return L_STR_CnvIntegerToStr(n);
}

// Integer scaling with the wide intermediate a printer page needs.
int Anteil(int Strecke, int Teil, int Ganzes) {
  // The product is formed in 64 bits before dividing, and the quotient is cut, not rounded: 200 *
  // 1 / 3 gives 66. Ganzes must not be 0; callers pass a constant or test it first.
  return static_cast<int>(static_cast<long long>(Strecke) * Teil / Ganzes);
}

// The grid lines are dotted: one dot wherever the coordinate along the line
// is a multiple of the spacing, counted from the canvas origin, so the dots
// of neighbouring lines line up.
void PunktLinieWaagrecht(Canvas& C, int y, int x1, int x2, int Abstand) {
  // Rounds the start up to the next multiple: x1 = 10 with spacing 3 starts at 12. Abstand must be
  // positive or the loop would not end.
  int x = x1 <= 0 ? 0 : (x1 + Abstand - 1) / Abstand * Abstand;
  for (; x <= x2; x += Abstand)
    C.Linie(x, y, x + 1, y);
}

// Each dot is still a horizontal stroke one unit long; only the position moves down the line.
void PunktLinieSenkrecht(Canvas& C, int x, int y1, int y2, int Abstand) {
  int y = y1 <= 0 ? 0 : (y1 + Abstand - 1) / Abstand * Abstand;
  for (; y <= y2; y += Abstand)
    C.Linie(x, y, x + 1, y);
}

} // namespace

// Empties the list into a vector that owns the nodes meanwhile, then refills it, so the order
// changes for everyone using the competition.
void TKanalStatForm::SortKanalListe() {
  if (!WettbewerbPtr) return;
  KanalListe& liste = WettbewerbPtr->KanalRootPtr;
  std::vector<std::pair<u16, std::unique_ptr<KanalListeType>>> knoten;
  while (!liste.empty()) {
    std::unique_ptr<KanalListeType> k = liste.pop_front();
    // The key must be taken before the node is moved into the vector; afterwards k is null.
    u16 schluessel = SortSchluessel(*k);
    knoten.emplace_back(std::move(schluessel), std::move(k));
  }
  // Taking the greatest key each time (the first of equals) and putting it in
  // front gives ascending keys with equal keys reversed; a stable descending
  // sort, pushed to the front one by one, gives the same list.
  std::stable_sort(knoten.begin(), knoten.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // With keys sorted as C, B, A, pushing each to the front leaves A, B, C.
  for (auto& [schluessel, k] : knoten)
    liste.push_front(std::move(k));
}

bool TKanalStatForm::IstKanalInBand(int BandInfo, const u16& KanalStr) const {
  return TDataKanalForm::IstKanalInBand(WettbewerbPtr, BandInfo, KanalStr);
}

int TKanalStatForm::GetKanalAnzeigeMenge(int BandInfo) const {
  return TDataKanalForm::GetKanalAnzeigeMenge(WettbewerbPtr, BandInfo);
}

std::vector<KanalSpalteTyp> TKanalStatForm::KanalSpalten(int BandInfo, int MaxKanaele,
                                                         int MengeInBand) const {
  std::vector<KanalSpalteTyp> spalten;
  if (!WettbewerbPtr) return spalten;
  const KanalListe& liste = WettbewerbPtr->KanalRootPtr;
  // The two 35 MHz bands show consecutive channel numbers whether used or not, limited by
  // MengeInBand and the end of the band. Any other band shows only channels found in the list, in
  // its sorted order, and ignores MengeInBand.
  if (BandInfo == BAND_35MHZ_A || BandInfo == BAND_35MHZ_B) {
    const int erster = BandInfo == BAND_35MHZ_A ? MIN_35MHZ_A : MIN_35MHZ_B;
    const int letzter = BandInfo == BAND_35MHZ_A ? MAX_35MHZ_A : MAX_35MHZ_B;
    for (int i = 0; i < MengeInBand && erster + i <= letzter; ++i)
      spalten.push_back({Zahl(erster + i), 0, KANAL_FARBE_SONST});
  } else {
    for (const KanalListeType& k : liste) {
      if (static_cast<int>(spalten.size()) >= MAX_KANAELE_PRO_BAND) break;
      if (IstKanalInBand(BandInfo, k.Kanal))
        spalten.push_back({L_STR_Unblank(k.Kanal), 0, KANAL_FARBE_SONST});
    }
  }
  for (KanalSpalteTyp& s : spalten) {
    // The first entry with the same name, blanks aside, supplies the count; a channel without an
    // entry stays as a column with 0.
    const auto k = std::find_if(liste.begin(), liste.end(), [&](const KanalListeType& n) {
      return L_STR_Unblank(n.Kanal) == s.Kanal;
    });
    s.Anzahl = k == liste.end() ? 0 : std::max(0, k->Anzahl);
    // The test for 1 comes first, so when the highest count is itself 1, the bars get the single
    // colour and not the maximum colour.
    s.Farbe = s.Anzahl == 1            ? KANAL_FARBE_EINZELN
              : s.Anzahl == MaxKanaele ? KANAL_FARBE_MAXIMUM
                                       : KANAL_FARBE_SONST;
  }
  return spalten;
}

void TKanalStatForm::DrawKanalStatistik(int xPix, int yPix, int BreitePix, int HoehePix,
                                        std::uint16_t BandInfo, int MaxKanaele, int MengeInBand,
                                        int& MaxBalkenBreite, int VectorWidth, Canvas& C) const {
  const int LineHeight = C.TextHoehe(u"X");
  const int ColWidth = C.TextBreite(u"X");

  C.SetPinsel(FARBE_WEISS);
  C.FuelleRechteck(xPix, yPix, xPix + BreitePix, yPix + HoehePix);

  HoehePix -= 3;
  BreitePix -= 10;
  const int KanYnullinie = yPix + HoehePix - LineHeight;
  const int KanYtoplinie = yPix + LineHeight;
  const int KanXlinie = xPix + 4 * ColWidth;
  const int Rechts = xPix + BreitePix;
  const int Hub = KanYnullinie - KanYtoplinie;
  // Thicker pens get wider dot spacing, from 3 at width 0 to 12 at width 3, so the dots do not run
  // together.
  const int Abstand = 3 * (std::clamp(VectorWidth, 0, 3) + 1);

  const int KanalAnz = GetKanalAnzeigeMenge(BandInfo);

  C.SetStift(FARBE_SCHWARZ, VectorWidth);
  const u16 titel(BandInfo <= 2 ? KanalNameStr[BandInfo] : KanalNameStr[BAND_SONDER]);
  C.Text(xPix + 1, yPix, titel, false);
  C.Linie(xPix, KanYnullinie, Rechts, KanYnullinie);
  C.Linie(KanXlinie, yPix + HoehePix, KanXlinie, KanYtoplinie);

  if (MaxKanaele > 0) {
    const int schritt = std::max(1, Hub / MaxKanaele);
    // Thins out the scale where labels would collide. With Hub 200, 40 steps and a text height of
    // 16, a step is 5 high and o is 3, so 3, 6, 9 and so on are drawn. If a step is taller than
    // the text, o is 0 and every value is drawn; testing that first also avoids a modulo by 0.
    const int o = LineHeight / schritt;
    for (int k = 1; k <= MaxKanaele; ++k) {
      if (o != 0 && k % o != 0) continue;
      const int y = KanYnullinie - Anteil(Hub, k, MaxKanaele);
      PunktLinieWaagrecht(C, y, KanXlinie, Rechts, Abstand);
      C.Text(xPix + ColWidth, y, Zahl(k), false);
    }
  }

  // Without columns there is nothing to divide the width by.
  if (KanalAnz <= 0) return;
  const std::vector<KanalSpalteTyp> spalten = KanalSpalten(BandInfo, MaxKanaele, MengeInBand);
  const int KanBreitePix = (Rechts - KanXlinie) / KanalAnz;
  for (int i = 0; i < static_cast<int>(spalten.size()); ++i) {
    const KanalSpalteTyp& s = spalten[static_cast<std::size_t>(i)];
    const int KanXPix = KanXlinie + i * KanBreitePix;
    PunktLinieSenkrecht(C, KanXPix, KanYtoplinie, KanYnullinie, Abstand);

    // A bar takes half its column, between 1 and 60, but no more than MaxBalkenBreite. A narrower
    // result lowers that limit for the caller too: with a limit of 20, columns 50 wide keep 20,
    // while a later chart with columns 30 wide drops it to 15.
    int KanBreiteRect = std::clamp(KanBreitePix / 2, 1, 60);
    if (MaxBalkenBreite > KanBreiteRect)
      MaxBalkenBreite = KanBreiteRect;
    else
      KanBreiteRect = MaxBalkenBreite;
    const int KanXRect = KanXPix + (KanBreitePix - KanBreiteRect) / 2 + 1;

    C.Text(KanXRect + KanBreiteRect / 2 - C.TextBreite(s.Kanal) / 2, KanYnullinie + 2, s.Kanal,
           false);

    if (s.Anzahl > 0 && MaxKanaele > 0) {
      // A list out of step with MaxKanaele must not draw above the chart.
      const int oben = KanYnullinie - Anteil(Hub, std::min(s.Anzahl, MaxKanaele), MaxKanaele);
      const int x1 = KanXRect, x2 = KanXRect + KanBreiteRect;
      // Ordering the corners keeps the rectangle valid when the area is lower than two text lines
      // and Hub turns negative.
      const int y1 = std::min(oben, KanYnullinie + 1), y2 = std::max(oben, KanYnullinie + 1);
      C.SetPinsel(s.Farbe);
      C.FuelleRechteck(x1, y1, x2, y2);
      C.RahmenRechteck(x1, y1, x2, y2);
    }
  }
  C.SetPinsel(FARBE_WEISS);
}

// Counts are refreshed before sorting, so the order applies to the list as just filled. Without a
// Neuberechnen callback, the list is rebuilt here directly.
int TKanalStatForm::Vorbereiten() {
  if (Neuberechnen) {
    Neuberechnen(WettbewerbPtr);
  } else if (WettbewerbPtr) {
    TDataKanalForm::InitKanalListe(WettbewerbPtr);
    TDataKanalForm::KanalBelegungToHeap(WettbewerbPtr);
  }
  const int MaxKanaele = TDataKanalForm::GetKanaeleMax(WettbewerbPtr);
  SortKanalListe();
  return MaxKanaele;
}

// The position in Bilder decides the band; an entry without a canvas is skipped and the others
// keep their band.
void TKanalStatForm::ZeichneKanalStatistik(const std::array<KanalBildTyp, 3>& Bilder) {
  const int MaxKanaele = Vorbereiten();
  const std::array<std::uint16_t, 3> baender = {BAND_35MHZ_A, BAND_35MHZ_B, BAND_SONDER};
  int MaxBalkenBreite = KANAL_BALKEN_FENSTER;
  for (std::size_t i = 0; i < baender.size(); ++i) {
    const KanalBildTyp& b = Bilder[i];
    if (!b.Leinwand) continue;
    DrawKanalStatistik(0, 0, b.Breite, b.Hoehe, baender[i], MaxKanaele,
                       GetKanalAnzeigeMenge(baender[i]), MaxBalkenBreite, 0, *b.Leinwand);
  }
}

void TKanalStatForm::PrintKanalStatistik(Canvas& C, int BlattBreite, int BlattHoehe) {
  Vorbereiten();
  C.SetPinsel(FARBE_WEISS);
  C.FuelleRechteck(0, 0, BlattBreite, BlattHoehe);

  // Leaves a margin of 5 percent on each side: a sheet 2000 wide is used from 100 to 1900.
  const int links = Anteil(BlattBreite, 5, 100), rechts = Anteil(BlattBreite, 95, 100);
  const int oben = Anteil(BlattHoehe, 5, 100), unten = Anteil(BlattHoehe, 95, 100);
  const int Breite = rechts - links, Hoehe = unten - oben;

  const int LineHeight = Anteil(Hoehe, 100, 5200);
  SchriftTyp schrift;
  schrift.Name = u"Arial";
  schrift.Hoehe = std::max(1, LineHeight * 80 / 100);
  // The font must be set before any chart is drawn, because DrawKanalStatistik derives its layout
  // from the measured size of an X.
  C.SetSchrift(schrift);

  const int VectorWidth = std::clamp(Breite / 1000, 0, 3);
  C.SetStift(FARBE_SCHWARZ, VectorWidth);

  const int MaxKanaele = TDataKanalForm::GetKanaeleMax(WettbewerbPtr);
  const std::array<std::uint16_t, 3> baender = {BAND_35MHZ_A, BAND_35MHZ_B, BAND_SONDER};
  std::array<int, 3> menge{};
  int DiagrammAnzahl = 0;
  for (std::size_t i = 0; i < baender.size(); ++i) {
    menge[i] = GetKanalAnzeigeMenge(baender[i]);
    if (menge[i] > 0) ++DiagrammAnzahl;
  }
  // Only bands with columns share the height, each giving up 4 as a gap: 5200 for two charts makes
  // 2596 each. The case of 0 merely avoids a division by zero, as nothing is drawn then.
  const int DiagrammHoehe = DiagrammAnzahl == 0 ? Hoehe : Hoehe / DiagrammAnzahl - 4;
  int MaxBalkenBreite = KANAL_BALKEN_DRUCK;
  int y = oben;
  for (std::size_t i = 0; i < baender.size(); ++i) {
    if (menge[i] <= 0) continue;
    DrawKanalStatistik(links, y, Breite, DiagrammHoehe, baender[i], MaxKanaele, menge[i],
                       MaxBalkenBreite, VectorWidth, C);
    y += DiagrammHoehe + 4;
  }
  C.SetStift(FARBE_SCHWARZ, 0);
}

int KanalStatDruckClient::Seitenzahl() {
  return form_.GetWettbewerb() ? 1 : 0;
}

// Pages count from 1, and without a competition no page can be chosen.
bool KanalStatDruckClient::WaehleSeite(int Seite) {
  return Seite == 1 && Seitenzahl() == 1;
}

void KanalStatDruckClient::ZeichneSeite(Canvas& C, int Breite, int Hoehe) {
  form_.PrintKanalStatistik(C, Breite, Hoehe);
}

u16 KanalStatDruckClient::JobName() {
  return u16(KANAL_LISTEN_NAME);
}
