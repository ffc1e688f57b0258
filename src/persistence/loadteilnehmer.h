#pragma once

// Reading participant lines (and register lines) and result lines.

#include "foundation/l_str.h"
#include "model/teilnehmer.h"

namespace TLoadTeilnehmerForm {

// A new participant from the value of a participant line (Modus 0) or a
// register line (Modus 1), put at the head of the list.
TeilnehmerType* TeilnehmerLoad(TeilnehmerListe& TeilnehmerRootPtr, const u16& TeilnDatenStr,
                               int Modus, int FormatNr);
// The ten result values after the EdvNr of a result line's value.
void SetTeilnehmerErgebnisDaten(TeilnehmerType* TeilnehmerPtr, const u16& value);

} // namespace TLoadTeilnehmerForm
