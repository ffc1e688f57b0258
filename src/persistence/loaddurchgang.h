#pragma once

// Reading score lines.

#include "foundation/l_str.h"

struct WettbewerbType;
struct WertungType;

namespace TLoadDurchgangForm {

// Fills the score record of the line's round, participant and refly order
// (created when missing) from the value of a score line. Lines without a
// round or participant number above 0, or with a round beyond the last one a
// participant can have, are ignored (null).
WertungType* DurchgangLoad(WettbewerbType* WettbewerbPtr, const u16& DatenDurchgangStr,
                           int FormatNr);

} // namespace TLoadDurchgangForm
