#include "streams/wmp/media_time_text.h"

#include <cmath>
#include <cstdio>

namespace lumelo {

std::string MediaTimeString(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Engine times come as binary fractions (1.9999999 for a seek to 2): a
  // time within a millisecond below a whole second counts as that second.
  const long long total = static_cast<long long>(std::floor(seconds + 0.001));
  const long long hours = total / 3600;
  const int minutes = static_cast<int>(total / 60 % 60);
  const int secs = static_cast<int>(total % 60);
  char text[48];
  if (hours > 0) std::snprintf(text, sizeof text, "%02lld:%02d:%02d", hours, minutes, secs);
  else std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
  return text;
}

}  // namespace lumelo
