#pragma once

// The channel statistics: for each channel of the 35 MHz A and B bands and of
// the other channels in use, a bar with the number of pilots flying on it. One
// chart routine draws into the window's three pictures and onto the printed
// page; both first recalculate the competition, so the bars always show the
// channels as they are typed.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/canvas.h"
#include "foundation/l_str.h"
#include "output/druckclient.h"

struct WettbewerbType;

// Bar colours: one pilot alone on his channel, the most used channels, the rest.
inline constexpr FarbeTyp KANAL_FARBE_EINZELN{0, 255, 0};
inline constexpr FarbeTyp KANAL_FARBE_MAXIMUM{255, 0, 0};
inline constexpr FarbeTyp KANAL_FARBE_SONST{0, 0, 0};

// Widest bar a chart starts from in the window and on paper.
inline constexpr int KANAL_BALKEN_FENSTER = 99;
inline constexpr int KANAL_BALKEN_DRUCK = 999;

// One column of a band's chart.
struct KanalSpalteTyp {
  u16 Kanal;      // the text under the column
  int Anzahl = 0; // pilots on the channel; 0 draws no bar
  FarbeTyp Farbe; // the bar's fill, when there is a bar
};

// Where one chart of the window goes: its picture and the size of its panel.
struct KanalBildTyp {
  Canvas* Leinwand = nullptr;
  int Breite = 0;
  int Hoehe = 0;
};

class TKanalStatForm {
public:
  // The recalculation the window and the printout run first. Unset: the
  // channel usage and occupancy lists are rebuilt, which is all the charts read.
  // It may clear the competition (one that no longer exists); the drawing then
  // goes on without it.
  std::function<void(WettbewerbType*)> Neuberechnen;

  void SetWettbewerb(WettbewerbType* Wettbewerb) { WettbewerbPtr = Wettbewerb; }
  WettbewerbType* GetWettbewerb() const { return WettbewerbPtr; }

  // Ascending by the channel text upper-cased and padded with leading zeros
  // to six characters, so that 7 comes before 40 and A1 after 99; equal keys
  // end up in reverse of their previous order. The nodes stay where they are
  // in memory, so the occupancy list pointing at them stays valid.
  void SortKanalListe();
  bool IstKanalInBand(int BandInfo, const u16& KanalStr) const;
  int GetKanalAnzeigeMenge(int BandInfo) const;

  // The columns a band's chart shows, in drawing order: the A band 61 up,
  // the B band 182 up (MengeInBand of them), the special channels in list
  // order (at most MAX_KANAELE_PRO_BAND).
  std::vector<KanalSpalteTyp> KanalSpalten(int BandInfo, int MaxKanaele, int MengeInBand) const;

  // One chart in the rectangle x, y, Breite, Hoehe. MaxBalkenBreite is
  // narrowed to this chart's bars, so later charts never get wider ones.
  // VectorWidth is the pen width on paper (0 on screen) and spaces the dots.
  void DrawKanalStatistik(int xPix, int yPix, int BreitePix, int HoehePix, std::uint16_t BandInfo,
                          int MaxKanaele, int MengeInBand, int& MaxBalkenBreite, int VectorWidth,
                          Canvas& C) const;

  // Recalculates and draws A band, B band and special channels into the
  // window's three pictures (in that order).
  void ZeichneKanalStatistik(const std::array<KanalBildTyp, 3>& Bilder);
  // Recalculates and draws the one printed page: the bands in use stacked
  // over the sheet's usable area.
  void PrintKanalStatistik(Canvas& C, int BlattBreite, int BlattHoehe);

  // Recalculation, highest use of a channel, sorted list: what both the
  // window and the printout start with. Answers MaxKanaele.
  int Vorbereiten();

private:
  WettbewerbType* WettbewerbPtr = nullptr;
};

// The page of the printed statistics, for the preview, the printer and PDF.
class KanalStatDruckClient : public DruckClient {
public:
  explicit KanalStatDruckClient(TKanalStatForm& Form) : form_(Form) {}
  int Seitenzahl() override;
  bool WaehleSeite(int Seite) override;
  void ZeichneSeite(Canvas& C, int Breite, int Hoehe) override;
  u16 JobName() override;
  int Orientierung() override { return 2; }
  int AktuelleSeite() override { return 1; }
  void Neuaufbau(int) override {}

private:
  TKanalStatForm& form_;
};

// Job name of the printout and caption of its preview.
inline constexpr std::u16string_view KANAL_LISTEN_NAME = u"Kanalstatistik drucken";
