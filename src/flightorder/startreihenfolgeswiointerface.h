#pragma once

// The exchange between a competition and the flight-order working model:
// reading the current assignment before a run, the rounds a run assigns, and
// writing the chosen assignment back.

#include <cstdint>
#include <functional>

#include "flightorder/startreihenfolgemodell.h"
#include "model/liste.h"
#include "model/teilnehmer.h"

struct WettbewerbType;

namespace TStartreihenfolgeSwIoInterfaceForm {

// Builds the stored model from the competition's assigned rounds, then hands
// over to the options (the dialog in the program, the options of a command
// elsewhere). Nothing else happens until a run is started.
void ReadRelevantWettDatenAtStartOfPilotSort(WettbewerbType* Wettbewerb,
                                             const std::function<void()>& OptionenZeigen = {});

// Bit i-1 of the mask selects round i (1..30); only preliminary rounds count.
void InitWelchenDurchgangSort(std::int64_t DurchgangInfo);
bool DiesenDurchgangSortieren(int DurchgangNr);
bool AlleDurchgaengeSortieren();
bool AlleDurchgaengeAusserRefDurchgSortieren();
// Whether any round is selected at all.
bool IrgendeinDurchgangSortieren();

// Writes the rounds of the model that are selected into the participants'
// groups and start slots. A run with no round selected changes nothing.
void WriteRelevantWettDatenAfterPilotSort(const SortDrchgListe& Modell, bool GruppenStart);
// Deletes the classic refly groups of the given rounds with their score
// records.
void DeleteClassicalRefly(WettbewerbType* Wettbewerb, const Feld<bool, 1, MAX_DURCHGAENGE>& Runden);

WettbewerbType* GetAktWettPtr();
const SortDrchgListe& GetSortRootPtr();
void RemoveSortRootToRepresentAviscorDataPtrFromHeap();
// The competition is about to be released: forget it and the stored model.
void WettbewerbFreigeben(const WettbewerbType* Wettbewerb);

// The rounds the last write-back assigned, for naming the change:
// "Durchgang 3", "Durchgänge 2–6", "Durchgänge 1, 3–4"; empty when none.
u16 GeschriebeneDurchgaengeText(const WettbewerbType* Wettbewerb);

// What follows a write-back: the program recalculates and redraws. Without
// an installed function the competition is recalculated here.
void SetNachRueckschreiben(std::function<void(WettbewerbType*)> Aktion);

} // namespace TStartreihenfolgeSwIoInterfaceForm
