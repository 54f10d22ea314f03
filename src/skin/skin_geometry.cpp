/*
 * Pure slider and anchor arithmetic, done in double and truncated toward zero into int, saturating
 * at the int limits. Room, the track width left over beside the thumb, links thumb position and
 * value: SliderThumbLeft and SliderValueAt map between the two, and a track no wider than its
 * thumb gives zero room.
 */
#include "skin/skin_geometry.h"

#include <climits>
#include <cmath>

namespace lumelo {
namespace {

double Room(int trackWidth, int thumbWidth) {
  const double room = static_cast<double>(trackWidth) - thumbWidth;
  return room > 0 ? room : 0;
}

}  // namespace

int TruncateToInt(double value) {
  // NaN gives 0 and out-of-range values saturate before the cast, which would otherwise be
  // undefined.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int SliderThumbLeft(int trackLeft, int trackWidth, int thumbWidth, int minimum, int maximum, int current) {
  const double range = static_cast<double>(maximum) - minimum;
  // An empty range pins the thumb at the track's left; e.g. left 10, track 200, thumb 20, range
  // 0..100, current 25 gives 10 + 0.25 * 180 = 55.
  if (range == 0) return trackLeft;
  return TruncateToInt(trackLeft + (static_cast<double>(current) - minimum) / range * Room(trackWidth, thumbWidth));
}

int SliderValueAt(int offset, int trackWidth, int thumbWidth, int minimum, int maximum) {
  const double room = Room(trackWidth, thumbWidth);
  // With no room every offset maps to the minimum.
  if (room == 0) return minimum;
  return TruncateToInt(minimum + offset / room * (static_cast<double>(maximum) - minimum));
}

int ThumbLeftUnderCursor(int cursorX, int trackLeft, int trackWidth, int thumbWidth) {
  // Centres the thumb on the cursor, then clamps it into trackLeft to trackLeft plus room.
  int x = TruncateToInt(cursorX - thumbWidth / 2.0 + trackLeft);
  if (x < trackLeft) x = trackLeft;
  const int last = TruncateToInt(trackLeft + Room(trackWidth, thumbWidth));
  if (x > last) x = last;
  return x;
}

std::optional<int> ThumbTopForPlacement(int placement, int trackTop, int trackHeight, int thumbHeight) {
  const double tt = trackTop, th = trackHeight, kh = thumbHeight;
  switch (placement) {
    // E.g. track top 40, height 10, thumb 20: -2 gives 20, 0 gives 40 + (10 - 20) / 2 = 35, 2
    // gives 50.
    case -2: return TruncateToInt(tt - kh);
    case -1: return TruncateToInt(tt);
    case 0: return TruncateToInt(tt + (th - kh) / 2);
    case 1: return TruncateToInt(tt + th - kh);
    case 2: return TruncateToInt(tt + th);
    default: return std::nullopt;
  }
}

ControlPlace AnchoredPlace(const AnchorDistances& a, int cw, int ch) {
  ControlPlace p{a.left, a.top, a.width, a.height};
  // Right anchoring stretches the width when left is also anchored, else moves the child with the
  // right edge; e.g. cw 500, left 20, gap 30 gives width 450. Without a top anchor the child moves
  // with the bottom whatever anchorBottom says.
  if (a.anchorRight) {
    if (a.anchorLeft) {
      p.width = TruncateToInt(static_cast<double>(cw) - a.left - a.rightGap);
    } else {
      p.left = TruncateToInt(static_cast<double>(cw) - a.width - a.rightGap);
    }
  }
  if (a.anchorTop) {
    if (a.anchorBottom) p.height = TruncateToInt(static_cast<double>(ch) - a.top - a.bottomGap);
  } else {
    p.top = TruncateToInt(static_cast<double>(ch) - a.height - a.bottomGap);
  }
  return p;
}

}  // namespace lumelo
