#pragma once

// Occupancy counters of the older flight order: how many pilots use each
// channel, each club and each team, so that the most crowded are placed first.
// One list for the whole program, alive between BelegungInit and BelegungDone.

#include "foundation/l_str.h"
#include "model/kanaltypen.h"

struct WettbewerbType;

// Starts an empty list (whatever an unfinished run left behind is released).
void BelegungInit();
void BelegungDone();
BelegungType* BelegungGetRoot();
// Highest count first; equal counts keep their order.
void BelegungSort();
// One more pilot on this channel; nothing for a channel the competition's
// usage list does not know.
void BelegungKanalNew(WettbewerbType* WettbewerbPtr, const u16& KanalStr);
// One more member of the team; nothing for no team.
void BelegungMannschaftNew(MannschaftType* MannschaftPtr);
// One more pilot of the club; nothing for a club the competition's club list
// does not know.
void BelegungVereinNew(WettbewerbType* WettbewerbPtr, const u16& VereinStr);
