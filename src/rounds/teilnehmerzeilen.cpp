/*
 * Builds the pilot rows of a round and writes them into a grid. The row list is made first, with
 * entry i standing for grid row i, and the display step then sizes and clears the grid, sets the
 * headings and fills the pilot rows. Heading, pilot columns and team text are separate functions,
 * so a list with other columns can reuse them. Nothing is kept between calls.
 */
#include "rounds/teilnehmerzeilen.h"

#include <algorithm>

#include "model/datadef.h"
#include "model/datadurchgang.h"
#include "model/datamannschaft.h"
#include "model/wettbewerb.h"

namespace TTeilnehmerZeilenForm {

std::vector<TeilnehmerZeileType> GetTeilnehmerZeilen(WettbewerbType* WettbewerbPtr,
                                                     int DurchgangNr) {
  // The one blank entry stands for the heading row, so callers start at index 1 even when there is
  // no competition or round.
  std::vector<TeilnehmerZeileType> zeilen(1);
  if (!WettbewerbPtr) return zeilen;
  DurchgangType* d =
      TDataDurchgangForm::GetPtr(WettbewerbPtr->DurchgangRootPtr, DurchgangNr, false);
  if (!d) return zeilen;
  std::vector<GruppeType*> gruppen;
  for (GruppeType& g : d->GruppeRootPtr)
    if (g.ReflyOrder == 0) gruppen.push_back(&g);
  std::stable_sort(gruppen.begin(), gruppen.end(), [](const GruppeType* a, const GruppeType* b) {
    return a->GruppeNr < b->GruppeNr;
  });
  for (GruppeType* g : gruppen) {
    // The group's own members: a flight moved away still takes its penalty
    // and its refly in the round it belongs to.
    bool erster = true;
    for (TeilnehmerLinkType& l : g->ErgebTeilnLinkRootPtr) {
      TeilnehmerType* t = l.TeilnehmerPtr;
      if (!t || t->EdvNr <= 0 || t->Name.NachnameStr.empty()) continue;
      // The separator waits for a group's first listed pilot, so groups without one leave no extra
      // gap. With two pilots in group 1, none in group 2 and one in group 3, the pilots land in
      // rows 1, 2 and 4, and row 3 is blank.
      if (erster && zeilen.size() > 1) zeilen.push_back({});
      erster = false;
      zeilen.push_back({g->GruppeNr, l.StartPlatzNr, t});
    }
  }
  return zeilen;
}

u16 TeamOderVerein(const WettbewerbType* WettbewerbPtr, const TeilnehmerType* TeilnehmerPtr,
                   bool TeamAnzeigen) {
  if (!TeilnehmerPtr) return u16();
  if (TeamAnzeigen && WettbewerbPtr)
    if (const MannschaftType* m = TDataMannschaftForm::GetMannschaftdesTeilnehmers(
            WettbewerbPtr->MannschaftRootPtr, TeilnehmerPtr->EdvNr))
      return m->Name;
  return TeilnehmerPtr->Verein;
}

void ZeigeKopf(StringGrid* Grid, int Zeilen, int Spalten, const u16& Spalte0, bool TeamAnzeigen) {
  // Only widens: a caller that has set six columns keeps them when five are asked for here.
  Grid->SetColCount(std::max(Grid->ColCount(), Spalten));
  // A list holding just the heading entry still yields two rows, leaving one empty row below the
  // heading.
  Grid->SetRowCount(std::max(Zeilen, 2));
  StringGridClear(Grid, 0, 0);
  Grid->SetCells(0, 0, Spalte0);
  Grid->SetCells(1, 0, u"Startnr.");
  Grid->SetCells(3, 0, u"Name");
  Grid->SetCells(4, 0, TeamAnzeigen ? u"Team" : u"Verein");
}

void ZeigePilot(const WettbewerbType* WettbewerbPtr, StringGrid* Grid, int Row,
                const TeilnehmerType& Teilnehmer, bool TeamAnzeigen) {
  Grid->SetCells(1, Row, L_STR_CnvIntegerToStr(Teilnehmer.StartNr));
  Grid->SetCells(3, Row, TDataDefForm::CnvNameTypToNameStr(&Teilnehmer.Name, true));
  Grid->SetCells(4, Row, TeamOderVerein(WettbewerbPtr, &Teilnehmer, TeamAnzeigen));
}

void ZeigeTeilnehmerZeilen(WettbewerbType* WettbewerbPtr,
                           const std::vector<TeilnehmerZeileType>& Zeilen, StringGrid* Grid,
                           bool TeamAnzeigen) {
  if (!Grid) return;
  ZeigeKopf(Grid, static_cast<int>(Zeilen.size()), 5, u"Gruppe", TeamAnzeigen);
  for (std::size_t i = 1; i < Zeilen.size(); ++i) {
    const TeilnehmerZeileType& z = Zeilen[i];
    // Separator rows need no writing, since the heading step has already cleared them.
    if (!z.TeilnehmerPtr) continue;
    const int row = static_cast<int>(i);
    // Group 2 with slot 3 is shown as "2 (3)".
    Grid->SetCells(0, row,
                   L_STR_CnvIntegerToStr(z.GruppeNr) + u" (" + L_STR_CnvIntegerToStr(z.StartPlatz) +
                       u")");
    ZeigePilot(WettbewerbPtr, Grid, row, *z.TeilnehmerPtr, TeamAnzeigen);
  }
}

} // namespace TTeilnehmerZeilenForm
