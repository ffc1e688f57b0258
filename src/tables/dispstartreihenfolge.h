#pragma once

// The flight-order grid in the round orders: one column per round, one row per
// start slot, groups one below the other; and the team results grid, a fixed
// layout of its own. Part of the grid engine in tables/ (see dispspalten.h).

#include "tables/dispspalten.h"

struct WettbewerbType;

namespace TDispStartreihenfolgeForm {

void InitTeilnehmer(AnzeigeGrid* Grid);
// Fills the grid in the start order of list SortList; the links of the walk
// remember their cell (ColIdx, RowIdx) for moving pilots between slots.
void DispTeilnehmer(WettbewerbType* WettbewerbPtr, AnzeigeGrid* Grid, int SortList);

} // namespace TDispStartreihenfolgeForm

namespace TLegacyDispTeilnehmerForm {

// Columns of the team results grid: place, relevance, name, team, one per
// preliminary round, total and team total.
void InitTeamergebnisStringGrid(AnzeigeGrid* Grid, const WettbewerbType* WettbewerbPtr);
// Fills it in the order of list SortList; the filters come from Disp.
void DispTeilnehmer(const TDispTeilnehmerForm& Disp, WettbewerbType* WettbewerbPtr,
                    AnzeigeGrid* Grid, int SortList);

} // namespace TLegacyDispTeilnehmerForm
