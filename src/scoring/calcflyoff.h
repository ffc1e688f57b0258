#pragma once

// The steps of the scoring pass that follow the preliminary places: classic
// refly merge, fly-off qualification, fly-off points and places, export points
// and the team step.
//
// For now each step does only what a competition without classic refly groups
// and without a fly-off needs, so that the preliminary results come out
// complete; the fly-off work replaces these bodies.

struct WettbewerbType;
struct DurchgangType;

namespace TCalcWertungForm {

// Result points (ErgebnisPunkte) of every score record of one round. For now:
// the record's own points; merging the classic refly groups comes with the
// fly-off work.
void CalcReflyDurchgang(WettbewerbType* WettbewerbPtr, DurchgangType* DurchgangPtr);
// CalcReflyDurchgang for every preliminary round.
void CalcWertungRefly(WettbewerbType* WettbewerbPtr);
// CalcReflyDurchgang for every round after the preliminary rounds.
void CalcWertungReflyFlyOff(WettbewerbType* WettbewerbPtr);

// Assigns the finalists to the fly-off rounds. The pass rebuilds the groups
// afterwards only when this changed some participant's group or start slot.
// For now: leaves every assignment as it is.
void EinteilungFuerFlyOff(WettbewerbType* WettbewerbPtr);
// Raw and normalised points of every round after the preliminary rounds.
void CalcWertungFlyOff(WettbewerbType* WettbewerbPtr);
// Fly-off totals. For now: none (PunkteEndrunde and PunkteEndrundeJugend 0).
void CalcPunkteFlyOff(WettbewerbType* WettbewerbPtr);
// Fly-off places. For now: the copies of the preliminary places stay.
void CalcPlatzFlyOff(WettbewerbType* WettbewerbPtr);
// Export points for overall rankings. For now: left as they are.
void CalcExportpunkte(WettbewerbType* WettbewerbPtr);
// Team step of the recalculation. For now: nothing.
void CalcWertungTeam(WettbewerbType* WettbewerbPtr);

} // namespace TCalcWertungForm
