#pragma once

// Score links: nodes of a group's lists that point at score records without
// owning them.

#include <memory>

#include "model/durchgang.h"

namespace TLinkWertungForm {

void Init(WertungLinkListe& RootPtr);
// Releases the links, never the score records.
void Done(WertungLinkListe& RootPtr);
std::unique_ptr<WertungLinkType> WertungLinkNew();
// Every field to its default; the link keeps its place in its list.
void WertungLinkClear(WertungLinkType* WertungLinkPtr);
void WertungLinkDelete(WertungLinkListe& RootPtr, WertungLinkType* WertungLinkPtr);
// Copies every field; the destination keeps its place in its list.
void WertungLinkCopy(WertungLinkType* Dest, const WertungLinkType* Source);
// Walks the list and returns the first link whose score record belongs to
// this participant or, met before that, the first link without a score
// record. With FlagNewAndCreate a new link (EdvNr set, no score record) is put
// at the front when the walk finds neither.
WertungLinkType* GetPtr(WertungLinkListe& RootPtr, int TeilnehmerEdvNr, bool FlagNewAndCreate);

} // namespace TLinkWertungForm
