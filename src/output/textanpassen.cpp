#include "output/textanpassen.h"

#include <algorithm>

namespace {

int Breite(Canvas& C, SchriftTyp& S, int Hoehe, const u16& Text) {
  S.Hoehe = Hoehe;
  C.SetSchrift(S);
  return C.TextBreite(Text);
}

} // namespace

int PassendeSchrifthoehe(Canvas& C, SchriftTyp& S, const u16& Text, int Max) {
  const int start = S.Hoehe;
  int h = std::max(1, start);
  int b = Breite(C, S, h, Text);
  if (b > Max && h > 1) {
    // The same height as shrinking one step at a time, found without walking
    // down from a large font: widths grow with the height, so the widest
    // height that fits lies near the proportional guess; from there one step
    // up or down at a time until the boundary is found.
    int g = static_cast<int>(std::clamp<long long>(
        b > 0 ? static_cast<long long>(h) * std::max(0, Max) / b : 1, 1, h - 1));
    if (Breite(C, S, g, Text) <= Max) {
      while (g + 1 < h && Breite(C, S, g + 1, Text) <= Max)
        ++g;
    } else {
      while (g > 1 && Breite(C, S, g - 1, Text) > Max)
        --g;
      if (g > 1) --g;
    }
    h = g;
  }
  S.Hoehe = start;
  C.SetSchrift(S);
  return h;
}

int VariableTextOut(Canvas& C, SchriftTyp& S, int xPix, const u16& Text, bool Invers, int MaxHoehe,
                    int Breite, int yPix, FarbeTyp Hintergrund) {
  const SchriftTyp vorher = S;
  const int erreicht = PassendeSchrifthoehe(C, S, Text, Breite);
  S.Hoehe = MaxHoehe > 0 && MaxHoehe < erreicht ? MaxHoehe : erreicht;
  if (Invers) {
    C.SetPinsel(vorher.Farbe);
    S.Farbe = Hintergrund;
  }
  C.SetSchrift(S);
  const int t = C.TextHoehe(Text);
  C.Text(xPix, yPix - t * 13 / 16, Text, Invers);
  if (Invers) C.SetPinsel(Hintergrund);
  S = vorher;
  C.SetSchrift(S);
  return erreicht;
}
