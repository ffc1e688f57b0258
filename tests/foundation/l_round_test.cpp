#include "foundation/l_round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(LRound, HalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  const Case cases[] = {
      {2.5, 0, 3.0},
      {-2.5, 0, -3.0},
      {2.4999, 0, 2.0},
      {-0.4, 0, 0.0},
      {1234, -2, 1200.0},
      {1250, -2, 1300.0},
      {-1250, -2, -1300.0},
      {2.375, 2, 2.38},
      {-2.375, 2, -2.38},
      {12.3456, 3, 12.346},
      {0.0, 5, 0.0},
      // Adding 0.5 before cutting would give 1 here.
      {0.49999999999999994, 0, 0.0},
      // Odd integers above 2^52 are already whole and stay as they are.
      {4503599627370497.0, 0, 4503599627370497.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(L_ROUND_GetRound(c.value, c.decimals), c.expected)
        << c.value << " @" << c.decimals;
    EXPECT_DOUBLE_EQ(L_ROUND_GetRoundDouble(c.value, c.decimals), c.expected)
        << c.value << " @" << c.decimals;
  }
}

// 1.005 lies just below the half in 64 bits but not in extended precision: the
// extended variant must round its argument before narrowing it.
TEST(LRound, IntermediatesKeepTheirWidth) {
  EXPECT_DOUBLE_EQ(L_ROUND_GetRound(1.005, 2), 1.0);
  EXPECT_DOUBLE_EQ(L_ROUND_GetRoundDouble(1.005L, 2), 1.01);
}

TEST(LRound, ExtremeArguments) {
  const double big = std::numeric_limits<double>::max();
  EXPECT_EQ(L_ROUND_GetRound(big, 5), big); // no infinity from scaling
  EXPECT_EQ(L_ROUND_GetRound(1.5, 1000000), 1.5);
  EXPECT_EQ(L_ROUND_GetRound(123.0, -1000000), 0.0);
  EXPECT_TRUE(std::isnan(L_ROUND_GetRound(std::nan(""), 2)));
  EXPECT_TRUE(std::isinf(L_ROUND_GetRoundDouble(INFINITY, 2)));
}

} // namespace
