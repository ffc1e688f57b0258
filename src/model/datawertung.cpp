/*
 * Finds, creates, copies and removes score records in a list that owns them. GetPtr is the lookup
 * and can also add a missing record. WertungEntfernen clears the groups' links before it releases
 * a record, while WertungDelete works on the list alone.
 */
#include "model/datawertung.h"

#include "model/wettbewerb.h"

namespace TDataWertungForm {

void Init(WertungListe& RootPtr) {
  RootPtr.clear();
}
void Done(WertungListe& RootPtr) {
  RootPtr.clear();
}

std::unique_ptr<WertungType> WertungNew() {
  return std::make_unique<WertungType>();
}

void WertungClear(WertungType* WertungPtr) {
  if (WertungPtr) *WertungPtr = WertungType{};
}

void WertungDelete(WertungListe& RootPtr, WertungType* WertungPtr) {
  RootPtr.erase(WertungPtr);
}

void WertungEntfernen(WettbewerbType* WettbewerbPtr, WertungType* WertungPtr) {
  if (!WettbewerbPtr || !WertungPtr) return;
  auto zeigtDrauf = [WertungPtr](const WertungLinkType& l) { return l.WertungPtr == WertungPtr; };
  for (DurchgangType& d : WettbewerbPtr->DurchgangRootPtr)
    for (GruppeType& g : d.GruppeRootPtr) {
      // The links are raw pointers, so both lists of each group must be purged before the erase
      // below frees the record, or they would dangle.
      g.StartWertgLinkRootPtr.erase_if(zeigtDrauf);
      g.ErgebWertgLinkRootPtr.erase_if(zeigtDrauf);
    }
  WettbewerbPtr->WertungRootPtr.erase(WertungPtr);
}

void WertungCopy(WertungType* Wertung1Ptr, const WertungType* Wertung2Ptr) {
  if (Wertung1Ptr && Wertung2Ptr) *Wertung1Ptr = *Wertung2Ptr;
}

WertungType* GetPtr(WertungListe& RootPtr, int DurchgangNr, int TeilnehmerEdvNr, int ReflyOrder,
                    bool FlagNewAndCreate) {
  // The index key holds only participant and round, so the loop compares the refly order itself.
  // If only order 0 exists and 2 is asked for, the loop finds nothing and control reaches the
  // creation step.
  if (const auto* kandidaten = RootPtr.index().Suche(
          RootPtr.get(), WertungSchluessel::Schluessel(TeilnehmerEdvNr, DurchgangNr))) {
    for (WertungType* w : *kandidaten)
      if (ReflyOrder == -1 || w->ReflyOrder == ReflyOrder) return w;
  }
  if (!FlagNewAndCreate) return nullptr;
  auto neu = WertungNew();
  // The key fields are set before the list takes ownership, so the record never sits there under
  // the default participant number -1.
  neu->EdvNr = TeilnehmerEdvNr;
  neu->DurchgangNr = DurchgangNr;
  neu->ReflyOrder = ReflyOrder < 0 ? 0 : ReflyOrder;
  return RootPtr.push_front(std::move(neu));
}

} // namespace TDataWertungForm
