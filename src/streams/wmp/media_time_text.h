// Time texts the way the media control writes them.
#pragma once

#include <string>

namespace lumelo {

// Whole seconds (fractions dropped; up to a millisecond below a whole second
// counts as that second) as "MM:SS" below an hour, "HH:MM:SS"
// from an hour on: 70 -> "01:10", 3720 -> "01:02:00". Negative or not a
// number -> "00:00".
std::string MediaTimeString(double seconds);

// 2^53, the largest whole number a double holds exactly. Times and byte
// positions that media or an engine report are limited to it before they
// become integers, so no conversion leaves the integer's range.
inline constexpr double kMaxExactWhole = 9007199254740992.0;

// The whole part of a time or a byte position, limited to 2^53; 0 for a
// negative or infinite value and for not a number.
long long WholeNonNegative(double value);

// floor(part / whole * 100) limited to 0..max; 0 when it is not a number.
int PercentOf(double part, double whole, int max);

}  // namespace lumelo
