#pragma once

// Round records. A round owns its groups.

#include <memory>

#include "model/durchgang.h"

namespace TDataDurchgangForm {

void Init(DurchgangListe& RootPtr);
// Releases every round with its groups and their links.
void Done(DurchgangListe& RootPtr);
std::unique_ptr<DurchgangType> DurchgangNew();
// Every field to its default and the groups released; the round keeps its
// place in its list.
void DurchgangClear(DurchgangType* DurchgangPtr);
// Takes the round out of the list and releases it with its groups.
void DurchgangDelete(DurchgangListe& RootPtr, DurchgangType* DurchgangPtr);
// Copies Nr and the two flags; the groups stay with their owner.
void DurchgangCopy(DurchgangType* Dest, const DurchgangType* Source);
// The first round with this number; with FlagNewAndCreate a missing one is
// created at the front.
DurchgangType* GetPtr(DurchgangListe& RootPtr, int DurchgangNr, bool FlagNewAndCreate);
DurchgangType* GetDurchgangPtr(DurchgangListe& DurchgangRootPtr, int DurchgangNr);
// Highest round number that is 0 or more; 0 for none.
int GetMaxDurchgangNr(const DurchgangListe& RootPtr);

} // namespace TDataDurchgangForm
