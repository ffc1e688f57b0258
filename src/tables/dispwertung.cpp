/*
 * Takes a typed score row into its record through AktReflyDaten at two moments: on a navigation
 * key, and when the cursor turns out to have left the row. The key path then at most moves the
 * cursor, while the row-change path also runs the recalculation. The caller keeps the last taken
 * row in LetzteZeile between calls.
 */
#include "tables/dispwertung.h"

#include "foundation/l_str.h"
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
  const int erste = SortList >= 0 && SortList <= 9 ? Disp.SpaltenNummer[2][SortList] : -1;
  // With the last entry column at 5, Enter in column 4 goes to 5, and Enter in 5 or beyond wraps.
  // A negative letzteEingabe leaves the grid's last column as the only limit.
  if (col >= letzte || (letzteEingabe >= 0 && col >= letzteEingabe)) {
    if (erste >= 0) Grid->SetCol(erste);
    // The blank row between two groups holds no pilot: the next score read
    // out belongs to the first pilot of the next group.
    const int name = SortList >= 0 && SortList <= 9 ? Disp.SpaltenNummer[1][SortList] : -1;
    int naechste = row + 1;
    if (name >= 0) {
      int z = naechste;
      while (z < Grid->RowCount() && L_STR_Unblank(Grid->Cells(name, z)).empty())
        ++z;
      if (z < Grid->RowCount()) naechste = z;
    }
    if (naechste >= Grid->RowCount()) Grid->SetRowCount(naechste + 1);
    Grid->SetRow(naechste);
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
  // Stored before NeuBerechnen runs, so a nested check during the redisplay finds the row
  // unchanged and does not recalculate again.
  LetzteZeile = Grid->Row();
  if (NeuBerechnen) NeuBerechnen();
  return true;
}

} // namespace WertungGridDaten
