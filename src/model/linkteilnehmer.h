#pragma once

// Participant links: nodes that place a participant into an ordered list
// without owning him.

#include <memory>

#include "model/teilnehmer.h"

namespace TLinkTeilnehmerForm {

void Init(TeilnehmerLinkListe& RootPtr);
// Releases the links, never the participants.
void Done(TeilnehmerLinkListe& RootPtr);

std::unique_ptr<TeilnehmerLinkType> TeilnehmerNew();
// Takes the link out of the list and hands it to the caller; empty when it is
// not in the list.
std::unique_ptr<TeilnehmerLinkType> TeilnehmerHaengAus(TeilnehmerLinkListe& RootPtr,
                                                       TeilnehmerLinkType* TeilnehmerLinkPtr);
void TeilnehmerDelete(TeilnehmerLinkListe& RootPtr, TeilnehmerLinkType* TeilnehmerLinkPtr);
// No participant, every number -1, not a refly slot; the link keeps its place.
void TeilnehmerClear(TeilnehmerLinkType* TeilnehmerLinkPtr);
// Copies every field; the destination keeps its place in its list.
void TeilnehmerCopy(TeilnehmerLinkType* TeilnehmerLinkDestPtr,
                    const TeilnehmerLinkType* TeilnehmerLinkSourcePtr);
// The first link whose participant has this EdvNr (the participant's own
// number counts, not the link's copy); with FlagNewAndCreate a missing one is
// created at the front with EdvNr set and no participant yet.
TeilnehmerLinkType* GetPtr(TeilnehmerLinkListe& RootPtr, int TeilnehmerEdvNr,
                           bool FlagNewAndCreate);

} // namespace TLinkTeilnehmerForm
