#include "foundation/displaysizes.h"

#include <algorithm>

namespace {
DisplaySizes sizes;
} // namespace

const DisplaySizes& GetDisplaySizes() {
  return sizes;
}

void InitSizes(int pixelsPerInch) {
  // A screen that reports no resolution is taken as the standard 96 dpi
  // rather than collapsing every column to nothing.
  if (pixelsPerInch <= 0) pixelsPerInch = 96;
  const int factor = pixelsPerInch * 100 / 96;
  auto scaled = [factor](int percent) { return percent * factor / 100; };
  sizes.FontFactorPercent = factor;
  sizes.Width_Name = scaled(140);
  sizes.Width_Verein = scaled(120);
  sizes.Width_Kanal = scaled(48);
  sizes.Width_Land = scaled(48);
  sizes.Width_Jugendlich = scaled(20);
  sizes.Width_Modell = scaled(120);
}

int GetFontFactor(int size) {
  return size * std::max(sizes.FontFactorPercent, 30) / 100;
}
