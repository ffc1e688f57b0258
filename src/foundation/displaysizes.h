#pragma once

// Display sizing values, set once at program start from the screen's logical
// resolution. Widths are default column widths in pixels.
struct DisplaySizes {
  int FontFactorPercent = 100;
  int Width_Name = 140;
  int Width_Verein = 120;
  int Width_Kanal = 48;
  int Width_Land = 48;
  int Width_Jugendlich = 20;
  int Width_Modell = 120;
};

// Until InitSizes runs, the values are those of a 96 dpi screen.
const DisplaySizes& GetDisplaySizes();

// Computes the values for a screen with that many pixels per logical inch.
void InitSizes(int pixelsPerInch);

// A size (font height, width) scaled by the screen factor, never below 30 %.
int GetFontFactor(int size);
