// Time texts the way the media control writes them.
#pragma once

#include <string>

namespace lumelo {

// Whole seconds (fractions dropped; up to a millisecond below a whole second
// counts as that second) as "MM:SS" below an hour, "HH:MM:SS"
// from an hour on: 70 -> "01:10", 3720 -> "01:02:00". Negative or not a
// number -> "00:00".
std::string MediaTimeString(double seconds);

}  // namespace lumelo
