#pragma once

// Creating and dropping the round index of a competition.

struct WettbewerbType;

namespace TVerkettungDurchgangForm {

// Builds the groups and their link lists of a competition whose rounds exist.
// The ordering module installs it at program start; the model cannot call
// upwards. A builder installed with UebernimmtGruppen finds the old groups
// still in the rounds and replaces them itself, so that it can reuse their
// nodes; any other builder sees rounds without groups.
using GruppenAufbauFn = void (*)(WettbewerbType*);
void SetGruppenAufbau(GruppenAufbauFn Aufbau, bool UebernimmtGruppen = false);
GruppenAufbauFn GetGruppenAufbau();

// Releases every round of the competition with its groups and links.
void DeleteVerkettungDurchgang(WettbewerbType* WettbewerbPtr);
// Makes sure a round record exists for every round 1..30 in which some
// participant record has a group above 0; existing rounds stay.
void NeuVerkettungDurchgang(WettbewerbType* WettbewerbPtr);
// Replaces every group of every round (the rounds stay) by the groups and link
// lists the installed builder makes; without a builder the rounds are left
// without groups.
void NeuVerkettungGruppen(WettbewerbType* WettbewerbPtr);

} // namespace TVerkettungDurchgangForm
