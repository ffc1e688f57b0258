/*
 * Takes typed score rows into their records through AktReflyDaten and marks the competition
 * modified when that reports a change. The key handler takes the cursor row at once, and the
 * row-change check takes the row just left again before it starts the recalculation.
 */
#include "tables/dispwertung.h"

#include "model/wettbewerbstatus.h"

namespace WertungGridDaten {

bool HandleCursorTabEnter(TDispTeilnehmerForm& Disp, Taste Key, AnzeigeGrid* Grid, int SortList,
                          WettbewerbType* WettbewerbPtr) {
  if (!Grid) return false;
  const int row = Grid->Row();
  const int col = Grid->Col();
  if (Key == Taste::Andere) return false;
  if (Disp.AktReflyDaten(row, row, SortList, Grid, WettbewerbPtr))
    SetWettbewerbModified(WettbewerbPtr);
  if (Key != Taste::Enter) return false;

  const int letzte = Grid->ColCount() - 1;
  const int letzteEingabe = Disp.LetzteEingabeSpalte(WettbewerbPtr, SortList);
  // A SortList outside 0..9 leaves erste at -1, and the cursor then keeps its column when it
  // wraps.
  const int erste = SortList >= 0 && SortList <= 9 ? Disp.SpaltenNummer[2][SortList] : -1;
  // With 8 columns and letzteEingabe 5, Enter wraps from column 5 on; with letzteEingabe -1 it
  // wraps only from column 7.
  if (col >= letzte || (letzteEingabe >= 0 && col >= letzteEingabe)) {
    if (erste >= 0) Grid->SetCol(erste);
    if (row >= Grid->RowCount() - 1) Grid->SetRowCount(row + 2);
    Grid->SetRow(row + 1);
  } else {
    Grid->SetCol(col + 1);
  }
  return true;
}

bool PruefeZeilenwechsel(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid, int SortList,
                         int& LetzteZeile, WettbewerbType* WettbewerbPtr,
                         const std::function<void()>& NeuBerechnen) {
  if (!Grid || Grid->Row() == LetzteZeile) return false;
  if (Disp.AktReflyDaten(LetzteZeile, LetzteZeile, SortList, Grid, WettbewerbPtr))
    SetWettbewerbModified(WettbewerbPtr);
  // Updated before NeuBerechnen, so a nested call during the redisplay sees no row change.
  LetzteZeile = Grid->Row();
  if (NeuBerechnen) NeuBerechnen();
  return true;
}

} // namespace WertungGridDaten
