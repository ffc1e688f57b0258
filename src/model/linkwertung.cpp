/*
 * Manages lists of links to score records that are owned elsewhere, leaving ownership and chaining
 * to the list class.
 */
#include "model/linkwertung.h"

namespace TLinkWertungForm {

void Init(WertungLinkListe& RootPtr) {
  RootPtr.clear();
}
void Done(WertungLinkListe& RootPtr) {
  RootPtr.clear();
}

std::unique_ptr<WertungLinkType> WertungLinkNew() {
  return std::make_unique<WertungLinkType>();
}

void WertungLinkClear(WertungLinkType* WertungLinkPtr) {
  if (WertungLinkPtr) *WertungLinkPtr = WertungLinkType{};
}

void WertungLinkDelete(WertungLinkListe& RootPtr, WertungLinkType* WertungLinkPtr) {
  RootPtr.erase(WertungLinkPtr);
}

void WertungLinkCopy(WertungLinkType* Dest, const WertungLinkType* Source) {
  // Assignment leaves Dest's next member alone, so the chain behind it survives.
  if (Dest && Source) *Dest = *Source;
}

WertungLinkType* GetPtr(WertungLinkListe& RootPtr, int TeilnehmerEdvNr, bool FlagNewAndCreate) {
  // The null test guards the dereference and makes an empty link match any number: one created at
  // the front for 7 is also returned for 9 until its WertungPtr is set.
  for (WertungLinkType& l : RootPtr)
    if (!l.WertungPtr || l.WertungPtr->EdvNr == TeilnehmerEdvNr) return &l;
  if (!FlagNewAndCreate) return nullptr;
  auto neu = WertungLinkNew();
  neu->EdvNr = TeilnehmerEdvNr;
  return RootPtr.push_front(std::move(neu));
}

} // namespace TLinkWertungForm
