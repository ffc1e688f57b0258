#pragma once

// The start list of every preliminary round as an HTML page, with the
// conflicts of team and channel marked in red.

#include "foundation/l_str.h"
#include "output/htmlexport.h"

struct WettbewerbType;
struct TeilnehmerType;

namespace TStartListHtmlExportForm {

// Headings of the eight columns.
extern const u16 Spalten[8];

// The name of the first team that lists the participant; empty when none
// does.
u16 GetMannschaftsName(const WettbewerbType* WettbewerbPtr, const TeilnehmerType* TeilnehmerPtr);
void ExportStartliste(HtmlZeilen& Zeilen, WettbewerbType* WettbewerbPtr, int DurchgangNr);
HtmlZeilen StartListZeilen(WettbewerbType* WettbewerbPtr);
bool StartListExportHtml(const u16& FileNameStr, WettbewerbType* WettbewerbPtr, u16* Fehler);

} // namespace TStartListHtmlExportForm
