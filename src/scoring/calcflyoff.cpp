#include "scoring/calcflyoff.h"

#include "model/wettbewerb.h"
#include "scoring/calcwertung.h"

namespace TCalcWertungForm {

void CalcReflyDurchgang(WettbewerbType* WettbewerbPtr, DurchgangType* DurchgangPtr) {
  if (!WettbewerbPtr || !DurchgangPtr) return;
  for (GruppeType& g : DurchgangPtr->GruppeRootPtr)
    for (WertungLinkType& l : g.ErgebWertgLinkRootPtr)
      if (l.WertungPtr) l.WertungPtr->ErgebnisPunkte = l.WertungPtr->Punkte;
}

void CalcWertungRefly(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  for (DurchgangType& d : WettbewerbPtr->DurchgangRootPtr)
    if (d.Nr <= WettbewerbPtr->AnzVorrunden) CalcReflyDurchgang(WettbewerbPtr, &d);
}

void CalcWertungReflyFlyOff(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  for (DurchgangType& d : WettbewerbPtr->DurchgangRootPtr)
    if (d.Nr > WettbewerbPtr->AnzVorrunden) CalcReflyDurchgang(WettbewerbPtr, &d);
}

void EinteilungFuerFlyOff(WettbewerbType*) {}

void CalcWertungFlyOff(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  for (DurchgangType& d : WettbewerbPtr->DurchgangRootPtr)
    if (d.Nr > WettbewerbPtr->AnzVorrunden) CalcWertungDurchgang(WettbewerbPtr, &d);
}

void CalcPunkteFlyOff(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  for (TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr) {
    t.PunkteEndrunde = 0;
    t.PunkteEndrundeJugend = 0;
  }
}

void CalcPlatzFlyOff(WettbewerbType*) {}

void CalcExportpunkte(WettbewerbType*) {}

void CalcWertungTeam(WettbewerbType*) {}

} // namespace TCalcWertungForm
