/*
 * Bounds integers from one side or both with the standard minimum and maximum.
 */
#include "foundation/minmax.h"

#include <algorithm>

int MinInt(int IntVal1, int IntVal2) {
  return std::min(IntVal1, IntVal2);
}
int MaxInt(int IntVal1, int IntVal2) {
  return std::max(IntVal1, IntVal2);
}
int LimitLowInt(int IntVal, int IntLimit) {
  return std::max(IntVal, IntLimit);
}
int LimitHighInt(int IntVal, int IntLimit) {
  return std::min(IntVal, IntLimit);
}

int LimitLowHighInt(int IntVal, int MinIntLimit, int MaxIntLimit) {
  // std::clamp needs its lower bound first, so the limits are sorted: 15 with limits 10 and 3
  // gives 10.
  const int low = std::min(MinIntLimit, MaxIntLimit);
  const int high = std::max(MinIntLimit, MaxIntLimit);
  return std::clamp(IntVal, low, high);
}
