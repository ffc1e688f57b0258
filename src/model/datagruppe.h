#pragma once

// Groups of a round (and refly groups). A group owns its four link lists.

#include <memory>

#include "model/durchgang.h"

namespace TDataGruppeForm {

void Init(GruppeListe& RootPtr);
// Releases every group with its link lists (never the records they point at).
void Done(GruppeListe& RootPtr);
std::unique_ptr<GruppeType> GruppeNew();
// Every field to its default and the four link lists released; the group
// keeps its place in its list.
void GruppeClear(GruppeType* GruppePtr);
// Takes the group out of the list and releases it with its link lists.
void GruppeDelete(GruppeListe& RootPtr, GruppeType* GruppePtr);
// Copies the numbers and MaxRohPunkte; the link lists stay with their owner.
void GruppeCopy(GruppeType* Dest, const GruppeType* Source);
// The first group with this GruppeNr and ReflyOrder; with FlagNewAndCreate a
// missing one is created at the front.
GruppeType* GetPtr(GruppeListe& RootPtr, int GruppeNr, int ReflyOrder, bool FlagNewAndCreate);
// Highest GruppeNr that is 0 or more; 0 for none.
int GetMaxGruppeNr(const GruppeListe& RootPtr);

} // namespace TDataGruppeForm
