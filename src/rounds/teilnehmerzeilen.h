#pragma once

// The participant list of the refly and penalty dialogs: the pilots of one
// round in start order, group by group with an empty row between groups.
// Each row keeps its pilot, so what the dialogs write back reaches the pilot
// the row shows, whatever the list's sort setting.

#include <vector>

#include "foundation/l_str.h"
#include "foundation/stringgridutils.h"

struct WettbewerbType;
struct TeilnehmerType;

struct TeilnehmerZeileType {
  int GruppeNr = -1;
  int StartPlatz = -1;
  TeilnehmerType* TeilnehmerPtr = nullptr; // none for the row between two groups
};

namespace TTeilnehmerZeilenForm {

// Row 0 of the result is the heading row and stays empty. Pilots are those
// with EdvNr > 0 and a last name who have a regular group in the round.
std::vector<TeilnehmerZeileType> GetTeilnehmerZeilen(WettbewerbType* WettbewerbPtr,
                                                     int DurchgangNr);

// Columns 0 "Gruppe" ("g (slot)"), 1 "Startnr.", 2 empty, 3 "Name", 4 "Team"
// (when TeamAnzeigen; the club for a pilot without team) or "Verein"; the grid
// gets at least five columns and one row per entry.
void ZeigeTeilnehmerZeilen(WettbewerbType* WettbewerbPtr,
                           const std::vector<TeilnehmerZeileType>& Zeilen, StringGrid* Grid,
                           bool TeamAnzeigen);

// The heading row of such a list, cleared below, with at least Spalten
// columns and Zeilen rows; column 0 headed Spalte0.
void ZeigeKopf(StringGrid* Grid, int Zeilen, int Spalten, const u16& Spalte0, bool TeamAnzeigen);
// Columns 1, 3 and 4 of a pilot's row.
void ZeigePilot(const WettbewerbType* WettbewerbPtr, StringGrid* Grid, int Row,
                const TeilnehmerType& Teilnehmer, bool TeamAnzeigen);

// The text of the team or club column for a pilot.
u16 TeamOderVerein(const WettbewerbType* WettbewerbPtr, const TeilnehmerType* TeilnehmerPtr,
                   bool TeamAnzeigen);

} // namespace TTeilnehmerZeilenForm
