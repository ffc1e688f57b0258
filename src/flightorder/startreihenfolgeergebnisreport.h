#pragma once

// The check behind the flight-order report: are all participants of every
// preliminary round in a group of the expected range?

#include <vector>

#include "foundation/l_str.h"

struct WettbewerbType;

namespace TStartreihenfolgeErgebnisReportForm {

// Recomputes DurchgangEingeteilt of every preliminary round: with group start
// every participant must be in a group 1..(number of groups), and the round
// must use groups more than one apart; without group start everybody must be
// in group 1. True when every preliminary round passes.
bool GetDurchgangStartreihenfolgeEingeteilt(WettbewerbType* Wettbewerb);
// The lowest and highest group seen in the round examined last.
int MinGruppeImDurchg();
int MaxGruppeImDurchg();

// Participants who fly in the group of the round.
int CountPilotsInGroup(const WettbewerbType* Wettbewerb, int DurchgangNr, int GruppeNr);
// Checks the competition's current assignment and appends what it finds to
// the lines. True when no preliminary round misses a participant.
bool CheckTeilnehmerInDurchgaengen(WettbewerbType* Wettbewerb, std::vector<u16>& Zeilen);

} // namespace TStartreihenfolgeErgebnisReportForm
