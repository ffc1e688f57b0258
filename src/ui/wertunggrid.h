#pragma once

// Tabs "Wertung" and "Flugwiederholung (Reflight)": the score grid of the
// current round and the two refly grids. A typed row reaches its score record
// when the cursor leaves it (and, in the score grid, every 100 ms); leaving a
// row recalculates the competition.

#include "gridhooks.h"
#include "stringgridview.h"

#include <map>
#include <tuple>

// One entry grid: its engine slot, list kind and the row last taken.
class WertungsEingabeGrid : public QObject {
  Q_OBJECT
public:
  WertungsEingabeGrid(GridUmgebung& Umgebung, int ListIdx, int SortList, QWidget* parent);

  StringGridView* Grid() const { return grid_; }
  int LetzteZeile() const { return letzteZeile_; }
  void reinit();
  void refresh();
  // Takes the cursor row into its score record (the capture timer's work);
  // true when a stored value changed.
  bool ZeileErfassen();
  // ZeileErfassen with the open cell's text, and the naming of the row as
  // the change to record when it was typed into since it was last completed.
  bool OffeneEingabeNehmen();
  // The cursor row was typed into and not completed yet (left, or taken by
  // OffeneEingabeNehmen). Enter and the capture tick already put its values
  // into the score record, but the history has not seen the change.
  bool EingabeOffen() const { return zeileOffen_; }
  // The row-change check after a key press or a mouse release.
  bool PruefeZeilenwechsel();
  // Cursor to row 1, which also counts as taken: the rows of the round shown
  // before were taken when they were left or captured.
  void ZurErstenZeile();
  // The cursor row counts as entered: leaving it takes it.
  void CursorGesetzt() { letzteZeile_ = grid_->Row(); }

private:
  bool TasteGedrueckt(int Key);
  void MausGedrueckt(int Col, int Row);
  ZellStil Stil(int Col, int Row) const;
  // Names the change of row Row for the history ("Wertung 3. Vorrunde: Meier Florian").
  void Benennen(WettbewerbType* w, int Row);

  // The notice of an entry cell read otherwise than typed; empty for none.
  u16 LesartHinweis(int Col, int Row) const;
  void ZelleBearbeitet(int Col, int Row);

  GridUmgebung& umg_;
  int listIdx_;
  int sortList_;
  StringGridView* grid_;
  int letzteZeile_ = 1;
  bool zeileOffen_ = false;
  const WettbewerbType* angezeigt_ = nullptr;
  // Entries read otherwise than typed, by pilot, round, refly order and
  // column heading: the mark stays over every refill until the cell is
  // typed again.
  std::map<std::tuple<int, int, int, u16>, u16> lesarten_;
};

class WertungGridWidget : public GridWidget {
  Q_OBJECT
public:
  explicit WertungGridWidget(GridUmgebung& Umgebung, QWidget* parent = nullptr);

  StringGridView* WertungEditStringGrid() const { return eingabe_->Grid(); }
  WertungsEingabeGrid* Eingabe() const { return eingabe_; }

public slots:
  void reinit() override;
  void refresh() override;
  void ersteZeile() override;
  void cursorGesetzt() override { eingabe_->CursorGesetzt(); }
  bool offeneEingabeNehmen() override;
  bool eingabeOffen() const override;
  // The tick of the main window's 100 ms score capture timer.
  void erfassungsTakt();

private:
  WertungsEingabeGrid* eingabe_;
};

class ReflyGridWidget : public GridWidget {
  Q_OBJECT
public:
  explicit ReflyGridWidget(GridUmgebung& Umgebung, QWidget* parent = nullptr);

  StringGridView* ReflyEditStringGrid() const { return klassisch_->Grid(); }
  StringGridView* EditDurchgangReflyStringGrid() const { return durchg_->Grid(); }

public slots:
  void reinit() override;
  void refresh() override;
  void ersteZeile() override;
  void cursorGesetzt() override {
    klassisch_->CursorGesetzt();
    durchg_->CursorGesetzt();
  }
  bool offeneEingabeNehmen() override;
  bool eingabeOffen() const override;

private:
  WertungsEingabeGrid* klassisch_;
  WertungsEingabeGrid* durchg_;
};
