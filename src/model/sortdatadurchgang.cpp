/*
 * Keeps lists ascending by Nr, either inserting one node or sorting everything, nested groups
 * included.
 */
#include "model/sortdatadurchgang.h"

#include "model/sortdatagruppe.h"

namespace TSortDataDurchgangForm {

DurchgangType* SortEin(DurchgangListe& RootPtr, std::unique_ptr<DurchgangType> Node) {
  if (!Node) return nullptr;
  DurchgangType* davor = nullptr;
  // davor stays null for an empty list or a new lowest Nr; in 1, 3, 3, 5 a new 3 follows the last
  // 3.
  if (RootPtr.get() && Node->Nr >= RootPtr.get()->Nr)
    for (DurchgangType& d : RootPtr)
      if (d.Nr <= Node->Nr) davor = &d;
  return RootPtr.insert_after(davor, std::move(Node));
}

void SortDurchgangNr(DurchgangListe& RootPtr) {
  // Stable, so entries with equal Nr keep their order.
  RootPtr.stable_sort([](const DurchgangType& a, const DurchgangType& b) { return a.Nr < b.Nr; });
  for (DurchgangType& d : RootPtr)
    TSortDataGruppeForm::SortGruppeNr(d.GruppeRootPtr);
}

} // namespace TSortDataDurchgangForm
