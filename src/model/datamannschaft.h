#pragma once

// Teams: numbered, named sets of up to 20 participants referenced by EdvNr.

#include <memory>

#include "foundation/l_str.h"
#include "model/teilnehmer.h"

namespace TDataMannschaftForm {

// Empties the list.
void Init(MannschaftListe& RootPtr);
void Done(MannschaftListe& RootPtr);

std::unique_ptr<MannschaftType> MannschaftNew();
// Every field to its default; the team keeps its place in its list.
void MannschaftClear(MannschaftType* MannschaftPtr);
// The first team listing this EdvNr; with FlagNewAndCreate a missing one is
// created empty at the front (the participant is not entered into it).
MannschaftType* GetPtr(MannschaftListe& RootPtr, int TeilnehmerEdvNr, bool FlagNewAndCreate);
MannschaftType* GetMannschaftdesTeilnehmers(const MannschaftListe& MannschaftRootPtr,
                                            int TeilnehmerEdvNr);
// Most occupied member slots of any team.
int GetMannschaftMax(const MannschaftListe& RootPtr);
// Teams with a non-blank name and an occupied first member slot.
int CountMannschaften(const MannschaftListe& RootPtr);
// A team from the value part of a team line of the competition file, put at
// the front of the list.
MannschaftType* DatenMannschaftParse(MannschaftListe& MannschaftRootPtr, const u16& MannschDatenStr,
                                     int FormatNr);

} // namespace TDataMannschaftForm
