#pragma once

// Progress status, warning level and the modified flag of a competition.

struct WettbewerbType;

namespace TWettbewerbStatusForm {

void InitWettbewerbsStatus(WettbewerbType* WettbewerbPtr);
// Raises Status to NewStatus when that is higher (it never falls); a raise
// outside loading (LoadCase false) marks the competition modified. Returns the
// resulting status, 0 without a competition.
int SetWettbewerbsStatus(WettbewerbType* WettbewerbPtr, int NewStatus, bool LoadCase);
int GetWettbewerbsStatus(WettbewerbType* WettbewerbPtr);
// Derives the status from the data while it is still below 10 (when the main
// window takes up a competition); returns it, 0 without a competition.
int CheckWettbewerbsStatus(WettbewerbType* WettbewerbPtr);
void SetWettbewerbsWarnstufe(WettbewerbType* WettbewerbPtr, int Warnstufe);
int GetWettbewerbsWarnstufe(const WettbewerbType* WettbewerbPtr);
// Marks unsaved changes and a pending recalculation; every change made through
// the user interface ends here.
void SetWettbewerbModified(WettbewerbType* WettbewerbPtr);

} // namespace TWettbewerbStatusForm

using TWettbewerbStatusForm::SetWettbewerbModified;
