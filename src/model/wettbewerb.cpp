#include "model/wettbewerb.h"

#include "model/regel.h"

// Out of line so that the rule record is complete where it is released.
WettbewerbType::WettbewerbType() = default;
WettbewerbType::~WettbewerbType() = default;
