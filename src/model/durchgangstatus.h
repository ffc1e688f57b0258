#pragma once

// Bit masks over the rounds of a competition: bit n-1 stands for round n.

#include <cstdint>

struct WettbewerbType;
struct WertungType;

namespace TDurchgangStatusForm {

// The open-class fly-off rounds (FlagSenior) or the youth fly-off rounds.
std::uint32_t DatenWettbewerbDurchgangIstFlyOff(const WettbewerbType* WettbewerbPtr,
                                                bool FlagSenior);
// Whether some judge's or round value of the score record was entered.
bool EnthaeltWert(const WertungType& w);
// A record that was only created (the round visited) and holds nothing: no
// value, no penalty, no refly request, no points. Lists show it empty rather
// than as a flown zero.
bool OhneEintrag(const WertungType& w);
// The rounds in which some group's result list holds a score record with an
// entered value.
std::uint32_t DatenWettbewerbDurchgangEnthaeltWertung(const WettbewerbType* WettbewerbPtr);

} // namespace TDurchgangStatusForm
