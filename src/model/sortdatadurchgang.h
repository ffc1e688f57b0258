#pragma once

// Ascending, stable order of the rounds by Nr, each with its groups in order.

#include <memory>

#include "model/durchgang.h"

namespace TSortDataDurchgangForm {

// Puts the round behind the last round whose number is not above its own; at
// the front when the list is empty or its head has a higher number.
DurchgangType* SortEin(DurchgangListe& RootPtr, std::unique_ptr<DurchgangType> Node);
// Stable ascending order by Nr; the groups of every round by GruppeNr.
void SortDurchgangNr(DurchgangListe& RootPtr);

} // namespace TSortDataDurchgangForm
