/*
 * Exercises the grid and list helpers on objects held in memory, so no window is needed. Positions
 * are zero-based with the column first, and each test builds its own grid or list.
 */
#include "foundation/stringgridutils.h"

#include <gtest/gtest.h>

namespace {

// Text in every cell lets a test tell a cleared cell from one left alone.
MemoryStringGrid Filled(int cols, int rows) {
  MemoryStringGrid grid(cols, rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      grid.SetCells(c, r, u"x");
  return grid;
}

TEST(StringGridUtils, ClearFromColumnAndRow) {
  MemoryStringGrid grid = Filled(3, 3);
  // Only cells at or beyond both limits are cleared, here (1, 2) and (2, 2).
  StringGridClear(&grid, 1, 2);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(grid.Cells(c, r), (c >= 1 && r >= 2) ? u"" : u"x") << c << "," << r;
  // Negative starts count as 0, so the whole grid is emptied.
  StringGridClear(&grid, -1, -1);
  EXPECT_EQ(CountUsedColsAndRowsInStringGrid(&grid).Cols, 0);
  EXPECT_EQ(grid.Cells(0, 0), u"");
}

TEST(StringGridUtils, FitOnlyGrows) {
  MemoryStringGrid grid(2, 2);
  grid.SetCells(1, 1, u"keep");
  // Position 4 needs five columns, while row 0 exists already and leaves the row count alone.
  StringGridFitPos(&grid, 4, 0);
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.RowCount(), 2);
  StringGridFitRow(&grid, 6);
  EXPECT_EQ(grid.RowCount(), 7);
  StringGridFitCol(&grid, 1);
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.Cells(1, 1), u"keep");
  EXPECT_EQ(grid.Cells(9, 9), u""); // outside reads as empty
}

TEST(StringGridUtils, CountUsedCells) {
  MemoryStringGrid grid(6, 6);
  EXPECT_EQ(CountUsedColsInStringGrid(&grid), 0);
  EXPECT_EQ(CountUsedRowsInStringGrid(&grid), 0);
  grid.SetCells(4, 1, u"a");
  grid.SetCells(2, 3, u"b");
  grid.SetCells(5, 5, u" \t "); // blank after trimming
  const UsedColsAndRows used = CountUsedColsAndRowsInStringGrid(&grid);
  // The result is the highest used index, so text in column 4 gives 4, not 5.
  EXPECT_EQ(used.Cols, 4);
  EXPECT_EQ(used.Rows, 3);
  EXPECT_EQ(CountUsedColsInStringGrid(nullptr), 0);
}

TEST(StringGridUtils, TextOutListBoxSelectsTheNewLine) {
  MemoryListDisplay list;
  TextOutListBox(u"eins", &list);
  TextOutListBox(u"zwei", &list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Lines[1], u"zwei");
  EXPECT_EQ(list.Selected, 1);
  TextOutListBox(u"ignored", nullptr);
}

} // namespace
