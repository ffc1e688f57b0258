#pragma once

// Creating and dropping the round index of a competition.

struct WettbewerbType;

namespace TVerkettungDurchgangForm {

// Builds the groups and their link lists of a competition whose rounds exist
// but hold no groups. The ordering module installs it at program start; the
// model cannot call upwards.
using GruppenAufbauFn = void (*)(WettbewerbType*);
void SetGruppenAufbau(GruppenAufbauFn Aufbau);
GruppenAufbauFn GetGruppenAufbau();

// Releases every round of the competition with its groups and links.
void DeleteVerkettungDurchgang(WettbewerbType* WettbewerbPtr);
// Makes sure a round record exists for every round 1..30 in which some
// participant record has a group above 0; existing rounds stay.
void NeuVerkettungDurchgang(WettbewerbType* WettbewerbPtr);
// Releases every group of every round (the rounds stay) and rebuilds groups and
// link lists with the installed builder.
void NeuVerkettungGruppen(WettbewerbType* WettbewerbPtr);

} // namespace TVerkettungDurchgangForm
