/*
 * Checks three pure helpers behind the main window: volume steps, the look of each channel mode,
 * and the title that scrolls one character at a time.
 */
#include "shell/main_window_logic.h"

#include <gtest/gtest.h>

#include <string>

#include "text/gbk.h"

namespace lumelo {
namespace {

TEST(MainWindowLogic, VolumeStepsStopAtTheirEnds) {
  const struct {
    int position;
    std::optional<int> up, down;
  } rows[] = {
      {100, std::nullopt, 95}, {99, 104, 94}, {95, 100, 90}, {5, 10, 0}, {4, 9, std::nullopt}, {0, 5, std::nullopt},
  };
  // Steps are 5. Up is refused only at 100, so 99 goes to 104. Down is refused whenever it would
  // drop below 0, so 4 has no step down.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.position);
    EXPECT_EQ(VolumeAfterUp(row.position), row.up);
    EXPECT_EQ(VolumeAfterDown(row.position), row.down);
  }
}

TEST(MainWindowLogic, ChannelTable) {
  const ChannelLook left = ChannelLookFor(ChannelMode::kLeft);
  EXPECT_EQ(left.playerMode, 1);
  EXPECT_FALSE(left.leftEnabled);
  EXPECT_TRUE(left.rightEnabled);
  EXPECT_TRUE(left.stereoVisible);
  EXPECT_EQ(left.stereoTop, 47);
  EXPECT_STREQ(left.labelText, "左声道");

  const ChannelLook right = ChannelLookFor(ChannelMode::kRight);
  EXPECT_EQ(right.playerMode, 2);
  EXPECT_TRUE(right.leftEnabled);
  EXPECT_FALSE(right.rightEnabled);
  EXPECT_EQ(right.stereoTop, 57);
  EXPECT_STREQ(right.labelText, "右声道");

  const ChannelLook stereo = ChannelLookFor(ChannelMode::kStereo);
  EXPECT_EQ(stereo.playerMode, 0);
  EXPECT_TRUE(stereo.leftEnabled);
  EXPECT_TRUE(stereo.rightEnabled);
  EXPECT_FALSE(stereo.stereoVisible);
  EXPECT_STREQ(stereo.labelText, "立体声");
}

TEST(MainWindowLogic, ScrollingTurnsWholeCharacters) {
  std::string stored = "a播放b";
  // Each step moves the stored text's first whole character to its end and shows the text one step
  // further on, followed by three spaces: "a播放b" stores "播放ba" and shows "放ba播   ".
  EXPECT_EQ(ScrollTitleStep(stored), "放ba播   ");
  EXPECT_EQ(stored, "播放ba");
  EXPECT_EQ(ScrollTitleStep(stored), "ba播放   ");
  EXPECT_EQ(stored, "放ba播");
  // Every step leaves text that converts without a broken character.
  for (int i = 0; i < 10; ++i) {
    const std::string shown = ScrollTitleStep(stored);
    // EF BF BD is the UTF-8 replacement character.
    EXPECT_EQ(Utf8FromGbk(shown).find("\xEF\xBF\xBD"), std::string::npos) << i;
  }
  std::string empty;
  EXPECT_EQ(ScrollTitleStep(empty), "   ");
}

}  // namespace
}  // namespace lumelo
