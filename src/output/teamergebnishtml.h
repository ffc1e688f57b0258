#pragma once

// The team results as an HTML page: each team with its place and points,
// followed by its members.

#include "foundation/l_str.h"
#include "output/htmlexport.h"

struct WettbewerbType;

namespace TTeamErgebnisHtmlForm {

// The captions of the team-ranking modes.
extern const u16 TeamwertungCaption[7];

HtmlZeilen TeamErgebnisZeilen(WettbewerbType* WettbewerbPtr);
bool TeamErgebnisExportHtml(const u16& FileNameStr, WettbewerbType* WettbewerbPtr, u16* Fehler);

} // namespace TTeamErgebnisHtmlForm
