/*
 * Keeps a text table in memory and offers helpers that work on any grid or line list through the
 * abstract interfaces. Size changes of the memory grid all go through one resize, which rebuilds
 * the cell vector, so vector and counts stay in step. The helpers accept a null pointer and then
 * do nothing or report 0.
 */
#include "foundation/stringgridutils.h"

#include <algorithm>

MemoryStringGrid::MemoryStringGrid(int colCount, int rowCount) {
  Resize(colCount, rowCount);
}

void MemoryStringGrid::SetColCount(int count) {
  Resize(count, rowCount_);
}
void MemoryStringGrid::SetRowCount(int count) {
  Resize(colCount_, count);
}

bool MemoryStringGrid::Inside(int Col, int Row) const {
  return Col >= 0 && Row >= 0 && Col < colCount_ && Row < rowCount_;
}

u16 MemoryStringGrid::Cells(int Col, int Row) const {
  if (!Inside(Col, Row)) return u16();
  // Widening before the multiplication keeps the index from overflowing int on large grids.
  return cells_[static_cast<std::size_t>(Row) * colCount_ + Col];
}

void MemoryStringGrid::SetCells(int Col, int Row, const u16& text) {
  if (Inside(Col, Row)) cells_[static_cast<std::size_t>(Row) * colCount_ + Col] = text;
}

// Cells that stay inside the new bounds keep their text.
void MemoryStringGrid::Resize(int colCount, int rowCount) {
  colCount = std::max(colCount, 0);
  rowCount = std::max(rowCount, 0);
  std::vector<u16> cells(static_cast<std::size_t>(colCount) * rowCount);
  // A new column count moves the cells: going from 3 to 5 columns, column 1 of row 2 moves from
  // index 7 to 11. The old counts must therefore stay untouched until the loop is done.
  for (int r = 0; r < std::min(rowCount, rowCount_); ++r)
    for (int c = 0; c < std::min(colCount, colCount_); ++c)
      cells[static_cast<std::size_t>(r) * colCount + c] =
          std::move(cells_[static_cast<std::size_t>(r) * colCount_ + c]);
  cells_ = std::move(cells);
  colCount_ = colCount;
  rowCount_ = rowCount;
}

void StringGridClear(StringGrid* StringGridPtr, int StartCol, int StartRow) {
  if (!StringGridPtr) return;
  for (int r = std::max(StartRow, 0); r < StringGridPtr->RowCount(); ++r)
    for (int c = std::max(StartCol, 0); c < StringGridPtr->ColCount(); ++c)
      StringGridPtr->SetCells(c, r, u16());
}

void StringGridFitCol(StringGrid* StringGridPtr, int Col) {
  // Col is an index, so column 4 needs a count of 5.
  if (StringGridPtr && Col >= StringGridPtr->ColCount()) StringGridPtr->SetColCount(Col + 1);
}

void StringGridFitRow(StringGrid* StringGridPtr, int Row) {
  if (StringGridPtr && Row >= StringGridPtr->RowCount()) StringGridPtr->SetRowCount(Row + 1);
}

void StringGridFitPos(StringGrid* StringGridPtr, int Col, int Row) {
  StringGridFitCol(StringGridPtr, Col);
  StringGridFitRow(StringGridPtr, Row);
}

UsedColsAndRows CountUsedColsAndRowsInStringGrid(const StringGrid* StringGridPtr) {
  UsedColsAndRows used;
  if (!StringGridPtr) return used;
  for (int r = 0; r < StringGridPtr->RowCount(); ++r)
    for (int c = 0; c < StringGridPtr->ColCount(); ++c)
      if (!L_STR_Unblank(StringGridPtr->Cells(c, r)).empty()) {
        // These are indices, not counts: text only in column 0, row 0 gives the same 0 and 0 as an
        // empty grid.
        used.Cols = std::max(used.Cols, c);
        used.Rows = std::max(used.Rows, r);
      }
  return used;
}

int CountUsedColsInStringGrid(const StringGrid* StringGridPtr) {
  return CountUsedColsAndRowsInStringGrid(StringGridPtr).Cols;
}

int CountUsedRowsInStringGrid(const StringGrid* StringGridPtr) {
  return CountUsedColsAndRowsInStringGrid(StringGridPtr).Rows;
}

void TextOutListBox(const u16& TextStr, ListDisplay* ListBoxPtr) {
  if (!ListBoxPtr) return;
  ListBoxPtr->AddLine(TextStr);
  ListBoxPtr->SelectLine(ListBoxPtr->Count() - 1);
}
