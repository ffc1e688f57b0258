/*
 * Manages lists of participant links by leaving ownership and chaining to the list class, so
 * freeing a link never frees its participant.
 */
#include "model/linkteilnehmer.h"

namespace TLinkTeilnehmerForm {

void Init(TeilnehmerLinkListe& RootPtr) {
  RootPtr.clear();
}
void Done(TeilnehmerLinkListe& RootPtr) {
  RootPtr.clear();
}

std::unique_ptr<TeilnehmerLinkType> TeilnehmerNew() {
  return std::make_unique<TeilnehmerLinkType>();
}

std::unique_ptr<TeilnehmerLinkType> TeilnehmerHaengAus(TeilnehmerLinkListe& RootPtr,
                                                       TeilnehmerLinkType* TeilnehmerLinkPtr) {
  return RootPtr.unlink(TeilnehmerLinkPtr);
}

void TeilnehmerDelete(TeilnehmerLinkListe& RootPtr, TeilnehmerLinkType* TeilnehmerLinkPtr) {
  // A null link, or one that is not in this list, leaves the list unchanged.
  RootPtr.erase(TeilnehmerLinkPtr);
}

void TeilnehmerClear(TeilnehmerLinkType* TeilnehmerLinkPtr) {
  // The link's next member ignores assignment, so overwriting the whole record does not cut off
  // the links behind it.
  if (TeilnehmerLinkPtr) *TeilnehmerLinkPtr = TeilnehmerLinkType{};
}

void TeilnehmerCopy(TeilnehmerLinkType* TeilnehmerLinkDestPtr,
                    const TeilnehmerLinkType* TeilnehmerLinkSourcePtr) {
  if (TeilnehmerLinkDestPtr && TeilnehmerLinkSourcePtr)
    *TeilnehmerLinkDestPtr = *TeilnehmerLinkSourcePtr;
}

TeilnehmerLinkType* GetPtr(TeilnehmerLinkListe& RootPtr, int TeilnehmerEdvNr,
                           bool FlagNewAndCreate) {
  for (TeilnehmerLinkType& l : RootPtr)
    if (l.TeilnehmerPtr && l.TeilnehmerPtr->EdvNr == TeilnehmerEdvNr) return &l;
  if (!FlagNewAndCreate) return nullptr;
  // The new link has no TeilnehmerPtr, so the search above skips it: asking for 7 twice before the
  // participant is set creates two links.
  auto neu = TeilnehmerNew();
  neu->EdvNr = TeilnehmerEdvNr;
  return RootPtr.push_front(std::move(neu));
}

} // namespace TLinkTeilnehmerForm
