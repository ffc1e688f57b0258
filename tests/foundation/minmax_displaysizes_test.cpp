/*
 * Checks the integer limit helpers and the column widths and font sizes that InitSizes derives
 * from a screen resolution, with 96 as 100 percent. The sizes are one shared object, so the
 * reference taken once shows the values of each later InitSizes.
 */
#include "foundation/displaysizes.h"
#include "foundation/minmax.h"

#include <gtest/gtest.h>

namespace {

TEST(MinMax, Limits) {
  EXPECT_EQ(MinInt(3, -2), -2);
  EXPECT_EQ(MaxInt(3, -2), 3);
  EXPECT_EQ(LimitLowInt(1, 5), 5);
  EXPECT_EQ(LimitLowInt(9, 5), 9);
  EXPECT_EQ(LimitHighInt(9, 5), 5);
  EXPECT_EQ(LimitHighInt(1, 5), 1);
  struct Case {
    int value, lo, hi, expected;
  };
  // Bounds in the wrong order are swapped: -3 between 10 and 1 gives 1.
  const Case cases[] = {{5, 1, 10, 5},  {-3, 1, 10, 1},  {42, 1, 10, 10},
                        {-3, 10, 1, 1}, {42, 10, 1, 10}, {7, 7, 7, 7}};
  for (const auto& c : cases)
    EXPECT_EQ(LimitLowHighInt(c.value, c.lo, c.hi), c.expected)
        << c.value << " " << c.lo << " " << c.hi;
}

TEST(DisplaySizes, ScaledByTheScreenResolution) {
  InitSizes(144);
  const DisplaySizes& s = GetDisplaySizes();
  EXPECT_EQ(s.FontFactorPercent, 150);
  EXPECT_EQ(s.Width_Name, 210);
  EXPECT_EQ(s.Width_Verein, 180);
  EXPECT_EQ(s.Width_Kanal, 72);
  EXPECT_EQ(s.Width_Land, 72);
  EXPECT_EQ(s.Width_Jugendlich, 30);
  EXPECT_EQ(s.Width_Modell, 180);
  EXPECT_EQ(GetFontFactor(10), 15);

  // 100 * 100 / 96 is 104. A base width of 48 then gives 4992 / 100 = 49, cut off and not rounded.
  InitSizes(100); // 104 %; every step divides as integers
  EXPECT_EQ(s.FontFactorPercent, 104);
  EXPECT_EQ(s.Width_Kanal, 49);
  EXPECT_EQ(s.Width_Jugendlich, 20);

  InitSizes(20); // a factor of 20 % still scales fonts by 30 %
  EXPECT_EQ(GetFontFactor(100), 30);

  InitSizes(96);
  EXPECT_EQ(s.Width_Name, 140);
  EXPECT_EQ(GetFontFactor(12), 12);
}

} // namespace
