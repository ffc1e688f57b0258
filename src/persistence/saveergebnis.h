#pragma once

// Result lines: the computed results of each participant, written for other
// competitions that import rounds from this file, never read back into it.

#include "foundation/l_str.h"
#include "model/teilnehmer.h"

namespace TSaveErgebnisForm {

// "-" for a participant without a last name or without an EdvNr above 0.
u16 GetTeilnehmerErgebnisDaten(const TeilnehmerType* TeilnehmerPtr);

} // namespace TSaveErgebnisForm
