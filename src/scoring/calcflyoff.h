#pragma once

// The steps of the scoring pass that follow the preliminary places: classic
// refly merge, fly-off qualification, fly-off points and places, export points
// and the ranking of teams.

#include <vector>

#include "foundation/l_str.h"

struct WettbewerbType;
struct DurchgangType;
struct TeilnehmerType;

namespace TCalcWertungForm {

// Result points (ErgebnisPunkte) of every score record of one round: its own
// points, merged with the flight in a classic refly group where there is one.
// The pilot granted the refly keeps the refly result, better or worse; a pilot
// who filled a place in the refly group keeps the better of his two flights.
// Both records of a pair get the same result. A refly pilot without a regular
// record in the round gets an empty one.
void CalcReflyDurchgang(WettbewerbType* WettbewerbPtr, DurchgangType* DurchgangPtr);
// CalcReflyDurchgang for every preliminary round.
void CalcWertungRefly(WettbewerbType* WettbewerbPtr);
// CalcReflyDurchgang for every round after the preliminary rounds.
void CalcWertungReflyFlyOff(WettbewerbType* WettbewerbPtr);

// Puts the finalists into group 1 of every fly-off round, start slot = place
// (open class: preliminary place up to AnzTeilnInEndRunde, a slot set by hand
// stays; youth: youth place up to AnzJugInEndRunde). Everybody else leaves the
// fly-off round; what was entered for him there stays and counts again when
// he qualifies again. The pass rebuilds the groups afterwards only when this
// changed some group or start slot. Returns, in list order, the participants
// who left a fly-off round in which something was entered for them: each
// such move is reported once, when it happens.
std::vector<TeilnehmerType*> EinteilungFuerFlyOff(WettbewerbType* WettbewerbPtr);
// The warning about pilots who left the fly-off with entries, naming them;
// empty for nobody.
u16 FlyOffVerlassenText(const std::vector<TeilnehmerType*>& Ausgeschieden);
// Shows that warning through the platform's messages when anybody left.
void WarnungFlyOffVerlassen(const std::vector<TeilnehmerType*>& Ausgeschieden);
// Raw and normalised points of every round after the preliminary rounds.
void CalcWertungFlyOff(WettbewerbType* WettbewerbPtr);
// PunkteEndrunde and PunkteEndrundeJugend: the sums of the result points of
// the open and of the youth fly-off rounds.
void CalcPunkteFlyOff(WettbewerbType* WettbewerbPtr);
// PlatzNrFlyOff and PlatzNrFlyOffJugend of the finalists: fly-off points
// first, the preliminary total breaks ties; 0 for everybody else.
void CalcPlatzFlyOff(WettbewerbType* WettbewerbPtr);
// Both kinds of export points (ExportPunkte) of every participant with a name.
void CalcExportpunkte(WettbewerbType* WettbewerbPtr);
// The ranking of teams by the mode in TeamwertungStatus (TEAMWERTUNG_...),
// after the export points once more. Fills the place and points of every team
// and the team fields of its members; mode 0 clears them all.
void CalcWertungTeam(WettbewerbType* WettbewerbPtr);

} // namespace TCalcWertungForm
