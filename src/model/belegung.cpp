/*
 * Counts how many pilots or members use a channel, team or club, in one shared list whose nodes
 * hold plain addresses of the counted records. The New functions look the record up and pass its
 * address to Zaehle. Those records must outlive the list's use.
 */
#include "model/belegung.h"

#include <memory>

#include "model/wettbewerb.h"

namespace {

// The module's one list; only the functions below touch it.
BelegungListe& Modulliste() {
  static BelegungListe liste;
  return liste;
}

// Counts one more use of the node whose Feld member points at Ziel.
template <class Ziel> void Zaehle(Ziel* BelegungType::*Feld, Ziel* Wert) {
  // Wert must not be null: nodes that count another kind leave this member at its default and
  // could match.
  for (BelegungType& b : Modulliste())
    if (b.*Feld == Wert) {
      ++b.Anzahl;
      return;
    }
  auto neu = std::make_unique<BelegungType>();
  neu.get()->*Feld = Wert;
  neu->Anzahl = 1;
  Modulliste().push_front(std::move(neu));
}

} // namespace

void BelegungInit() {
  Modulliste().clear();
}

void BelegungDone() {
  Modulliste().clear();
}

BelegungType* BelegungGetRoot() {
  return Modulliste().get();
}

void BelegungSort() {
  Modulliste().stable_sort(
      [](const BelegungType& a, const BelegungType& b) { return a.Anzahl > b.Anzahl; });
}

void BelegungKanalNew(WettbewerbType* WettbewerbPtr, const u16& KanalStr) {
  if (!WettbewerbPtr) return;
  // InitKanalListe makes one node per 2.4 GHz pilot; stopping at the first match gathers them all
  // in one counter.
  for (KanalListeType& k : WettbewerbPtr->KanalRootPtr)
    if (k.Kanal == KanalStr) return Zaehle(&BelegungType::KanalPtr, &k);
}

void BelegungMannschaftNew(MannschaftType* MannschaftPtr) {
  if (MannschaftPtr) Zaehle(&BelegungType::MannschaftPtr, MannschaftPtr);
}

void BelegungVereinNew(WettbewerbType* WettbewerbPtr, const u16& VereinStr) {
  if (!WettbewerbPtr) return;
  for (VereinsListeType& v : WettbewerbPtr->VereinRootPtr)
    if (v.Verein == VereinStr) return Zaehle(&BelegungType::VereinPtr, &v);
}
