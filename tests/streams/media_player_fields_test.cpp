/*
 * Checks the defaults of a fresh MediaPlayerFields and the PlanActivation rule, which decides from
 * the requested player kind and the current shownPlayer code whether to switch windows and which
 * code to record.
 */
#include "streams/media_player_fields.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

TEST(MediaPlayerFields, CreatedEmptyWithFullVolumeAndShown) {
  const MediaPlayerFields f;
  EXPECT_EQ(f.volume, 100);
  EXPECT_EQ(f.flashMuted, 0);
  EXPECT_EQ(f.visible, 1);
  EXPECT_EQ(f.shownPlayer, kShownNone);
  EXPECT_EQ(f.title, "");
  EXPECT_EQ(f.videoWidth, 0);
}

// Windows switch only when the requested player is not already shown, and the resulting code
// always names the requested player, so a repeated activation switches once.
TEST(MediaPlayerFields, ActivationSwitchesOnlyToAPlayerNotShownYet) {
  struct Case {
    PlayerKind active;
    int shown;
    bool switchWindows;
    int after;
  } cases[] = {
      {PlayerKind::kWmp, kShownNone, true, kShownWmp},
      {PlayerKind::kWmp, kShownFlash, true, kShownWmp},
      {PlayerKind::kWmp, kShownWmp, false, kShownWmp},
      {PlayerKind::kFlash, kShownNone, true, kShownFlash},
      {PlayerKind::kFlash, kShownWmp, true, kShownFlash},
      {PlayerKind::kFlash, kShownFlash, false, kShownFlash},
  };
  for (const Case& c : cases) {
    const Activation a = PlanActivation(c.active, c.shown);
    EXPECT_EQ(a.switchWindows, c.switchWindows) << static_cast<int>(c.active) << "/" << c.shown;
    EXPECT_EQ(a.shownPlayer, c.after) << static_cast<int>(c.active) << "/" << c.shown;
  }
}

}  // namespace
}  // namespace lumelo
