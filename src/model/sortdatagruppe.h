#pragma once

// Ascending, stable order of the groups of a round by GruppeNr.

#include <memory>

#include "model/durchgang.h"

namespace TSortDataGruppeForm {

// Puts the group behind the last group whose number is not above its own;
// at the front when the list is empty or its head has a higher number.
GruppeType* SortEin(GruppeListe& RootPtr, std::unique_ptr<GruppeType> Node);
// Stable ascending order by GruppeNr.
void SortGruppeNr(GruppeListe& RootPtr);

} // namespace TSortDataGruppeForm
