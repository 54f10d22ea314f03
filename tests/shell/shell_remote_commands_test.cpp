// The remote commands over real play control, list view and model, with a
// scripted player: each command is what its button does.
#include "shell/shell_remote_commands.h"

#include <gtest/gtest.h>

#include "scripted_player.h"
#include "shell/playlist_model.h"
#include "shell/playlist_view.h"

namespace lumelo {
namespace {

// A status display that keeps only the progress position. Every other setter is ignored, so
// seekTo's effect on the progress bar can be read back.
class ProgressStatus : public StatusDisplay {
 public:
  int progress = 0;
  void setStateWord(const std::string&) override {}
  void setTimeText(const std::string&) override {}
  void setHint(const std::string&) override {}
  void setScrollPeriod(int) override {}
  void setStatusPeriod(int) override {}
  int progressPosition() const override { return progress; }
  void setProgressPosition(int seconds) override { progress = seconds; }
  bool isTopmost() const override { return false; }
  void setTopmost(bool) override {}
};

class ShellRemoteCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"one", "two", "three", "four"})
      store_.AddEntry(name, "d", "", std::string("http://h/") + name + ".mp3");
    model_.flush();
  }

  // Returns the scripted player to "nothing loaded": no calls, empty URL, state 0.
  void unload() {
    player_.calls.clear();
    player_.url.clear();
    player_.stateNow = 0;
  }

  // Routes the volume, open, raise and quit hooks into fixture fields, so each command's effect
  // can be checked without a real window.
  ShellRemoteCommands::Hooks hooks() {
    ShellRemoteCommands::Hooks h;
    h.volume = [this] { return volume_; };
    h.setVolume = [this](int v) { volume_ = v; };
    h.open = [this](const QStringList& t) { opened_ = t; };
    h.raise = [this] { ++raised_; };
    h.quit = [this] { ++quit_; };
    return h;
  }

  // Initialisation follows declaration order: view_, control_ and remote_ each take references to
  // members declared above them. remote_ comes last, so everything it is handed already exists.
  PlaylistStore store_;
  PlaylistModel model_{store_};
  test::ScriptedPlayer player_;
  PlaylistView view_{model_, player_};
  ProgressStatus status_;
  PlayerFlags flags_;
  PlayControl control_{store_, player_, view_, status_, flags_};
  int volume_ = 50, raised_ = 0, quit_ = 0;
  QStringList opened_;
  ShellRemoteCommands remote_{control_, player_, store_, view_, status_, hooks()};
};

// Which row play uses: with no selection and no current row, the first row. With current = 2 and
// no selection, "three". With row 3 selected while current is still 2, "four", so the selection
// wins.
TEST_F(ShellRemoteCommandsTest, PlayStartsTheSelectedElseTheCurrentElseTheFirstRow) {
  remote_.play();
  EXPECT_EQ(player_.calls, std::vector<std::string>{"play http://h/one.mp3"});

  unload();
  store_.currentIndex = 2;
  view_.selectRow(-1);
  remote_.play();
  EXPECT_EQ(player_.calls, std::vector<std::string>{"play http://h/three.mp3"});

  unload();
  view_.selectRow(3);
  remote_.play();
  EXPECT_EQ(player_.calls, std::vector<std::string>{"play http://h/four.mp3"});
}

// Each command runs from a freshly set state and URL. Playing (3) ignores play, and paused (2) and
// stopped-but-loaded (0) ignore pause. In states 1 and 4 only playPause acts, and every action is
// a single togglePause.
TEST_F(ShellRemoteCommandsTest, PlayAndPauseActOnlyWhereTheyShould) {
  struct Case {
    int state;
    const char* url;
    std::vector<std::string> afterPlay, afterPause, afterPlayPause;
  };
  const std::vector<std::string> none, toggle{"togglePause"};
  const Case cases[] = {
      {3, "http://h/two.mp3", none, toggle, toggle},    // playing
      {2, "http://h/two.mp3", toggle, none, toggle},    // paused
      {0, "http://h/two.mp3", toggle, none, toggle},    // stopped, still loaded
      {1, "http://h/two.mp3", none, none, toggle},      // buffering
      {4, "http://h/two.mp3", none, none, toggle},      // opening
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Pointers to RemoteCommands members let one loop run play, pause and playPause against the
    // same expected-call table.
    for (auto [command, expected] : {std::pair{&RemoteCommands::play, &c.afterPlay},
                                     std::pair{&RemoteCommands::pause, &c.afterPause},
                                     std::pair{&RemoteCommands::playPause, &c.afterPlayPause}}) {
      player_.calls.clear();
      player_.stateNow = c.state;
      player_.url = c.url;
      (remote_.*command)();
      EXPECT_EQ(player_.calls, *expected);
    }
  }
  // With nothing loaded the play-pause button does nothing.
  unload();
  remote_.playPause();
  EXPECT_TRUE(player_.calls.empty());
}

// From selected row 1, next plays "three" and previous plays "two". Once on the second row,
// previous adds no new play call. Volume requests are clamped to 0–100: −5 becomes 0 and 180
// becomes 100.
TEST_F(ShellRemoteCommandsTest, StopNextPreviousSeekAndVolumeAreTheButtons) {
  view_.selectRow(1);
  remote_.next();
  EXPECT_EQ(player_.calls.back(), "play http://h/three.mp3");
  remote_.previous();
  EXPECT_EQ(player_.calls.back(), "play http://h/two.mp3");
  remote_.previous();  // from the second row the button does nothing
  EXPECT_EQ(player_.calls.back(), "play http://h/two.mp3");

  remote_.stop();
  EXPECT_EQ(player_.calls.back(), "stop");
  EXPECT_TRUE(flags_.userStop);

  remote_.seekTo(42);
  EXPECT_EQ(player_.calls.back(), "seek 42");
  EXPECT_EQ(status_.progress, 42);

  for (auto [asked, set] : {std::pair{30, 30}, std::pair{-5, 0}, std::pair{180, 100}}) {
    remote_.setVolume(asked);
    EXPECT_EQ(volume_, set) << asked;
  }
  remote_.open({"/a.mp3"});
  remote_.raise();
  remote_.quit();
  EXPECT_EQ(opened_, QStringList{"/a.mp3"});
  EXPECT_EQ(raised_, 1);
  EXPECT_EQ(quit_, 1);
}

// Before anything plays, the snapshot has no track (−1) and no previous, yet next and play are
// allowed, and the volume comes from the hook's 50. After playing row 2, state 3 comes from the
// scripted play(). The track number is the row's serial "3", and length and position are copied
// from the player.
TEST_F(ShellRemoteCommandsTest, SnapshotDescribesTheLoadedRow) {
  PlaybackSnapshot s = remote_.snapshot();
  EXPECT_FALSE(s.loaded);
  EXPECT_EQ(s.trackNumber, -1);
  EXPECT_FALSE(s.canGoPrevious);
  EXPECT_TRUE(s.canGoNext);
  EXPECT_TRUE(s.canPlay);
  EXPECT_EQ(s.volume, 50);

  view_.selectRow(2);
  control_.PlaySelected();
  player_.durationNow = 200.5;
  player_.positionNow = 12.25;
  s = remote_.snapshot();
  EXPECT_TRUE(s.loaded);
  EXPECT_EQ(s.state, 3);
  EXPECT_EQ(s.trackNumber, 3);  // the row's serial
  EXPECT_EQ(s.title, QStringLiteral("three"));
  EXPECT_DOUBLE_EQ(s.length, 200.5);
  EXPECT_DOUBLE_EQ(s.position, 12.25);
  EXPECT_TRUE(s.canGoPrevious);

  // The previous button plays a row without making it current: the
  // snapshot follows the address.
  control_.PlayPrevious();
  EXPECT_EQ(remote_.snapshot().title, QStringLiteral("two"));
  // An address no row holds (the start channel) has no track.
  player_.url = "http://h/start.flv";
  EXPECT_EQ(remote_.snapshot().trackNumber, -1);
  EXPECT_TRUE(remote_.snapshot().loaded);
}

}  // namespace
}  // namespace lumelo
