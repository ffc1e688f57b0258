#pragma once

// The six commands that add or remove a round of a kind, the choice of the
// round to remove and a removal left waiting for the user's confirmation.

struct WettbewerbType;

namespace TDurchgangHinzufuegenEntfernenForm {

// Each adds one round at the end of its kind; true when it did.
bool VorrundeHinzufuegen(WettbewerbType* WettbewerbPtr);
bool SenFlyOffHinzufuegen(WettbewerbType* WettbewerbPtr);
bool JugFlyOffHinzufuegen(WettbewerbType* WettbewerbPtr);
// Each removes one round of its kind; true when it did. False also when the
// removal waits for the confirmation of the progress warning.
bool VorrundeEntfernen(WettbewerbType* WettbewerbPtr);
bool SenFlyOffEntfernen(WettbewerbType* WettbewerbPtr);
bool JugFlyOffEntfernen(WettbewerbType* WettbewerbPtr);

// Removes a round of kind DurchgangKlasse (VORRUNDE, SENFLYOFF, JUGFLYOFF):
// the highest one not flown yet; when all are flown the highest one, after
// the progress warning when that is due. True when a round was removed.
bool DurchgangEntfernen(WettbewerbType* WettbewerbPtr, int DurchgangKlasse);
// Removes the round waiting for confirmation; false when none waits or the
// rounds were renumbered since it was chosen.
bool ExecPipedAction(WettbewerbType* WettbewerbPtr);
// The number of the round waiting for confirmation, 0 for none.
int GetEntferneDurchgangNr();
// Forgets a waiting removal (the competition is about to be released).
void VerwerfePipedAction();

// Recomputes the flown flag of every round record from the raw points of
// its groups' score records; answers the flag of round DurchgangNr, or of the
// last round record when DurchgangNr <= 0; false without round records.
bool DurchgangGeflogen(WettbewerbType* WettbewerbPtr, int DurchgangNr);

} // namespace TDurchgangHinzufuegenEntfernenForm
