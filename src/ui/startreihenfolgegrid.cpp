/*
 * Stacks two grids in a vertical splitter and keeps their columns and contents in step with the
 * current competition. reinit builds the columns, notes the competition and the layout they were
 * built for, then calls refresh to fill the rows. refresh compares that note with the present
 * state and goes back to reinit when it no longer fits. Because the two call each other, the note
 * has to be written before refresh runs.
 */
#include "startreihenfolgegrid.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "scoring/sortdata.h"
#include "tables/dispstartreihenfolge.h"
#include "tables/dispteilnehmerdaten.h"

StartreihenfolgeGridWidget::StartreihenfolgeGridWidget(GridUmgebung& Umgebung, QWidget* parent)
    : GridWidget(Umgebung, parent), gruppen_(new StringGridView), refly_(new StringGridView) {
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(gruppen_);
  split->addWidget(refly_);
  split->setStretchFactor(0, 4);
  split->setStretchFactor(1, 1);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(split);
}

bool StartreihenfolgeGridWidget::RundenAnsicht(const WettbewerbType* w) const {
  const int mode = TSortDataForm::GetSort(w, SORTLIST_STARTREIHENFOLGE);
  return mode == SORT_STARTFOLGE || mode == SORT_STARTFOLGE_DG;
}

void StartreihenfolgeGridWidget::reinit() {
  WettbewerbType* w = GetAktWettPtr();
  angezeigt_ = w;
  ansicht_ = RundenAnsicht(w) ? 1 : 0;
  if (ansicht_ == 1)
    TDispStartreihenfolgeForm::InitTeilnehmer(gruppen_);
  else
    umg_.Disp.InitTeilnehmer(w, gruppen_, false, LISTIDX_STARTREIHENFOLGE,
                             SORTLIST_STARTREIHENFOLGE);
  umg_.Disp.InitTeilnehmer(w, refly_, false, LISTIDX_DURCHGREFLY_START, SORTLIST_DURCHGREFLY);
  refresh();
}

void StartreihenfolgeGridWidget::refresh() {
  WettbewerbType* w = GetAktWettPtr();
  // Outdated engine columns of the upper grid matter in layout 0 alone, since layout 1 draws that
  // grid without the engine; the lower grid uses the engine in both. ansicht_ starts at -1, which
  // matches neither layout, so the first refresh sets the columns up.
  if (w != angezeigt_ || ansicht_ != (RundenAnsicht(w) ? 1 : 0) ||
      (ansicht_ == 0 && umg_.Disp.SpaltenVeraltet(LISTIDX_STARTREIHENFOLGE)) ||
      umg_.Disp.SpaltenVeraltet(LISTIDX_DURCHGREFLY_START)) {
    reinit();
    return;
  }
  if (!w) return;
  // The heading of the club column names what the start-list option shows.
  if (ansicht_ == 1) {
    TDispStartreihenfolgeForm::DispTeilnehmer(w, gruppen_, SORTLIST_STARTREIHENFOLGE);
  } else {
    umg_.Disp.DispTeilnehmer(LISTIDX_STARTREIHENFOLGE);
    const int verein = umg_.Disp.GetVereinSpaltenFromStringGrid(LISTIDX_STARTREIHENFOLGE,
                                                                SORTLIST_STARTREIHENFOLGE);
    gruppen_->SetCells(verein, 0, umg_.Disp.TeamInStartList ? u"Team" : u"Verein");
    TeilnehmerGridDaten::ZeilenZahlAnpassen(gruppen_, w,
                                            TeilnehmerGridDaten::ZeilenArt::Startreihenfolge);
  }
  umg_.Disp.DispTeilnehmer(LISTIDX_DURCHGREFLY_START);
}
