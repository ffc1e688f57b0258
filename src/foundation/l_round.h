#pragma once

// Rounding half away from zero to a number of decimals (negative: tens, hundreds…).
double L_ROUND_GetRound(double Argument, int Nachkommastellen);
// The same in extended precision; only the result is narrowed to 64 bits.
double L_ROUND_GetRoundDouble(long double Argument, int Nachkommastellen);
