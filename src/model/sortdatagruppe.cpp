/*
 * Keeps the groups of a round ascending by GruppeNr, either by inserting one group into an already
 * sorted list or by stably sorting the whole list.
 */
#include "model/sortdatagruppe.h"

namespace TSortDataGruppeForm {

GruppeType* SortEin(GruppeListe& RootPtr, std::unique_ptr<GruppeType> Node) {
  if (!Node) return nullptr;
  GruppeType* davor = nullptr;
  if (RootPtr.get() && Node->GruppeNr >= RootPtr.get()->GruppeNr)
    for (GruppeType& g : RootPtr)
      if (g.GruppeNr <= Node->GruppeNr) davor = &g;
  return RootPtr.insert_after(davor, std::move(Node));
}

void SortGruppeNr(GruppeListe& RootPtr) {
  RootPtr.stable_sort(
      [](const GruppeType& a, const GruppeType& b) { return a.GruppeNr < b.GruppeNr; });
}

} // namespace TSortDataGruppeForm
