#pragma once

#include "foundation/l_str.h"

#include <vector>

// A table of text cells addressed by column and row (both from 0), as the
// program's grids show them. The desktop program implements it on its grid
// widgets; MemoryStringGrid serves everything without a screen.
class StringGrid {
public:
  virtual ~StringGrid() = default;
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
  virtual void SetColCount(int count) = 0;
  virtual void SetRowCount(int count) = 0;
  // Reading outside the grid gives the empty text; writing there is ignored.
  virtual u16 Cells(int Col, int Row) const = 0;
  virtual void SetCells(int Col, int Row, const u16& text) = 0;
};

class MemoryStringGrid : public StringGrid {
public:
  MemoryStringGrid() = default;
  MemoryStringGrid(int colCount, int rowCount);

  int ColCount() const override { return colCount_; }
  int RowCount() const override { return rowCount_; }
  void SetColCount(int count) override;
  void SetRowCount(int count) override;
  u16 Cells(int Col, int Row) const override;
  void SetCells(int Col, int Row, const u16& text) override;

private:
  bool Inside(int Col, int Row) const;
  void Resize(int colCount, int rowCount);

  int colCount_ = 0;
  int rowCount_ = 0;
  std::vector<u16> cells_; // row by row
};

// A list of text lines on screen with one selected line.
class ListDisplay {
public:
  virtual ~ListDisplay() = default;
  virtual int Count() const = 0;
  virtual void AddLine(const u16& text) = 0;
  // Selects the line with that index (from 0); -1 selects nothing.
  virtual void SelectLine(int index) = 0;
};

class MemoryListDisplay : public ListDisplay {
public:
  int Count() const override { return static_cast<int>(Lines.size()); }
  void AddLine(const u16& text) override { Lines.push_back(text); }
  void SelectLine(int index) override { Selected = index; }

  std::vector<u16> Lines;
  int Selected = -1;
};

// Empties every cell from column StartCol and row StartRow onwards.
void StringGridClear(StringGrid* StringGridPtr, int StartCol, int StartRow);

// Enlarge the grid so that the column, the row or both exist; never shrink it.
void StringGridFitCol(StringGrid* StringGridPtr, int Col);
void StringGridFitRow(StringGrid* StringGridPtr, int Row);
void StringGridFitPos(StringGrid* StringGridPtr, int Col, int Row);

// The highest column and the highest row index holding a cell that is not blank
// after trimming; 0 and 0 for an empty grid.
struct UsedColsAndRows {
  int Cols = 0;
  int Rows = 0;
};
UsedColsAndRows CountUsedColsAndRowsInStringGrid(const StringGrid* StringGridPtr);
int CountUsedColsInStringGrid(const StringGrid* StringGridPtr);
int CountUsedRowsInStringGrid(const StringGrid* StringGridPtr);

// Appends a line to the list display and selects it.
void TextOutListBox(const u16& TextStr, ListDisplay* ListBoxPtr);
