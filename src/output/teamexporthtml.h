#pragma once

// The registration list as an HTML page, grouped by teams.

#include "foundation/l_str.h"
#include "output/htmlexport.h"

struct WettbewerbType;

namespace TTeamExportHtmlForm {

// The channels a participant registered, each once, "2G4" spelled out.
u16 KanalText(const TeilnehmerType* TeilnehmerPtr);
HtmlZeilen TeamListZeilen(WettbewerbType* WettbewerbPtr);
// Writes the page safely; false with *Fehler when it could not be written.
bool TeamListExportHtml(const u16& FileNameStr, WettbewerbType* WettbewerbPtr, u16* Fehler);

} // namespace TTeamExportHtmlForm
