/*
 * Keeps the progress level, warning level and change marks in the competition record itself.
 * Changes through SetWettbewerbsStatus only raise Status, while InitWettbewerbsStatus resets it.
 */
#include "model/wettbewerbstatus.h"

#include "model/durchgangstatus.h"
#include "model/wettbewerb.h"

namespace TWettbewerbStatusForm {

void InitWettbewerbsStatus(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  WettbewerbPtr->Status = 0;
  WettbewerbPtr->Warnstufe = 0;
}

int SetWettbewerbsStatus(WettbewerbType* WettbewerbPtr, int NewStatus, bool LoadCase) {
  if (!WettbewerbPtr) return 0;
  if (NewStatus > WettbewerbPtr->Status) {
    WettbewerbPtr->Status = NewStatus;
    if (!LoadCase) SetWettbewerbModified(WettbewerbPtr);
  }
  return WettbewerbPtr->Status;
}

int GetWettbewerbsStatus(WettbewerbType* WettbewerbPtr) {
  // -1 never exceeds a Status of 0 or more, so this only reads.
  return SetWettbewerbsStatus(WettbewerbPtr, -1, true);
}

int CheckWettbewerbsStatus(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return 0;
  WettbewerbType& w = *WettbewerbPtr;
  if (w.Status < 10) {
    // Later tests overwrite earlier ones, so the furthest progress wins: participants plus a
    // scored round give 70, even without a name. The result is at least 10, so later calls skip
    // the derivation until a reset.
    w.Status = 10;
    if (!w.Name.empty() && w.RegelPtr) w.Status = 20;
    if (!w.TeilnehmerRootPtr.empty()) w.Status = 30;
    if (!w.MannschaftRootPtr.empty()) w.Status = 40;
    if (TDurchgangStatusForm::DatenWettbewerbDurchgangEnthaeltWertung(&w) != 0) w.Status = 70;
    if (!w.WettbewerbFileNamen[1].empty()) w.Status = 90;
  }
  return w.Status;
}

// Does not mark the change; the caller does that.
void SetWettbewerbsWarnstufe(WettbewerbType* WettbewerbPtr, int Warnstufe) {
  if (WettbewerbPtr) WettbewerbPtr->Warnstufe = Warnstufe;
}

int GetWettbewerbsWarnstufe(const WettbewerbType* WettbewerbPtr) {
  return WettbewerbPtr ? WettbewerbPtr->Warnstufe : 0;
}

void SetWettbewerbModified(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  WettbewerbPtr->modified = true;
  WettbewerbPtr->CalcWertung = true;
  ++WettbewerbPtr->AenderungsZaehler;
}

} // namespace TWettbewerbStatusForm
