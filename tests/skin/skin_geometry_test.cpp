#include "skin/skin_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace lumelo {
namespace {

TEST(TruncateToInt, TruncatesTowardZeroAndClampsWhatIntCannotHold) {
  EXPECT_EQ(TruncateToInt(142.01), 142);
  EXPECT_EQ(TruncateToInt(60.5), 60);
  EXPECT_EQ(TruncateToInt(-2.7), -2);
  EXPECT_EQ(TruncateToInt(1e12), INT_MAX);
  EXPECT_EQ(TruncateToInt(-1e12), INT_MIN);
  EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}

TEST(SliderThumbLeft, PlacesTheValueAlongTheTracksFreeRoom) {
  const struct {
    int trackLeft, trackWidth, thumbWidth, minimum, maximum, current, want;
  } cases[] = {
      {117, 62, 21, 0, 100, 61, 142},  // the built-in volume slider: 117 + 0.61 x 41 = 142.01
      {8, 259, 29, 0, 100, 61, 148},   // the built-in progress slider: 8 + 0.61 x 230 = 148.3
      {117, 62, 21, 0, 100, 0, 117},
      {117, 62, 21, 0, 100, 100, 158},
      {0, 100, 20, -50, 50, 0, 40},
      {10, 62, 21, INT_MIN, INT_MAX, INT_MAX, 51},  // no overflow at the extremes
      {10, 20, 20, 0, 100, 50, 10},                 // no room: stays at the track's left
      {10, 15, 20, 0, 100, 50, 10},                 // track narrower than the thumb
      {10, 62, 21, 5, 5, 5, 10},                    // empty range
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SliderThumbLeft(c.trackLeft, c.trackWidth, c.thumbWidth, c.minimum, c.maximum, c.current), c.want)
        << c.current << " in " << c.minimum << ".." << c.maximum;
  }
}

TEST(SliderValueAt, ReadsTheValueFromTheThumbsOffset) {
  const struct {
    int offset, trackWidth, thumbWidth, minimum, maximum, want;
  } cases[] = {
      {41, 62, 21, 0, 100, 100},
      {20, 62, 21, 0, 100, 48},  // 20 / 41 x 100 = 48.78
      {0, 62, 21, 0, 100, 0},
      {20, 62, 21, 10, 50, 29},  // 10 + 19.5
      {20, 62, 21, -100, 0, -51},  // -100 + 48.78, truncated toward zero
      {5, 20, 20, 7, 100, 7},    // no room: the minimum
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SliderValueAt(c.offset, c.trackWidth, c.thumbWidth, c.minimum, c.maximum), c.want) << c.offset;
  }
}

TEST(ThumbLeftUnderCursor, CentresTheThumbOnTheCursorWithinTheTrack) {
  const struct {
    int cursorX, want;
  } cases[] = {
      {0, 100},    // far left: at the track's edge, not half a thumb outside it
      {-40, 100},
      {31, 120},   // 31 - 10.5 + 100 = 120.5
      {30, 119},
      {61, 141},   // far right: track left + 62 - 21
      {500, 141},
  };
  for (const auto& c : cases) EXPECT_EQ(ThumbLeftUnderCursor(c.cursorX, 100, 62, 21), c.want) << c.cursorX;
  EXPECT_EQ(ThumbLeftUnderCursor(50, 100, 15, 21), 100);  // track narrower than the thumb
}

TEST(ThumbTopForPlacement, PutsTheThumbAboveOnOrBelowTheTrack) {
  const struct {
    int placement;
    std::optional<int> want;
  } cases[] = {
      {-2, 55}, {-1, 62}, {0, 60},  // 62 + (4 - 7) / 2 = 60.5
      {1, 59},  {2, 66},  {3, std::nullopt}, {-3, std::nullopt}, {INT_MIN, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ThumbTopForPlacement(c.placement, 62, 4, 7), c.want) << c.placement;
}

TEST(AnchoredPlace, FollowsOrStretchesWithTheAnchoredEdges) {
  // A 30 x 20 control at 150, 10 in a 200 x 100 client area: 20 to the right
  // edge and 70 to the bottom. The client area grows to 260 x 140.
  const struct {
    bool left, top, right, bottom;
    ControlPlace want;
  } cases[] = {
      {false, true, true, false, {210, 10, 30, 20}},  // right only: moves with the right edge
      {true, true, true, false, {150, 10, 90, 20}},   // left and right: stretches
      {true, true, false, true, {150, 10, 30, 60}},   // top and bottom: stretches down
      {true, false, false, false, {150, 50, 30, 20}}, // neither top nor bottom: follows the bottom
      {true, false, false, true, {150, 50, 30, 20}},  // bottom only: the same
      {false, true, false, false, {150, 10, 30, 20}}, // neither left nor right: stays
  };
  for (const auto& c : cases) {
    AnchorDistances a{150, 10, 20, 70, 30, 20, c.left, c.top, c.right, c.bottom};
    EXPECT_EQ(AnchoredPlace(a, 260, 140), c.want) << c.left << c.top << c.right << c.bottom;
  }
}

}  // namespace
}  // namespace lumelo
