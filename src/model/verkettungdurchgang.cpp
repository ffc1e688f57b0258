/*
 * Creates, empties and drops the round records of a competition, and hands the making of groups to
 * an installed callback. The builder is state of the whole program, shared by every competition.
 */
#include "model/verkettungdurchgang.h"

#include "model/datadurchgang.h"
#include "model/wettbewerb.h"

namespace TVerkettungDurchgangForm {

namespace {
GruppenAufbauFn gruppenAufbau = nullptr;
bool uebernimmtGruppen = false;
} // namespace

void SetGruppenAufbau(GruppenAufbauFn Aufbau, bool UebernimmtGruppen) {
  gruppenAufbau = Aufbau;
  // Without a builder the flag is forced to false, so NeuVerkettungGruppen can call through the
  // pointer unchecked when the flag is set.
  uebernimmtGruppen = Aufbau && UebernimmtGruppen;
}
GruppenAufbauFn GetGruppenAufbau() {
  return gruppenAufbau;
}

void DeleteVerkettungDurchgang(WettbewerbType* WettbewerbPtr) {
  if (WettbewerbPtr) TDataDurchgangForm::Done(WettbewerbPtr->DurchgangRootPtr);
}

void NeuVerkettungDurchgang(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  // Collecting first asks for each round once, in ascending order, however many participants fly
  // in it.
  Feld<bool, 1, MAX_DURCHGAENGE> belegt;
  for (const TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr)
    for (int r = 1; r <= MAX_DURCHGAENGE; ++r)
      if (t.Gruppe[r] > 0) belegt[r] = true;
  for (int r = 1; r <= MAX_DURCHGAENGE; ++r)
    if (belegt[r]) TDataDurchgangForm::GetPtr(WettbewerbPtr->DurchgangRootPtr, r, true);
}

void NeuVerkettungGruppen(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  if (uebernimmtGruppen) {
    gruppenAufbau(WettbewerbPtr);
    return;
  }
  for (DurchgangType& d : WettbewerbPtr->DurchgangRootPtr)
    d.GruppeRootPtr.clear();
  if (gruppenAufbau) gruppenAufbau(WettbewerbPtr);
}

} // namespace TVerkettungDurchgangForm
