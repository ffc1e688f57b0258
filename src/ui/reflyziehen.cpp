/*
 * Runs the dragging of a pilot from mouse press to release in every grid that was hooked up.
 * GridAnbinden wraps a grid's mouse callbacks so that they lead to Beginnen, Bewegen and
 * Loslassen. The pressed cell is kept in move_; moving and releasing work on copies of it,
 * completed with the cell under the mouse. The same hint check decides what the panel shows and
 * whether a release is carried out. At most one drag is active, and only the grid it began in can
 * continue or end it.
 */
#include "reflyziehen.h"

#include <QLabel>
#include <QTabWidget>

#include "gridhooks.h"
#include "mainwindow.h"
#include "model/datadef.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/wtbzeilen.h"
#include "scoring/sortdata.h"

TReflyZiehenForm::TReflyZiehenForm(TMainForm& Haupt)
    : QObject(&Haupt), haupt_(Haupt), panel_(new QLabel(&Haupt)) {
  panel_->setObjectName(QStringLiteral("DragAndDropPanel"));
  panel_->setFixedWidth(600);
  panel_->setAutoFillBackground(true);
  // The panel is near the cursor, so it must let mouse events through; otherwise it could catch
  // those meant for the widget below.
  panel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  panel_->hide();
}

// Call this after the grid has installed its own callbacks. They are copied here and called from
// the new ones, so a callback assigned later would replace the wrapper and end dragging in that
// grid. A null grid is ignored.
void TReflyZiehenForm::GridAnbinden(StringGridView* Grid, bool ColumnRelevant, int SortList,
                                    int ListIdx) {
  if (!Grid) return;
  grids_.push_back({Grid, Anbindung{ColumnRelevant, SortList, ListIdx}});
  // The grid's own mouse handling runs first (a score grid takes its typed
  // row when the mouse is released), the drag after it.
  auto altGedrueckt = Grid->MausGedrueckt;
  auto altLos = Grid->MausLosgelassen;
  auto altBewegt = Grid->MausBewegt;
  Grid->MausGedrueckt = [this, Grid, altGedrueckt, ColumnRelevant](int c, int r) {
    if (altGedrueckt) altGedrueckt(c, r);
    // The old handler has to run before this test: during it a list grid may call BeginnAnfordern,
    // which sets the flag. The start matrix needs no request.
    if (ColumnRelevant || beginnWartet_) Beginnen(Grid, c, r);
    // Cleared after every press, so a request is valid only for the press it was made in.
    beginnWartet_ = false;
  };
  Grid->MausBewegt = [this, Grid, altBewegt](int c, int r, QPoint g) {
    if (altBewegt) altBewegt(c, r, g);
    Bewegen(Grid, c, r, g);
  };
  Grid->MausLosgelassen = [this, Grid, altLos](int c, int r) {
    if (altLos) altLos(c, r);
    Loslassen(Grid, c, r);
  };
  if (ColumnRelevant) {
    // Kept so that a changed highlight can repaint this grid, whose cell style is set here too.
    startMatrix_ = Grid;
    Grid->Stil = [this, Grid](int c, int r) { return StartMatrixStil(Grid, c, r); };
  }
}

int TReflyZiehenForm::RowCount(StringGridView* Grid) const {
  return Grid ? Grid->RowCount() : 0;
}

// Returns a function that tells which flight a cell stands for. In the start matrix column and row
// both count; in a list the row alone decides. It relies on art_ and on the column index in move_,
// so both must be set before it is called. Ende leaves them untouched, which is why Loslassen can
// still use it afterwards.
ZellLeser TReflyZiehenForm::Leser(StringGridView* Grid) const {
  WettbewerbType* w = GetAktWettPtr();
  if (art_.ColumnRelevant)
    return [w](int c, int r) { return TReflyDataLinkForm::GetStartMatrixZelle(w, c, r); };
  const int namen = move_.NamenRelvtColIndex;
  const int refly = art_.SortList == SORTLIST_REFLY ? 1 : 0;
  return [w, Grid, namen, refly](int, int r) {
    return TReflyNewRoundForm::GetListenZelle(w, Grid, r, namen, refly);
  };
}

void TReflyZiehenForm::Beginnen(StringGridView* Grid, int Col, int Row) {
  // Clears a drag left over from before, even if the new press then starts none.
  Ende();
  WettbewerbType* w = GetAktWettPtr();
  if (!w || !Grid || Col < 0 || Row < 1) return;
  for (const auto& [g, a] : grids_)
    if (g == Grid) art_ = a;
  // The start matrix shows rounds only while its list is in start order.
  if (art_.ColumnRelevant) {
    const int mode = TSortDataForm::GetSort(w, SORTLIST_STARTREIHENFOLGE);
    if (mode != SORT_STARTFOLGE && mode != SORT_STARTFOLGE_DG) return;
  }
  // Starts from an empty record so that nothing from the last drag remains. The column index has
  // to be filled in before Leser is called below.
  move_ = DragAndDropTeilnMoveType{};
  move_.ColumnRelevant = art_.ColumnRelevant;
  move_.SortList = art_.SortList;
  move_.Sort = TSortDataForm::GetSort(w, art_.SortList);
  move_.NamenRelvtColIndex =
      art_.ColumnRelevant ? -1 : haupt_.Gridumgebung().Disp.SpaltenNummer[1][art_.SortList];
  const ZellFlugType z = Leser(Grid)(Col, Row);
  // A press on a cell without a pilot starts no drag; aktiv_ is still false at this point.
  if (!z.TeilnehmerPtr) return;
  move_.ReflyOrder = art_.SortList == SORTLIST_REFLY ? z.GruppeNr : 0;
  move_.MouseDownColIndex = Col;
  move_.MouseDownRowIndex = Row;
  move_.MouseDownTeilnPtr = z.TeilnehmerPtr;
  grid_ = Grid;
  aktiv_ = true;
  if (art_.ColumnRelevant) HighlightTeilnehmerPtr(z.TeilnehmerPtr);
}

void TReflyZiehenForm::Bewegen(StringGridView* Grid, int Col, int Row, QPoint Global) {
  // Mouse moves without a drag, or over a grid other than the one it began in, are ignored.
  if (!aktiv_ || Grid != grid_) return;
  WettbewerbType* w = GetAktWettPtr();
  // Works on a copy, so move_ keeps the state of the press and each mouse position is judged
  // afresh.
  DragAndDropTeilnMoveType m = move_;
  m.MouseUpColIndex = Col;
  m.MouseUpRowIndex = Row;
  // Only reading: the panel check rebuilds nothing.
  if (!w || !TReflyNewRoundForm::LeseAblage(w, m, Leser(Grid), RowCount(Grid))) {
    panel_->hide();
    move_.PanelVisible = false;
    return;
  }
  const TReflyNewRoundForm::ZiehHinweisType h = TReflyNewRoundForm::GetZiehHinweis(w, m);
  panel_->setText(QString::fromStdU16String(m.MouseDownTeilnStr + h.Text));
  QPalette p = panel_->palette();
  p.setColor(QPalette::Window, QColor(h.Rot, h.Gruen, h.Blau));
  panel_->setPalette(p);
  // The panel is a child of the main window and needs its coordinates. If the window's contents
  // begin at (100, 50) on the screen, a mouse position of (500, 300) becomes (400, 250), and the
  // panel goes to (412, 262).
  panel_->move(haupt_.mapFromGlobal(Global) + QPoint(12, 12));
  panel_->show();
  panel_->raise();
  move_.PanelVisible = true;
}

// Returns true only if the pilot was really moved. A position that cannot be read, a move that is
// not allowed and a failed TeilnehmerMove all return false.
bool TReflyZiehenForm::Loslassen(StringGridView* Grid, int Col, int Row) {
  if (!aktiv_ || Grid != grid_) return false;
  WettbewerbType* w = GetAktWettPtr();
  DragAndDropTeilnMoveType m = move_;
  m.MouseUpColIndex = Col;
  m.MouseUpRowIndex = Row;
  // Ends the drag before anything else can return, so panel and highlight disappear whatever the
  // outcome. The copy in m keeps what the move needs.
  Ende();
  if (!w || !TReflyNewRoundForm::LeseAblage(w, m, Leser(Grid), RowCount(Grid))) return false;
  if (!TReflyNewRoundForm::GetZiehHinweis(w, m).Erlaubt) return false;
  // What was typed into any grid goes into the data before the grids show
  // the moved pilots.
  haupt_.OffeneEingabenNehmen();
  // Taken before the move, since TeilnehmerMove gets a pointer to m. An empty name leads to the
  // general text below.
  const u16 name = m.MouseDownTeilnPtr ? Wtb::NameText(m.MouseDownTeilnPtr->Name, true) : u16();
  if (!TReflyNewRoundForm::TeilnehmerMove(w, &m)) return false;
  haupt_.AenderungAbschliessen(name.empty() ? u16(u"Teilnehmer verschoben")
                                            : u"Teilnehmer verschoben: " + name);
  return true;
}

void TReflyZiehenForm::Ende() {
  aktiv_ = false;
  panel_->hide();
  move_.PanelVisible = false;
  HighlightTeilnehmerPtr(nullptr);
}

void TReflyZiehenForm::WettbewerbFreigeben() {
  Ende();
  // The record holds a pointer to a pilot of the competition being closed, so it is emptied as
  // well, beyond what Ende does.
  move_ = DragAndDropTeilnMoveType{};
  grid_ = nullptr;
}

void TReflyZiehenForm::HighlightTeilnehmerPtr(TeilnehmerType* t) {
  if (t == highlight_) return;
  highlight_ = t;
  // The cells are painted on the viewport, so that is what has to be updated. An unchanged
  // highlight returns above and costs no repaint.
  if (startMatrix_) startMatrix_->viewport()->update();
}

ZellStil TReflyZiehenForm::StartMatrixStil(StringGridView* Grid, int Col, int Row) const {
  ZellStil s;
  if (Col < 1 || Row < 1 || Grid->Cells(Col, Row).empty()) return s;
  WettbewerbType* w = GetAktWettPtr();
  const int mode = TSortDataForm::GetSort(w, SORTLIST_STARTREIHENFOLGE);
  if (mode != SORT_STARTFOLGE && mode != SORT_STARTFOLGE_DG) return s;
  const ZellFlugType z = TReflyDataLinkForm::GetStartMatrixZelle(w, Col, Row);
  // Also guards the comparison below: without a drag highlight_ is null, and a cell without a
  // pilot would count as marked.
  if (!z.TeilnehmerPtr) return s;
  const bool markiert = z.TeilnehmerPtr == highlight_;
  // Flights moved in from another round keep their blue background even while their pilot is
  // dragged, and only the text turns red. The pilot's other cells get a reddish background as
  // well.
  if (TReflyNewRoundForm::IstDurchgangsuebergreifenderRefly(z)) {
    s.Hintergrund = QColor(207, 239, 255);
    if (markiert) s.Schrift = QColor(Qt::red);
  } else if (markiert) {
    s.Hintergrund = QColor(255, 239, 239);
    s.Schrift = QColor(Qt::red);
  }
  return s;
}
