#include "foundation/l_round.h"

#include <algorithm>
#include <cmath>

namespace {

// Scaling one factor of ten at a time (rather than by a power computed once)
// keeps the results identical to what stored files were written with. Beyond
// this many decimals no value of either width has digits left to round.
constexpr int kMaxDecimals = 10000;

template <typename Real> Real RoundHalfAwayFromZero(Real value, int decimals) {
  if (!std::isfinite(value)) return value;
  const int n = std::clamp(decimals, -kMaxDecimals, kMaxDecimals);
  Real scaled = value;
  for (int i = 0; i < n; ++i) {
    scaled *= Real(10);
    // Too large to scale means the value has no digits at that many decimals.
    if (std::isinf(scaled)) return value;
  }
  for (int i = 0; i > n; --i)
    scaled /= Real(10);
  // Half away from zero, decided on the exact fraction: adding 0.5 first would
  // itself round (0.49999999999999994 became 1, odd integers above 2^52 grew by one).
  Real whole = std::trunc(scaled);
  if (std::fabs(scaled - whole) >= Real(0.5)) whole += scaled >= Real(0) ? Real(1) : Real(-1);
  scaled = whole;
  for (int i = 0; i < n; ++i)
    scaled /= Real(10);
  for (int i = 0; i > n; --i)
    scaled *= Real(10);
  return scaled;
}

} // namespace

double L_ROUND_GetRound(double Argument, int Nachkommastellen) {
  return RoundHalfAwayFromZero<double>(Argument, Nachkommastellen);
}

double L_ROUND_GetRoundDouble(long double Argument, int Nachkommastellen) {
  return static_cast<double>(RoundHalfAwayFromZero<long double>(Argument, Nachkommastellen));
}
