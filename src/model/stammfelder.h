#pragma once

// The fields of a participant record that describe the pilot rather than his
// part in one competition: names, club, channels, origin, youth, dates,
// helpers, models and association. The pilot register keeps these, and a
// pilot taken over from another competition brings them along.

#include "model/teilnehmer.h"

// Copies those fields of Source into Dest; numbering, groups, slots, points
// and places stay.
void StammdatenKopieren(TeilnehmerType* DestPtr, const TeilnehmerType* SourcePtr);
// Those fields are equal.
bool StammdatenGleich(const TeilnehmerType& a, const TeilnehmerType& b);
