#pragma once

// Generated competitions that look like real ones: German pilots and clubs,
// channels, helpers, teams, a group assignment that keeps teams, helpers and
// channels apart, and on request plausible entries for the rule. Used for the
// example files, the benchmarks and tests; the same options and seed always
// give the same competition.

#include <cstdint>
#include <memory>

#include "foundation/l_str.h"

struct WettbewerbType;

struct DemoOptionen {
  u16 RegelName = u"F5J"; // a name the rule catalogue resolves
  int Piloten = 40;
  int Vorrunden = 0;    // 0: the rule's default
  int Mannschaften = 0; // teams of three
  std::uint64_t Seed = 1;
  bool Wertungen = false; // enter values for every flight
  bool Refly = false;     // a classic refly group in round 1
  u16 Name;               // empty: a generated name
};

// The generated competition, or null with *Fehler (German) for an unknown
// rule or counts outside what a competition can hold.
std::unique_ptr<WettbewerbType> DemoWettbewerb(const DemoOptionen& Optionen, u16* Fehler = nullptr);
