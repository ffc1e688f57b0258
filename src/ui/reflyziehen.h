#pragma once

// Dragging a pilot to another slot, group or round: in the start matrix of
// tab "Startreihenfolge" and in the score and refly grids. A panel follows
// the mouse and tells what a release there would do; the release carries the
// move out and recalculates. In the start matrix the dragged pilot's cells and
// the flights moved into a round stand out.

#include <QObject>
#include <QPointer>

#include "rounds/reflynewround.h"
#include "stringgridview.h"

class QLabel;
class TMainForm;

class TReflyZiehenForm : public QObject {
  Q_OBJECT
public:
  explicit TReflyZiehenForm(TMainForm& Haupt);

  // Hooks a grid up. ColumnRelevant: the start matrix (columns are rounds);
  // otherwise a list grid of sort list SortList whose drags start through
  // the grid environment's TeilnehmerZiehenBeginnen.
  void GridAnbinden(StringGridView* Grid, bool ColumnRelevant, int SortList, int ListIdx);

  // A list grid asks to start a drag at the press it is handling.
  void BeginnAnfordern() { beginnWartet_ = true; }

  // The steps of one drag, also for tests.
  void Beginnen(StringGridView* Grid, int Col, int Row);
  void Bewegen(StringGridView* Grid, int Col, int Row, QPoint Global);
  bool Loslassen(StringGridView* Grid, int Col, int Row);

  QLabel* Panel() const { return panel_; }
  TeilnehmerType* HighlightTeilnPtr() const { return highlight_; }
  // Forgets a drag of a competition about to be closed.
  void WettbewerbFreigeben();

private:
  struct Anbindung {
    bool ColumnRelevant = false;
    int SortList = 0;
    int ListIdx = 0;
  };
  ZellLeser Leser(StringGridView* Grid) const;
  int RowCount(StringGridView* Grid) const;
  ZellStil StartMatrixStil(StringGridView* Grid, int Col, int Row) const;
  void HighlightTeilnehmerPtr(TeilnehmerType* t);
  void Ende();

  TMainForm& haupt_;
  QLabel* panel_;
  QPointer<StringGridView> grid_; // the grid of the drag under way
  Anbindung art_;
  DragAndDropTeilnMoveType move_;
  bool aktiv_ = false;
  bool beginnWartet_ = false; // a list grid asked to start a drag
  TeilnehmerType* highlight_ = nullptr;
  StringGridView* startMatrix_ = nullptr;
  std::vector<std::pair<StringGridView*, Anbindung>> grids_;
};
