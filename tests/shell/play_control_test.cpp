// Play control over the real list view and model, with a scripted player
// for the state tables.
#include "shell/play_control.h"

#include <gtest/gtest.h>

#include "scripted_player.h"
#include "shell/playlist_model.h"
#include "shell/playlist_view.h"

namespace lumelo {
namespace {

// Keeps the last value each setter received; the periods start at -1 so a test can tell never set
// from set to zero, and progressPosition reads back progress so tests can place the bar.
class RecordingStatus : public StatusDisplay {
 public:
  std::string stateWord, timeText, hint;
  int scrollPeriod = -1, statusPeriod = -1, progress = 0;
  bool topmost = false;
  int topmostChanges = 0;

  void setStateWord(const std::string& word) override { stateWord = word; }
  void setTimeText(const std::string& text) override { timeText = text; }
  void setHint(const std::string& text) override { hint = text; }
  void setScrollPeriod(int ms) override { scrollPeriod = ms; }
  void setStatusPeriod(int ms) override { statusPeriod = ms; }
  int progressPosition() const override { return progress; }
  void setProgressPosition(int seconds) override { progress = seconds; }
  bool isTopmost() const override { return topmost; }
  void setTopmost(bool on) override {
    topmost = on;
    ++topmostChanges;
  }
};

class PlayControlTest : public ::testing::Test {
 protected:
  // Four rows, one to four, each with an http address; the model is flushed before any test
  // selects a row.
  void SetUp() override {
    for (const char* name : {"one", "two", "three", "four"})
      store_.AddEntry(name, "d", "", std::string("http://h/") + name + ".mp3");
    model_.flush();
  }

  void select(int row) { view_.selectRow(row); }

  PlaylistStore store_;
  PlaylistModel model_{store_};
  test::ScriptedPlayer player_;
  PlaylistView view_{model_, player_};
  RecordingStatus status_;
  PlayerFlags flags_;
  PlayControl control_{store_, player_, view_, status_, flags_};
};

TEST_F(PlayControlTest, SelectionIsClamped) {
  const struct {
    int request, selected;
  } rows[] = {{0, 0}, {3, 3}, {4, 3}, {100, 3}, {-1, -1}, {-2, -1}, {2, 2}};
  for (const auto& row : rows) {
    view_.selectRow(row.request);
    EXPECT_EQ(view_.selectedRow(), row.selected) << row.request;
  }
  store_.ClearPlaylist();
  view_.selectRow(0);
  EXPECT_EQ(view_.selectedRow(), -1);
}

TEST_F(PlayControlTest, PlaySelectedMarksTheRowAndPausesTheLoadedOne) {
  select(1);
  // A row not yet loaded is played and takes the current mark: drawState kCurrentRow, isCurrent 1
  // and the store's current index.
  control_.PlaySelected();
  EXPECT_EQ(player_.calls.back(), "play http://h/two.mp3");
  EXPECT_EQ(store_.currentIndex, 1);
  EXPECT_EQ(store_.at(1).drawState, kCurrentRow);
  EXPECT_EQ(store_.at(1).isCurrent, 1);

  // The same row again pauses it, and once more resumes it.
  control_.PlaySelected();
  EXPECT_EQ(player_.calls.back(), "togglePause");
  EXPECT_EQ(store_.at(1).isPaused, 1);
  control_.PlaySelected();
  EXPECT_EQ(store_.at(1).isPaused, 0);
  EXPECT_EQ(player_.stateNow, 3);

  // Another row takes the marks over.
  select(2);
  // Selecting a different row returns the old row's drawState to its stripe and clears its
  // isCurrent.
  control_.PlaySelected();
  EXPECT_EQ(store_.at(1).drawState, store_.at(1).stripeState);
  EXPECT_EQ(store_.at(1).isCurrent, 0);
  EXPECT_EQ(store_.at(2).drawState, kCurrentRow);
}

TEST_F(PlayControlTest, ARefusedRowIsMarkedMissing) {
  flags_.userStop = true;
  // The player refuses the address: the row is marked missing, nothing becomes current, the hint
  // shows with a status period of 1000, and userStop is cleared.
  player_.acceptEverything = false;
  select(0);
  control_.PlaySelected();
  EXPECT_EQ(store_.at(0).isMissing, 1);
  EXPECT_EQ(store_.currentIndex, -1);
  EXPECT_EQ(status_.hint, "音乐文件不存在!");
  EXPECT_EQ(status_.statusPeriod, 1000);
  EXPECT_FALSE(flags_.userStop);
}

TEST_F(PlayControlTest, NextRepeatsTheLastRowAndPreviousSkipsTheFirstTwo) {
  select(3);
  control_.PlayNext();
  EXPECT_EQ(view_.selectedRow(), 3);
  EXPECT_EQ(player_.calls.back(), "play http://h/four.mp3");
  control_.PlayNext();  // still the last row: the loaded one toggles
  EXPECT_EQ(player_.calls.back(), "togglePause");

  // On rows 0 and 1 PlayPrevious neither moves the selection nor calls the player; from row 2 it
  // goes back to row 1 and plays it.
  for (int row : {0, 1}) {
    select(row);
    player_.calls.clear();
    control_.PlayPrevious();
    EXPECT_EQ(view_.selectedRow(), row);
    EXPECT_TRUE(player_.calls.empty());
  }
  select(2);
  control_.PlayPrevious();
  EXPECT_EQ(view_.selectedRow(), 1);
  EXPECT_EQ(player_.calls.back(), "play http://h/two.mp3");
  EXPECT_EQ(store_.at(1).drawState, store_.at(1).stripeState);  // marks stay where they were

  store_.ClearPlaylist();
  player_.calls.clear();
  // With no rows PlayNext does nothing.
  control_.PlayNext();
  EXPECT_TRUE(player_.calls.empty());
}

TEST_F(PlayControlTest, StatusTickByState) {
  // kWhilePlaying keeps topmost on through playing and paused, states 3 and 2, and turns it off
  // for loading (4) and error (5).
  flags_.onTop = OnTopMode::kWhilePlaying;
  player_.stateNow = 3;
  control_.StatusTick();
  EXPECT_EQ(status_.stateWord, "播放");
  EXPECT_EQ(status_.timeText, "00:07/03:20");
  // Playing scrolls every 400; pausing sets the period to 0.
  EXPECT_EQ(status_.scrollPeriod, 400);
  EXPECT_TRUE(status_.topmost);

  player_.stateNow = 2;
  control_.StatusTick();
  EXPECT_EQ(status_.stateWord, "暂停");
  EXPECT_EQ(status_.scrollPeriod, 0);
  EXPECT_TRUE(status_.topmost);

  player_.stateNow = 4;
  control_.StatusTick();
  EXPECT_EQ(status_.stateWord, "加载");
  EXPECT_FALSE(status_.topmost);

  // Topmost is set by hand so the error tick is seen turning it off.
  status_.topmost = true;
  player_.stateNow = 5;
  control_.StatusTick();
  EXPECT_EQ(status_.stateWord, "错误");
  EXPECT_FALSE(status_.topmost);

  // Buffering changes nothing.
  status_.stateWord = "x";
  player_.stateNow = 1;
  control_.StatusTick();
  EXPECT_EQ(status_.stateWord, "x");
}

TEST_F(PlayControlTest, StoppedTickMovesOnUnlessTheUserStopped) {
  // Stopped without userStop: the hint is set, progress goes back to 0 and the next row, two, is
  // played.
  select(0);
  control_.PlaySelected();
  player_.stateNow = 0;
  status_.progress = 40;
  control_.StatusTick();
  EXPECT_EQ(status_.hint, "播放器停止");
  EXPECT_EQ(status_.progress, 0);
  // The next row started; the playing check came before, so the word
  // changes at the next tick.
  EXPECT_EQ(view_.selectedRow(), 1);
  EXPECT_EQ(player_.calls.back(), "play http://h/two.mp3");
  EXPECT_EQ(status_.stateWord, "停止");
  control_.StatusTick();
  EXPECT_EQ(status_.stateWord, "播放");

  // After StopPlayback sets userStop, a stopped tick shows the stop word and starts nothing.
  control_.StopPlayback();
  EXPECT_TRUE(flags_.userStop);
  player_.calls.clear();
  control_.StatusTick();
  EXPECT_EQ(status_.stateWord, "停止");
  EXPECT_TRUE(player_.calls.empty());

  control_.PlayPauseButton();  // something is loaded: resumes and clears the flag
  EXPECT_FALSE(flags_.userStop);
}

TEST_F(PlayControlTest, PlayModes) {
  select(3);
  control_.PlaySelected();
  // Loop list wraps from the last row back to row 0.
  flags_.playMode = PlayMode::kLoopList;
  player_.stateNow = 0;
  control_.StatusTick();
  EXPECT_EQ(view_.selectedRow(), 0);
  EXPECT_EQ(player_.calls.back(), "play http://h/one.mp3");

  flags_.playMode = PlayMode::kRepeatOne;
  player_.stateNow = 0;
  control_.StatusTick();
  EXPECT_EQ(view_.selectedRow(), 0);
  EXPECT_EQ(player_.calls.back(), "togglePause");  // the loaded row starts again

  // Single plays nothing further and sets userStop, so later stopped ticks stay put.
  flags_.playMode = PlayMode::kSingle;
  player_.stateNow = 0;
  player_.calls.clear();
  control_.StatusTick();
  EXPECT_TRUE(player_.calls.empty());
  EXPECT_TRUE(flags_.userStop);
}

TEST_F(PlayControlTest, ProgressAndSeekGuards) {
  player_.stateNow = 3;
  player_.positionNow = 10;
  // Moves within 2 of the position 10, to 12 or 8, are ignored; 13 and 7 are 3 away and seek.
  control_.ProgressMoved(12);
  control_.ProgressMoved(8);
  EXPECT_TRUE(player_.calls.empty());
  control_.ProgressMoved(13);
  control_.ProgressMoved(7);
  EXPECT_EQ(player_.calls, (std::vector<std::string>{"seek 13", "seek 7"}));
  EXPECT_EQ(status_.scrollPeriod, 400);

  player_.calls.clear();
  status_.progress = 5;
  player_.positionNow = 5;
  // Seek back steps 5 and needs room: from 5 it would reach 0 and does nothing, from 6 it seeks to
  // 1 and moves the bar there.
  control_.SeekBack();
  EXPECT_TRUE(player_.calls.empty());
  status_.progress = 6;
  player_.positionNow = 6;
  control_.SeekBack();
  EXPECT_EQ(player_.calls.back(), "seek 1");
  EXPECT_EQ(status_.progress, 1);

  player_.durationNow = 20;
  status_.progress = 20;
  player_.calls.clear();
  // Seek forward at the end, 20 of 20, does nothing; from 10 it seeks 5 ahead to 15.
  control_.SeekForward();
  EXPECT_TRUE(player_.calls.empty());
  status_.progress = 10;
  player_.positionNow = 10;
  control_.SeekForward();
  EXPECT_EQ(player_.calls.back(), "seek 15");

  // While loading, state 4, neither seek calls the player.
  player_.stateNow = 4;
  player_.calls.clear();
  control_.SeekForward();
  control_.SeekBack();
  EXPECT_TRUE(player_.calls.empty());
}

}  // namespace
}  // namespace lumelo
