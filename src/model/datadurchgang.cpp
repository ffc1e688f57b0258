/*
 * Creates, finds, empties and removes the rounds of a list that owns them, with the round number
 * as the key for lookups.
 */
#include "model/datadurchgang.h"

#include <algorithm>

namespace TDataDurchgangForm {

void Init(DurchgangListe& RootPtr) {
  RootPtr.clear();
}
void Done(DurchgangListe& RootPtr) {
  RootPtr.clear();
}

std::unique_ptr<DurchgangType> DurchgangNew() {
  return std::make_unique<DurchgangType>();
}

void DurchgangClear(DurchgangType* DurchgangPtr) {
  if (!DurchgangPtr) return;
  *DurchgangPtr = DurchgangType{};
  // Assigning a default round does not touch the groups, which DurchgangCopy relies on too, so
  // they are released separately.
  DurchgangPtr->GruppeRootPtr.clear();
}

void DurchgangDelete(DurchgangListe& RootPtr, DurchgangType* DurchgangPtr) {
  RootPtr.erase(DurchgangPtr);
}

void DurchgangCopy(DurchgangType* Dest, const DurchgangType* Source) {
  if (Dest && Source) *Dest = *Source;
}

DurchgangType* GetPtr(DurchgangListe& RootPtr, int DurchgangNr, bool FlagNewAndCreate) {
  for (DurchgangType& d : RootPtr)
    if (d.Nr == DurchgangNr) return &d;
  if (!FlagNewAndCreate) return nullptr;
  auto neu = DurchgangNew();
  neu->Nr = DurchgangNr;
  // Rounds 1, 2, 3 requested in turn from an empty list stand as 3, 2, 1; list order is not number
  // order.
  return RootPtr.push_front(std::move(neu));
}

DurchgangType* GetDurchgangPtr(DurchgangListe& DurchgangRootPtr, int DurchgangNr) {
  // Asking creates the round; to test whether one exists, call GetPtr with false.
  return GetPtr(DurchgangRootPtr, DurchgangNr, true);
}

int GetMaxDurchgangNr(const DurchgangListe& RootPtr) {
  int m = 0;
  for (const DurchgangType& d : RootPtr)
    m = std::max(m, d.Nr);
  return m;
}

} // namespace TDataDurchgangForm
