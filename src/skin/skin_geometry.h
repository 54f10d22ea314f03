// Pixel and value arithmetic of the skinned window engine. Every formula is
// evaluated in double precision and truncated toward zero when it becomes an
// integer. Pure functions; no window system.
#pragma once

#include <optional>

namespace lumelo {

// Truncates toward zero. Values beyond int's range are clamped to it and NaN
// gives 0, so no conversion is ever undefined.
int TruncateToInt(double value);

// A slider whose track is not wider than its thumb has no room to move: the
// thumb stays at the track's left edge and the value reads as the minimum.
// A slider whose minimum equals its maximum puts its thumb there too.

// The thumb's left for a value: track left + (current - minimum) /
// (maximum - minimum) x (track width - thumb width), truncated as a whole.
int SliderThumbLeft(int trackLeft, int trackWidth, int thumbWidth, int minimum, int maximum, int current);

// The value for a thumb standing `offset` pixels right of the track's left:
// minimum + offset / (track width - thumb width) x (maximum - minimum), truncated.
int SliderValueAt(int offset, int trackWidth, int thumbWidth, int minimum, int maximum);

// The thumb's left that centres it under the cursor (`cursorX` in the track's
// client coordinates), kept within the track.
int ThumbLeftUnderCursor(int cursorX, int trackLeft, int trackWidth, int thumbWidth);

// The thumb's top for a placement: -2 above the track, -1 top edges aligned,
// 0 centred, 1 bottom edges aligned, 2 below. nullopt for any other placement.
std::optional<int> ThumbTopForPlacement(int placement, int trackTop, int trackHeight, int thumbHeight);

// An anchored control's distances, taken when it was registered.
struct AnchorDistances {
  int left = 0;
  int top = 0;
  int rightGap = 0;   // parent's client right - control's right
  int bottomGap = 0;  // parent's client bottom - control's bottom
  int width = 0;
  int height = 0;
  bool anchorLeft = true, anchorTop = true, anchorRight = false, anchorBottom = false;
};

struct ControlPlace {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ControlPlace&) const = default;
};

// The control's place in a parent whose client area is now cw x ch. Anchored
// right, it follows the right edge, or stretches when also anchored left; not
// anchored top, it follows the bottom edge; anchored top and bottom, it
// stretches. Always computed from the registered distances.
ControlPlace AnchoredPlace(const AnchorDistances& anchor, int cw, int ch);

}  // namespace lumelo
