#pragma once

// Finding a pilot's row in any grid: by start number (digits only) or by part
// of a name, as the grid's headings name their columns. Part of the grid
// engine in tables/ (see dispspalten.h).

#include "foundation/l_str.h"

class StringGrid;

namespace Zeilensuche {

struct Fund {
  int Zeile = -1;
  int Spalte = -1;
};

// The next row after AbZeile (wrapping round to row 1, AbZeile itself last)
// whose start number equals Text when Text is a number, or whose name
// columns contain Text in German name order (case and umlauts folded), with
// the column that matched. Row -1 when no row matches or the grid has no
// such column. A grid without a name column (the flight order: names by
// round) is searched in every column but the first.
Fund NaechsteZeile(const StringGrid& Grid, const u16& Text, int AbZeile);

} // namespace Zeilensuche
