#include "streams/wmp/media_time_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumelo {

long long WholeNonNegative(double value) {
  if (!std::isfinite(value) || value <= 0) return 0;
  return static_cast<long long>(std::floor(std::min(value, kMaxExactWhole)));
}

int PercentOf(double part, double whole, int max) {
  const double percent = std::floor(part / whole * 100);
  if (!(percent > 0)) return 0;
  return percent >= max ? max : static_cast<int>(percent);
}

std::string MediaTimeString(double seconds) {
  // Engine times come as binary fractions (1.9999999 for a seek to 2): a
  // time within a millisecond below a whole second counts as that second.
  const long long total = WholeNonNegative(seconds + 0.001);
  const long long hours = total / 3600;
  const int minutes = static_cast<int>(total / 60 % 60);
  const int secs = static_cast<int>(total % 60);
  char text[48];
  if (hours > 0) std::snprintf(text, sizeof text, "%02lld:%02d:%02d", hours, minutes, secs);
  else std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
  return text;
}

}  // namespace lumelo
