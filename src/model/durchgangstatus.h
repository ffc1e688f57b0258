#pragma once

// Bit masks over the rounds of a competition: bit n-1 stands for round n.

#include <cstdint>

struct WettbewerbType;

namespace TDurchgangStatusForm {

// The open-class fly-off rounds (FlagSenior) or the youth fly-off rounds.
std::uint32_t DatenWettbewerbDurchgangIstFlyOff(const WettbewerbType* WettbewerbPtr,
                                                bool FlagSenior);
// The rounds in which some group's result list holds a score record with an
// entered value.
std::uint32_t DatenWettbewerbDurchgangEnthaeltWertung(const WettbewerbType* WettbewerbPtr);

} // namespace TDurchgangStatusForm
