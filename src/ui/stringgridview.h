#pragma once

// The string grid widget: a table view over a StringGridModel that behaves
// like the program's grids. Columns left of FixedCols stay in place while the
// others scroll and never take the cursor. In an editable grid a cell is
// edited once the user starts to (typing over it, F2, a double click, Delete
// or Backspace), every keystroke then reaches the cell at once, and Escape
// puts back the text the cell had before. The owner sees key presses before
// the grid moves the cursor and can take over the move. Implements
// AnzeigeGrid so the column engine and the grid logic of the core drive it
// directly.

#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <vector>

#include "stringgridmodel.h"
#include "tables/dispspalten.h"

#include <QLineEdit>

// How one cell is drawn; defaults draw the text plainly.
struct ZellStil {
  QColor Hintergrund;
  QColor Schrift;
  bool Fett = false;
  bool Zentriert = false;
  bool TextErsetzen = false; // show Text instead of the cell's text
  QString Text;
  QColor Rahmen;           // frame around the cell
  bool Verblassen = false; // fade towards white at the edges
};

class StringGridView;

class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit GridDelegate(StringGridView* view);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

protected:
  bool eventFilter(QObject* object, QEvent* event) override;

private:
  StringGridView* view_;
};

class StringGridView : public QTableView, public AnzeigeGrid {
  Q_OBJECT
public:
  explicit StringGridView(QWidget* parent = nullptr);

  StringGridModel* Modell() const { return model_; }
  void SetEditierbar(bool on);
  bool Editierbar() const { return model_->Editierbar(); }
  // Where typed keys go: the open cell editor, else the grid itself.
  QWidget* TastaturZiel();
  QLineEdit* OffenerEditor() const { return editor_; }
  // Puts the text of the open editor into its cell; the editor stays open.
  void EditorUebernehmen();
  // Closes the open editor and empties every row below the headings.
  void Leeren();

  // --- AnzeigeGrid ---
  int ColCount() const override { return model_->GridCols(); }
  int RowCount() const override { return model_->GridRows(); }
  void SetColCount(int count) override;
  void SetRowCount(int count) override;
  u16 Cells(int Col, int Row) const override { return model_->Cell(Col, Row); }
  void SetCells(int Col, int Row, const u16& text) override { model_->SetCell(Col, Row, text); }
  int FixedCols() const override { return model_->FixedCols(); }
  void SetFixedCols(int count) override;
  int ColWidth(int Col) const override;
  void SetColWidth(int Col, int Width) override;
  void SetDefaultRowHeight(int Height) override;
  int Col() const override;
  int Row() const override;
  void SetCol(int Col) override;
  void SetRow(int Row) override;
  void BeginUpdate() override;
  void EndUpdate() override;

  // --- what the owner hooks in ---
  // A key press before the grid handles it; true when the owner did all there
  // is to do (the grid then does not move).
  std::function<bool(int Key, Qt::KeyboardModifiers Mods)> TasteGedrueckt;
  // After the press and the grid's own move.
  std::function<void(int Key, Qt::KeyboardModifiers Mods)> NachTaste;
  std::function<void(int Key)> TasteLosgelassen;
  // Mouse in grid coordinates (-1 outside the cells); after the grid's own handling.
  std::function<void(int Col, int Row)> MausGedrueckt;
  std::function<void(int Col, int Row)> MausLosgelassen;
  // The mouse moved with a button held (Col and Row as above; Global on the
  // screen), so a drag out of a cell can follow it.
  std::function<void(int Col, int Row, QPoint Global)> MausBewegt;
  std::function<ZellStil(int Col, int Row)> Stil;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void updateGeometries() override;
  bool eventFilter(QObject* object, QEvent* event) override;

private:
  friend class GridDelegate;
  bool Taste(QKeyEvent* event, QLineEdit* editor);
  void StandardBewegung(int Key, Qt::KeyboardModifiers Mods);
  void GeheZu(int Col, int Row);
  void EditorOeffnen();
  // Escape: the cell gets back the text it had when its editor opened.
  void EditorZuruecksetzen();
  void FesteSpaltenAnpassen();
  int FesteBreite() const;
  int PassendeBreite(int Col) const;
  void GridPosition(QMouseEvent* event, QTableView* von, int& Col, int& Row) const;

  StringGridModel* model_;
  GridDelegate* delegate_;
  QTableView* fest_;
  QPointer<QLineEdit> editor_;
  QPersistentModelIndex editorZelle_;
  QString editorVorher_;
  std::vector<int> breiten_;
  int zeilenHoehe_ = 0;
  bool festSichtbar_ = false;
  bool anEditor_ = false; // a key is on its way to the open editor
};
