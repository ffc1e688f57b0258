#pragma once

// Table model behind every string grid of the program: text cells addressed
// like the core's grids (column, row; row 0 the headings, shown as the
// horizontal header). A fill writes many cells between BeginUpdate and
// EndUpdate; the views then hear of it once, and rows that stay keep their
// place, so the cursor and an open editor survive a refill.

#include <QAbstractTableModel>

#include <functional>
#include <vector>

#include "foundation/l_str.h"

class StringGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit StringGridModel(QObject* parent = nullptr);

  // --- grid side (rows count the heading row) ---
  int GridCols() const { return cols_; }
  int GridRows() const { return rows_; }
  void SetGridCols(int count);
  void SetGridRows(int count);
  u16 Cell(int Col, int Row) const;
  void SetCell(int Col, int Row, const u16& text);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int count);
  void SetEditierbar(bool on) { editierbar_ = on; }
  bool Editierbar() const { return editierbar_; }
  void BeginUpdate();
  void EndUpdate();
  // The tooltip of a cell (grid coordinates); none when empty or unset.
  std::function<QString(int Col, int Row)> Hinweis;

  // --- model side (model row r is grid row r + 1) ---
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
  // A cell was changed by editing (not by a fill).
  void zelleBearbeitet(int Col, int Row);

private:
  void Umbauen(int cols, int rows);
  void Veroeffentlichen();

  int cols_ = 0, rows_ = 0;           // what the grid holds
  int sichtCols_ = 0, sichtRows_ = 0; // what the views were told (rows without heading)
  std::vector<u16> cells_;
  int fixedCols_ = 0;
  bool editierbar_ = false;
  int updateTiefe_ = 0;
  bool kopfGeaendert_ = false;
};
