/*
 * Fills two grids from a sorted walk over a competition's participants (GetFirstTeilnehmer,
 * GetNextTeilnehmer). The round grid computes the row from group and start slot, so gaps stay
 * visible; the team results grid simply counts rows and writes one participant per row with his
 * round scores and totals. An Init function lays out each grid before its DispTeilnehmer fills it.
 * Both fills store the cell they drew in the walk's link, so the links describe the latest fill.
 */
#include "tables/dispstartreihenfolge.h"

#include <algorithm>

#include "foundation/displaysizes.h"
#include "model/datadef.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "rounds/reflynewround.h"
#include "scoring/sortdata.h"

namespace {

u16 Zahl(int v) {
  return L_STR_CnvIntegerToStr(v);
}

bool HatNachname(const TeilnehmerType& t) {
  return !t.Name.NachnameStr.empty();
}

} // namespace

namespace TDispStartreihenfolgeForm {

void InitTeilnehmer(AnzeigeGrid* Grid) {
  if (!Grid) return;
  Grid->BeginUpdate();
  StringGridClear(Grid, 0, 0);
  Grid->SetColCount(2);
  Grid->SetRowCount(2);
  Grid->SetFixedCols(1);
  Grid->SetDefaultRowHeight(GetFontFactor(16));
  Grid->SetColWidth(0, GetFontFactor(48));
  Grid->EndUpdate();
}

void DispTeilnehmer(WettbewerbType* WettbewerbPtr, AnzeigeGrid* Grid, int SortList) {
  if (!Grid) return;
  Grid->BeginUpdate();
  StringGridClear(Grid, 0, 0);
  StringGridFitRow(Grid, 1);
  if (!WettbewerbPtr) {
    Grid->EndUpdate();
    return;
  }
  WettbewerbType& w = *WettbewerbPtr;
  // Fly-off columns appear once a preliminary round has been flown. The break relies on the round
  // list being ordered by Nr.
  bool geflogen = false;
  for (const DurchgangType& d : w.DurchgangRootPtr) {
    if (d.Nr > w.AnzVorrunden) break;
    if (d.DurchgangGeflogen) geflogen = true;
  }
  // With 8 preliminary rounds of 10, letzte is 8 before the first is flown and 10 afterwards,
  // unless MAX_DURCHGAENGE is lower.
  const int letzte = std::min(geflogen ? w.AnzDurchgaenge : w.AnzVorrunden, MAX_DURCHGAENGE);
  // The drop on a cell finds its flight with the same row layout.
  const int h = TReflyDataLinkForm::StartMatrixZeilenProGruppe(&w);
  Grid->SetColCount(std::max(letzte + 1, 2));
  for (int r = 1; r <= letzte; ++r) {
    Grid->SetColWidth(r, GetFontFactor(140));
    Grid->SetCells(r, 0, TDataWettbewerbForm::GetDurchgangBezeichner(&w, r, false, true));
  }
  InfoTeilnehmerType info;
  for (TeilnehmerType* t = GetFirstTeilnehmer(&w, TSortDataForm::GetSort(&w, SortList), info); t;
       t = GetNextTeilnehmer(info)) {
    TeilnehmerLinkType* link = info.TeilnLinkPtr;
    // A walk without a round of its own stands for the current round. Rounds outside the drawn
    // columns are skipped next.
    const int r = info.DurchgangPtr ? info.DurchgangPtr->Nr : w.DurchgangNr;
    if (r < 1 || r > letzte || !link || !HatNachname(*t)) continue;
    const int g = info.GruppePtr ? info.GruppePtr->GruppeNr : link->GruppeNr;
    const int slot = link->StartPlatzNr;
    // Groups lie in blocks of h rows: with h = 6, group 2 and slot 3 give 6 * 1 + 3 = row 9. The
    // floor of 1 keeps an unset group or slot out of the header row.
    const int row = std::max(h * (g - 1) + slot, 1);
    link->ColIdx = r;
    link->RowIdx = row;
    StringGridFitRow(Grid, row);
    Grid->SetCells(0, row, Zahl(g) + u" (" + Zahl(slot) + u")");
    Grid->SetCells(r, row, TDataDefForm::CnvNameTypToNameStr(&t->Name, true));
  }
  Grid->EndUpdate();
}

} // namespace TDispStartreihenfolgeForm

namespace TLegacyDispTeilnehmerForm {

namespace {

constexpr int SPALTEN = 24;

// Caps the rounds at 17: they then fill columns 5 to 21, and the totals take 22 and 23, the last
// of the 24.
int Vorrunden(const WettbewerbType* w) {
  // Round columns start at 5 and the two totals follow them.
  return w ? std::clamp(w->AnzVorrunden, 0, SPALTEN - 7) : 0;
}

} // namespace

// The headings of columns 0 and 1 set here are provisional, since DispTeilnehmer replaces them to
// suit the stored sort order.
void InitTeamergebnisStringGrid(AnzeigeGrid* Grid, const WettbewerbType* WettbewerbPtr) {
  if (!Grid) return;
  Grid->BeginUpdate();
  StringGridClear(Grid, 0, 0);
  Grid->SetColCount(SPALTEN);
  Grid->SetFixedCols(4);
  Grid->SetRowCount(
      WettbewerbPtr
          ? TDataTeilnehmerForm::GetTeilnehmerAnzahl(WettbewerbPtr->TeilnehmerRootPtr) + 50
          : 50);
  Grid->SetDefaultRowHeight(GetFontFactor(16));
  const DisplaySizes& s = GetDisplaySizes();
  const int v = Vorrunden(WettbewerbPtr);
  for (int c = 0; c < SPALTEN; ++c)
    Grid->SetColWidth(c, GetFontFactor(64));
  Grid->SetColWidth(0, GetFontFactor(48));
  Grid->SetColWidth(1, GetFontFactor(48));
  Grid->SetColWidth(2, GetFontFactor(8));
  Grid->SetColWidth(3, s.Width_Name);
  Grid->SetColWidth(4, s.Width_Verein);
  Grid->SetColWidth(6 + v, s.Width_Verein);
  Grid->SetCells(0, 0, u"Platz");
  Grid->SetCells(1, 0, u"relevant");
  Grid->SetCells(3, 0, u"Name");
  Grid->SetCells(4, 0, u"Team");
  for (int k = 1; k <= v; ++k)
    Grid->SetCells(4 + k, 0,
                   TDataWettbewerbForm::GetDurchgangBezeichner(WettbewerbPtr, k, true, true));
  Grid->SetCells(5 + v, 0, u"Ergebnis");
  Grid->SetCells(6 + v, 0, u"Teamergebnis");
  Grid->EndUpdate();
}

// Expects the layout of InitTeamergebnisStringGrid for the same number of preliminary rounds, as
// it rewrites only the first two headings. SortList is checked first because it indexes ZeilenNr
// and Sortierung.
void DispTeilnehmer(const TDispTeilnehmerForm& Disp, WettbewerbType* WettbewerbPtr,
                    AnzeigeGrid* Grid, int SortList) {
  if (!WettbewerbPtr || !Grid || SortList < 0 || SortList > MAX_SORTLIST) return;
  WettbewerbType& w = *WettbewerbPtr;
  Grid->BeginUpdate();
  StringGridClear(Grid, 0, 1);
  // Row 0 means not shown, which is what participants skipped by the filters below keep.
  for (TeilnehmerType& t : w.TeilnehmerRootPtr)
    t.ZeilenNr[SortList] = 0;
  const int v = Vorrunden(&w);
  // What remains is the youth fly-off: 10 rounds less 6 preliminary and 2 senior ones leave 2.
  const int jugFlyOff = w.AnzDurchgaenge - w.AnzVorrunden - w.AnzSeniorenFlyOff;
  const int mode = TSortDataForm::GetSort(&w, SortList);
  const int gespeichert = w.Sortierung[SortList];
  const bool trenner =
      mode == SORT_STARTFOLGE || mode == SORT_CLASSICREFLY || mode == SORT_STARTFOLGE_DG;

  switch (gespeichert) {
  case SORT_MELDUNG:
    Grid->SetCells(0, 0, u"Meldg.");
    Grid->SetCells(1, 0, u"Startnr.");
    break;
  case SORT_STARTFOLGE:
    Grid->SetCells(0, 0, u"Gruppe");
    Grid->SetCells(1, 0, u"Startnr.");
    break;
  case SORT_PLATZ:
    Grid->SetCells(0, 0, u"Platz");
    Grid->SetCells(1, 0, u"Jugend");
    break;
  case SORT_TEAM:
    Grid->SetCells(0, 0, u"Platz");
    Grid->SetCells(1, 0, u"gewertet");
    break;
  default:
    Grid->SetCells(0, 0, u"Startnr.");
    Grid->SetCells(1, 0, u"Gruppe");
  }

  int row = 0, vorGruppe = -1;
  InfoTeilnehmerType info;
  for (TeilnehmerType* t = GetFirstTeilnehmer(&w, mode, info); t; t = GetNextTeilnehmer(info)) {
    TeilnehmerLinkType* link = info.TeilnLinkPtr;
    const int d = info.DurchgangPtr ? info.DurchgangPtr->Nr : w.DurchgangNr;
    // An unknown group becomes -1, which drops the row in a fly-off round, where only group 1 is
    // listed.
    const int g = info.GruppePtr ? info.GruppePtr->GruppeNr : link ? link->GruppeNr : -1;
    if (!HatNachname(*t)) continue;
    if (d < 1 || d > w.AnzDurchgaenge) continue;
    // These flags mean show, not hide. Skipping happens before row advances, so it leaves no gap.
    if (!Disp.FilterJugendliche && t->Jugendlich) continue;
    if (!Disp.FilterSenioren && !t->Jugendlich) continue;
    if ((TDataWettbewerbForm::DurchgangIstFlyOff(&w, d) > 0 ||
         TDataWettbewerbForm::DurchgangIstFlyOffJugend(&w, d) > 0) &&
        g != 1)
      continue;
    // Groups 1, 1, 2 land in rows 1, 2 and 4. The start value -1 keeps a blank row from preceding
    // the first participant.
    if (trenner && vorGruppe > 0 && g != vorGruppe) ++row;
    vorGruppe = g;
    ++row;
    t->ZeilenNr[SortList] = row;
    if (link) {
      link->ColIdx = 3;
      link->RowIdx = row;
    }
    StringGridFitRow(Grid, row);
    Grid->SetCells(3, row, TDataDefForm::CnvNameTypToNameStr(&t->Name, true));
    const MannschaftType* m =
        TDataMannschaftForm::GetMannschaftdesTeilnehmers(w.MannschaftRootPtr, t->EdvNr);
    Grid->SetCells(4, row, m ? m->Name : u"Verein: " + t->Verein);
    for (int k = 1; k <= v; ++k) {
      DurchgangType* dg = nullptr;
      for (DurchgangType& x : w.DurchgangRootPtr)
        if (x.Nr == k) {
          dg = &x;
          break;
        }
      const WertungType* s = dg ? TSortDataForm::GetWertungPtr(&w, dg, t->EdvNr, false) : nullptr;
      if (!s) continue;
      const double wert = s->ErgebnisPunkte - s->Strafpunkte;
      // A score with KannStreicherSein false gets a leading "!". The value is net of penalties, so
      // 900 with 100 penalty points shows as 800.
      Grid->SetCells(4 + k, row,
                     s->KannStreicherSein ? GridZahl(wert, 7, 0, 2)
                                          : u"!" + GridZahl(wert, 6, 0, 2));
    }
    u16 ergebnis = GridZahl(t->Punkte, 7, 0, 2);
    // Youth fly-off points are appended as a second term only when there are at least two such
    // rounds and points to show.
    if (jugFlyOff > 1 && t->PunkteEndrundeJugend > 0)
      ergebnis = L_STR_Unblank(ergebnis) + u"+" +
                 L_STR_Unblank(GridZahl(t->PunkteEndrundeJugend, 1, 0, 2));
    Grid->SetCells(5 + v, row, ergebnis);
    if (m) Grid->SetCells(6 + v, row, GridZahl(m->Punkte, 6, 2, 2));

    switch (gespeichert) {
    case SORT_MELDUNG:
      Grid->SetCells(0, row, Zahl(t->MeldgNr));
      Grid->SetCells(1, row, Zahl(t->StartNr));
      break;
    case SORT_STARTFOLGE:
      Grid->SetCells(0, row,
                     Zahl(g) + u" (" +
                         Zahl(TSortDataForm::GetTeilnehmerStartPlatzNr(&w, t, d, g, 0)) + u")");
      Grid->SetCells(1, row, Zahl(t->StartNr));
      break;
    case SORT_PLATZ:
      Grid->SetCells(0, row, PlatzText(t->PlatzNrFlyOff, t->PlatzNr));
      Grid->SetCells(1, row, PlatzText(t->PlatzNrFlyOffJugend, t->PlatzNrJugend));
      break;
    case SORT_TEAM:
      Grid->SetCells(0, row, t->PlatzTeamWertung > 0 ? Zahl(t->PlatzTeamWertung) : u16(u"-"));
      Grid->SetCells(1, row, t->TeilDerTeamWertung ? u"*" : u" ");
      break;
    default: {
      // d was checked against AnzDurchgaenge only; a round beyond the bounds of Gruppe gives group
      // 0 instead of an out-of-range read.
      const int gr = d >= 1 && d <= MAX_DURCHGAENGE ? t->Gruppe[d] : 0;
      Grid->SetCells(0, row, Zahl(t->StartNr));
      Grid->SetCells(1, row,
                     Zahl(gr) + u" (" +
                         Zahl(TSortDataForm::GetTeilnehmerStartPlatzNr(&w, t, d, gr, 0)) + u")");
    }
    }
  }
  Grid->EndUpdate();
}

} // namespace TLegacyDispTeilnehmerForm
