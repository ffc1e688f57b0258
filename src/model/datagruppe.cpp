/*
 * Manages the groups of a list that owns them, where GruppeNr and ReflyOrder together identify a
 * group.
 */
#include "model/datagruppe.h"

#include <algorithm>

namespace TDataGruppeForm {

void Init(GruppeListe& RootPtr) {
  RootPtr.clear();
}
void Done(GruppeListe& RootPtr) {
  RootPtr.clear();
}

std::unique_ptr<GruppeType> GruppeNew() {
  return std::make_unique<GruppeType>();
}

void GruppeClear(GruppeType* GruppePtr) {
  if (!GruppePtr) return;
  *GruppePtr = GruppeType{};
  // The assignment above leaves the link lists alone, so each is released here; otherwise the
  // emptied group would keep its old links.
  GruppePtr->StartWertgLinkRootPtr.clear();
  GruppePtr->StartTeilnLinkRootPtr.clear();
  GruppePtr->ErgebWertgLinkRootPtr.clear();
  GruppePtr->ErgebTeilnLinkRootPtr.clear();
}

void GruppeDelete(GruppeListe& RootPtr, GruppeType* GruppePtr) {
  RootPtr.erase(GruppePtr);
}

void GruppeCopy(GruppeType* Dest, const GruppeType* Source) {
  if (Dest && Source) *Dest = *Source;
}

GruppeType* GetPtr(GruppeListe& RootPtr, int GruppeNr, int ReflyOrder, bool FlagNewAndCreate) {
  // Both numbers must match: group 2 with ReflyOrder 0 and group 2 with ReflyOrder 1 are separate
  // records.
  for (GruppeType& g : RootPtr)
    if (g.GruppeNr == GruppeNr && g.ReflyOrder == ReflyOrder) return &g;
  if (!FlagNewAndCreate) return nullptr;
  auto neu = GruppeNew();
  neu->GruppeNr = GruppeNr;
  neu->ReflyOrder = ReflyOrder;
  return RootPtr.push_front(std::move(neu));
}

int GetMaxGruppeNr(const GruppeListe& RootPtr) {
  int m = 0;
  // Groups of every ReflyOrder count, and the whole list is read because GetPtr adds at the front,
  // unsorted.
  for (const GruppeType& g : RootPtr)
    m = std::max(m, g.GruppeNr);
  return m;
}

} // namespace TDataGruppeForm
