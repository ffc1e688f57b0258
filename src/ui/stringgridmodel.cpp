/*
 * Keeps the texts of a grid row by row in one flat vector and presents them to Qt's views as a
 * table. The grid has two sizes, the one it holds and the one last announced, and rowCount and
 * columnCount answer with the announced one. Texts are stored at once, while Veroeffentlichen
 * brings the two sizes together, either straight after a resize or when the outermost EndUpdate
 * closes a fill. An edit made in a view enters through setData, is stored by SetCell like any
 * other write and is then reported by zelleBearbeitet.
 */
#include "stringgridmodel.h"

#include <algorithm>

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Changes the storage only, so the caller must publish afterwards. Negative sizes count as 0.
// Cells inside both the old and the new shape keep their text, and new ones start empty.
void StringGridModel::Umbauen(int cols, int rows) {
  cols = std::max(cols, 0);
  rows = std::max(rows, 0);
  if (cols == cols_ && rows == rows_) return;
  if (cols == cols_) {
    // The cells lie row by row: rows come and go at the end. The lists grow
    // a row at a time while they are filled, which must not copy the grid
    // each time.
    cells_.resize(static_cast<std::size_t>(cols) * rows);
    rows_ = rows;
    return;
  }
  // Another column count shifts the flat index of the cells: going from 3 to 4 columns, column 1
  // of row 2 moves from 2 * 3 + 1 = 7 to 2 * 4 + 1 = 9.
  std::vector<u16> neu(static_cast<std::size_t>(cols) * rows);
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c)
      neu[static_cast<std::size_t>(r) * cols + c] =
          std::move(cells_[static_cast<std::size_t>(r) * cols_ + c]);
  cells_ = std::move(neu);
  cols_ = cols;
  rows_ = rows;
}

void StringGridModel::SetGridCols(int count) {
  Umbauen(count, rows_);
  if (updateTiefe_ == 0) Veroeffentlichen();
}

void StringGridModel::SetGridRows(int count) {
  Umbauen(cols_, count);
  if (updateTiefe_ == 0) Veroeffentlichen();
}

u16 StringGridModel::Cell(int Col, int Row) const {
  if (Col < 0 || Row < 0 || Col >= cols_ || Row >= rows_) return u16();
  return cells_[static_cast<std::size_t>(Row) * cols_ + Col];
}

void StringGridModel::SetCell(int Col, int Row, const u16& text) {
  if (Col < 0 || Row < 0 || Col >= cols_ || Row >= rows_) return;
  u16& z = cells_[static_cast<std::size_t>(Row) * cols_ + Col];
  if (z == text) return;
  z = text;
  if (Row == 0) kopfGeaendert_ = true;
  if (updateTiefe_ > 0) return;
  if (Row == 0) {
    kopfGeaendert_ = false;
    if (Col < sichtCols_) emit headerDataChanged(Qt::Horizontal, Col, Col);
  } else if (Col < sichtCols_ && Row - 1 < sichtRows_) {
    const QModelIndex i = index(Row - 1, Col);
    emit dataChanged(i, i);
  }
}

void StringGridModel::SetFixedCols(int count) {
  count = std::max(count, 0);
  if (count == fixedCols_) return;
  fixedCols_ = count;
  // The fixed columns affect flags and painting, so all cells are announced as changed. Inside an
  // update the closing publish does this.
  if (updateTiefe_ == 0 && sichtRows_ > 0 && sichtCols_ > 0)
    emit dataChanged(index(0, 0), index(sichtRows_ - 1, sichtCols_ - 1));
}

void StringGridModel::BeginUpdate() {
  ++updateTiefe_;
}

void StringGridModel::EndUpdate() {
  // Nested updates publish once, at the outermost end. A surplus EndUpdate does nothing.
  if (updateTiefe_ > 0 && --updateTiefe_ == 0) Veroeffentlichen();
}

// Tells the views what changed since they last heard: first the shape, row
// and column ranges one by one so that surviving rows keep their identity,
// then every cell and the headings.
void StringGridModel::Veroeffentlichen() {
  // The heading row is no model row: 5 grid rows give 4, and a grid without rows gives 0 instead
  // of -1.
  const int zeilen = std::max(rows_ - 1, 0);
  if (cols_ > sichtCols_) {
    beginInsertColumns({}, sichtCols_, cols_ - 1);
    // Qt expects the count to change between the begin and the end call, and columnCount answers
    // from this field.
    sichtCols_ = cols_;
    endInsertColumns();
  } else if (cols_ < sichtCols_) {
    beginRemoveColumns({}, cols_, sichtCols_ - 1);
    sichtCols_ = cols_;
    endRemoveColumns();
  }
  if (zeilen > sichtRows_) {
    beginInsertRows({}, sichtRows_, zeilen - 1);
    sichtRows_ = zeilen;
    endInsertRows();
  } else if (zeilen < sichtRows_) {
    beginRemoveRows({}, zeilen, sichtRows_ - 1);
    sichtRows_ = zeilen;
    endRemoveRows();
  }
  if (sichtRows_ > 0 && sichtCols_ > 0)
    emit dataChanged(index(0, 0), index(sichtRows_ - 1, sichtCols_ - 1));
  if (sichtCols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, sichtCols_ - 1);
  kopfGeaendert_ = false;
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : sichtRows_;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : sichtCols_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // During an open update the views may still ask for rows the grid has already dropped. Cell
  // answers those with an empty text.
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return QString::fromStdU16String(Cell(index.column(), index.row() + 1));
  if (role == Qt::ToolTipRole && Hinweis) {
    const QString h = Hinweis(index.column(), index.row() + 1);
    if (!h.isEmpty()) return h;
  }
  return {};
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int col = index.column(), row = index.row() + 1;
  const u16 text = value.toString().toStdU16String();
  if (Cell(col, row) == text) return true;
  // Stored before the signal, so a listener that reads the cell finds the new text.
  SetCell(col, row, text);
  emit zelleBearbeitet(col, row);
  return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return QString::fromStdU16String(Cell(section, 0));
  return section + 1;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // A fixed column stays readable but can be neither selected nor edited, even when the grid is
  // editable.
  if (index.column() < fixedCols_) return Qt::ItemIsEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editierbar_) f |= Qt::ItemIsEditable;
  return f;
}
