/*
 * Shows the individual results and the team results in two read-only grids. Both follow the same
 * scheme: reinit() builds the columns and fills the rows, while refresh() only fills the rows
 * unless the columns no longer fit the current competition.
 */
#include "ergebnisgrid.h"

#include <QVBoxLayout>

#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "tables/dispstartreihenfolge.h"
#include "tables/dispteilnehmerdaten.h"

namespace {

// Returns the grid so that the constructors can create, lay out and store it within their
// initialiser lists.
StringGridView* NurLesen(QWidget* parent, StringGridView* g) {
  g->SetEditierbar(false);
  auto* l = new QVBoxLayout(parent);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(g);
  return g;
}

} // namespace

ErgebnisGridWidget::ErgebnisGridWidget(GridUmgebung& Umgebung, QWidget* parent)
    : GridWidget(Umgebung, parent), grid_(NurLesen(this, new StringGridView)) {}

void ErgebnisGridWidget::reinit() {
  umg_.Disp.InitTeilnehmer(GetAktWettPtr(), grid_, false, LISTIDX_ERGEBNIS, SORTLIST_ERGEBNIS);
  refresh();
}

void ErgebnisGridWidget::refresh() {
  WettbewerbType* w = GetAktWettPtr();
  // This check comes before the null test below so that closing the competition also resets the
  // columns instead of leaving the old ones standing.
  if (umg_.Disp.Descr(LISTIDX_ERGEBNIS).WettbewerbPtr != w ||
      umg_.Disp.SpaltenVeraltet(LISTIDX_ERGEBNIS)) {
    umg_.Disp.InitTeilnehmer(w, grid_, false, LISTIDX_ERGEBNIS, SORTLIST_ERGEBNIS);
  }
  if (!w) return;
  // The results are listed as in round 1, whatever round is shown elsewhere.
  umg_.Disp.DispTeilnehmer(LISTIDX_ERGEBNIS, 1);
  TeilnehmerGridDaten::ZeilenZahlAnpassen(grid_, w, TeilnehmerGridDaten::ZeilenArt::Ergebnis);
}

TeamergebnisGridWidget::TeamergebnisGridWidget(GridUmgebung& Umgebung, QWidget* parent)
    : GridWidget(Umgebung, parent), grid_(NurLesen(this, new StringGridView)) {}

void TeamergebnisGridWidget::reinit() {
  const WettbewerbType* w = GetAktWettPtr();
  angezeigt_ = w;
  // -1 stands for no competition and so differs from a real count of 0. refresh() compares both
  // remembered values.
  vorrunden_ = w ? w->AnzVorrunden : -1;
  TLegacyDispTeilnehmerForm::InitTeamergebnisStringGrid(grid_, w);
  TLegacyDispTeilnehmerForm::DispTeilnehmer(umg_.Disp, GetAktWettPtr(), grid_,
                                            SORTLIST_TEAMERGEBNIS);
}

void TeamergebnisGridWidget::refresh() {
  const WettbewerbType* w = GetAktWettPtr();
  // The columns are rebuilt for another competition and also when the number of preliminary rounds
  // changes, for example from 4 to 5.
  if (w != angezeigt_ || (w ? w->AnzVorrunden : -1) != vorrunden_) {
    reinit();
    return;
  }
  TLegacyDispTeilnehmerForm::DispTeilnehmer(umg_.Disp, GetAktWettPtr(), grid_,
                                            SORTLIST_TEAMERGEBNIS);
}
