#pragma once

// Score records: one per participant, round and refly order, all owned by the
// competition's WertungRootPtr.

#include <memory>

#include "model/durchgang.h"

struct WettbewerbType;

namespace TDataWertungForm {

void Init(WertungListe& RootPtr);
void Done(WertungListe& RootPtr);
std::unique_ptr<WertungType> WertungNew();
// Every field to its default; the record keeps its place in its list.
void WertungClear(WertungType* WertungPtr);
// Takes the record out of the list and releases it; nothing when it is not in
// the list. Score links to it are left alone: use WertungEntfernen while a
// competition's groups may point at it.
void WertungDelete(WertungListe& RootPtr, WertungType* WertungPtr);
// Removes every score link of the competition's groups that points at the
// record, then releases it from WertungRootPtr.
void WertungEntfernen(WettbewerbType* WettbewerbPtr, WertungType* WertungPtr);
// Copies every field of Wertung2Ptr into Wertung1Ptr; the destination keeps
// its place in its list.
void WertungCopy(WertungType* Wertung1Ptr, const WertungType* Wertung2Ptr);
// The first record of this participant and round with this refly order (-1:
// any refly order). With FlagNewAndCreate a missing one is created at the
// front with the refly order raised to 0 when negative.
WertungType* GetPtr(WertungListe& RootPtr, int DurchgangNr, int TeilnehmerEdvNr, int ReflyOrder,
                    bool FlagNewAndCreate);

} // namespace TDataWertungForm
