/*
 * Shows the teams in an editable grid above a read-only grid of candidates, and reads edited rows
 * back into the competition. Typed rows are gathered in bearbeitet_ until AlleZeilenNehmen takes
 * them over, on leaving a cell, on deleting or when open input is collected. A candidate picked by
 * Enter, Tab or mouse is only noted in zustand_; the window's display timer completes the cell
 * later through anzeigeTakt. angezeigt_ remembers whose rows are on show, and another competition
 * forces a rebuild.
 */
#include "mannschaftgrid.h"

#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"

using namespace TeilnehmerGridDaten;

namespace {

// Progress a competition reaches once teams are entered.
constexpr int STATUS_TEAMS = 40;

} // namespace

MannschaftGridWidget::MannschaftGridWidget(GridUmgebung& Umgebung, QWidget* parent)
    : GridWidget(Umgebung, parent), grid_(new StringGridView), kandidaten_(new StringGridView) {
  // The splitter becomes the parent of both grids and the layout gives the splitter to this
  // widget, so none of them is deleted by hand.
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(grid_);
  split->addWidget(kandidaten_);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(split);

  grid_->SetEditierbar(true);
  kandidaten_->SetEditierbar(false);
  grid_->TasteGedrueckt = [this](int k, Qt::KeyboardModifiers) { return TasteGedrueckt(k); };
  grid_->TasteLosgelassen = [this](int) { Kandidaten(); };
  grid_->MausLosgelassen = [this](int, int) { Kandidaten(); };
  // Only rows typed into are taken back.
  connect(grid_->Modell(), &StringGridModel::zelleBearbeitet, this,
          [this](int, int r) { bearbeitet_.insert(r); });
  kandidaten_->MausGedrueckt = [this](int, int r) {
    if (r < 1) return;
    MannschaftKandidatMerken(umg_.Disp, grid_, kandidaten_, r, zustand_);
    // Negative means no candidate was noted, so the cursor stays where it is.
    if (zustand_.PressedEnterOnMannschaftNr < 0) return;
    if (grid_->Col() < grid_->ColCount() - 1) {
      grid_->SetCol(grid_->Col() + 1);
    } else {
      grid_->SetCol(1);
      grid_->SetRow(grid_->Row() + 1);
    }
    if (WettbewerbType* w = GetAktWettPtr()) SetWettbewerbModified(w);
    Kandidaten();
  };
}

void MannschaftGridWidget::Kandidaten() {
  umg_.Disp.GetSpaltenIdx();
  DispStammDatenMannschaft(umg_.Disp, grid_, kandidaten_, GetAktWettPtr());
}

void MannschaftGridWidget::reinit() {
  const WettbewerbType* w = GetAktWettPtr();
  if (w != angezeigt_) bearbeitet_.clear();
  // Set before refresh() is called below, which would otherwise find a difference and call
  // reinit() again without end.
  angezeigt_ = w;
  InitMannschaftenEditStringGrid(grid_, w);
  // The candidates stand in the participant grid's name and club columns.
  umg_.Disp.GetSpaltenIdx();
  kandidaten_->BeginUpdate();
  // A negative index means the column is not there. Indices 2 and 5 give 6 columns; with both
  // missing, the 1 still gives 2.
  const int spalten = std::max({umg_.Disp.SpaltenIdx[3], umg_.Disp.SpaltenIdx[4], 1}) + 1;
  kandidaten_->SetColCount(spalten);
  kandidaten_->SetRowCount(std::max(kandidaten_->RowCount(), 2));
  kandidaten_->SetFixedCols(1);
  kandidaten_->SetCells(0, 0, u"Nr.");
  if (umg_.Disp.SpaltenIdx[3] >= 0) {
    kandidaten_->SetCells(umg_.Disp.SpaltenIdx[3], 0, u"Name");
    kandidaten_->SetColWidth(umg_.Disp.SpaltenIdx[3], 160);
  }
  if (umg_.Disp.SpaltenIdx[4] >= 0) {
    kandidaten_->SetCells(umg_.Disp.SpaltenIdx[4], 0, u"Verein");
    kandidaten_->SetColWidth(umg_.Disp.SpaltenIdx[4], 140);
  }
  kandidaten_->EndUpdate();
  refresh();
}

void MannschaftGridWidget::refresh() {
  if (GetAktWettPtr() != angezeigt_) {
    reinit();
    return;
  }
  DispMannschaft(grid_, GetAktWettPtr());
  Kandidaten();
}

bool MannschaftGridWidget::AlleZeilenNehmen() {
  WettbewerbType* w = GetAktWettPtr();
  // Moving through the grid without changing a team is no change to save,
  // and a row nobody typed into is not read again.
  std::set<int> zeilen;
  // Emptied before reading, so a row marked meanwhile waits for the next call.
  zeilen.swap(bearbeitet_);
  bool geaendert = false;
  const std::size_t vorher = w ? w->MannschaftRootPtr.size() : 0;
  // The call stands left of the ||, so each row is read even after an earlier one has changed.
  for (int r : zeilen)
    geaendert = AktMannschaftDaten(grid_, r, r, w) || geaendert;
  if (!geaendert || !w) return false;
  SetWettbewerbModified(w);
  if (umg_.AenderungBenennen) {
    // Only a single row lends its name to the change; several rows give just the kind of change.
    const u16 name = zeilen.size() == 1 ? L_STR_Unblank(grid_->Cells(1, *zeilen.begin())) : u16();
    const u16 art = w->MannschaftRootPtr.size() > vorher ? u"Team hinzugefügt" : u"Team geändert";
    umg_.AenderungBenennen(name.empty() ? art : art + u": " + name);
  }
  TWettbewerbStatusForm::SetWettbewerbsStatus(w, STATUS_TEAMS, false);
  return true;
}

bool MannschaftGridWidget::TasteGedrueckt(int Key) {
  const bool enter = Key == Qt::Key_Return || Key == Qt::Key_Enter;
  const bool tab = Key == Qt::Key_Tab;
  // Row 1 is the first candidate below the heading. It is noted before the cursor leaves the cell
  // it is meant for.
  if (enter || tab) MannschaftKandidatMerken(umg_.Disp, grid_, kandidaten_, 1, zustand_);
  if (enter) {
    if (grid_->Col() < grid_->ColCount() - 1) {
      grid_->SetCol(grid_->Col() + 1);
    } else {
      // On the last row, one more is added for the cursor: row 5 of 6 rows makes the count 7, so
      // row 6 exists.
      if (grid_->Row() >= grid_->RowCount() - 1) grid_->SetRowCount(grid_->Row() + 2);
      grid_->SetCol(1);
      grid_->SetRow(grid_->Row() + 1);
    }
  }
  if (enter || tab || Key == Qt::Key_Left || Key == Qt::Key_Right || Key == Qt::Key_Up ||
      Key == Qt::Key_Down) {
    AlleZeilenNehmen();
    // Only Enter reports true, as its cursor move was done above; Tab and the arrows have moved
    // nothing here.
    return enter;
  }
  // Delete empties the whole cell; Backspace stays a text edit.
  if (Key == Qt::Key_Delete && grid_->Col() > 0) {
    grid_->SetCells(grid_->Col(), grid_->Row(), u16());
    // Marked here directly, so that the call below is sure to read the emptied row.
    bearbeitet_.insert(grid_->Row());
    AlleZeilenNehmen();
    return true;
  }
  if (Key == Qt::Key_Backspace) {
    // The text changes only after this handler returns, so the rows are read once the event loop
    // runs again.
    QTimer::singleShot(0, this, [this] { AlleZeilenNehmen(); });
    return false;
  }
  return false;
}

void MannschaftGridWidget::anzeigeTakt() {
  if (zustand_.PressedEnterOnMannschaftNr < 0) return;
  if (MannschaftVervollstaendigen(grid_, zustand_, GetAktWettPtr())) {
    refresh();
    umg_.NeuZeichnen();
  }
}

bool MannschaftGridWidget::offeneEingabeNehmen() {
  if (!GetAktWettPtr()) return false;
  // Text still in the cell editor must reach the grid first, or the rows would be read without it.
  grid_->EditorUebernehmen();
  return AlleZeilenNehmen();
}

bool MannschaftGridWidget::teamEntfernen() {
  // Without a removed team nothing is redrawn and the caller gets false.
  if (!EntferneMannschaft(grid_, GetAktWettPtr())) return false;
  refresh();
  umg_.NeuZeichnen();
  return true;
}
