#pragma once

// Integer limits.
int MinInt(int IntVal1, int IntVal2);
int MaxInt(int IntVal1, int IntVal2);
// The value raised to at least the limit.
int LimitLowInt(int IntVal, int IntLimit);
// The value lowered to at most the limit.
int LimitHighInt(int IntVal, int IntLimit);
// The value kept between the two limits; the smaller limit is the lower bound
// whichever order they come in.
int LimitLowHighInt(int IntVal, int MinIntLimit, int MaxIntLimit);
