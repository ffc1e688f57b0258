#pragma once

// Key handling and row-change check shared by the score grid and the two
// refly grids: when a typed row is taken into its score record, where Enter
// moves the cursor, and when the competition is recalculated. Part of the grid
// engine in tables/ (see dispspalten.h).

#include <functional>

#include "tables/dispspalten.h"

struct WettbewerbType;

namespace WertungGridDaten {

enum class Taste { Enter, Tab, Links, Hoch, Rechts, Runter, Andere };

// Enter and Tab take the cursor row (a changed record marks the competition
// modified); Enter then moves the cursor itself: to the next entry column,
// or from the last one to the first entry column of the next pilot's row,
// past the blank rows between groups (adding a row at the end of the grid).
// Arrows take the row and leave the move to the grid. True when the cursor
// was moved here.
bool HandleCursorTabEnter(TDispTeilnehmerForm& Disp, Taste Key, AnzeigeGrid* Grid, int SortList,
                          WettbewerbType* WettbewerbPtr);

// When the cursor left the row last taken, that row is taken once more (the
// competition marked modified when that changed its record) and NeuBerechnen
// runs (the recalculation, which redisplays the grids). True when the row
// changed.
bool PruefeZeilenwechsel(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid, int SortList,
                         int& LetzteZeile, WettbewerbType* WettbewerbPtr,
                         const std::function<void()>& NeuBerechnen);

} // namespace WertungGridDaten
