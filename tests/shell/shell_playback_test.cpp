// The shell with the real players attached, on a real X display: a row of
// the playlist played by double-click logic, paused and resumed, a missing
// file marked, and the status tick's words from the real engine.
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include "event_wait.h"
#include "player_test_options.h"
#include "shell/main_window.h"
#include "shell/playlist_view.h"
#include "shell/playlist_window.h"
#include "shell/shell.h"
#include "streams/facade/facade_port.h"
#include "streams/player_state_codes.h"
#include "temp_dir.h"
#include "test_media.h"

namespace lumelo {
namespace {

using test::WaitUntil;

class ShellPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShellOptions options;
    options.deployment = Deployment::loopback(9);
    options.dataFolder = test::gbkPath(dir_.path() / "lumelo");
    options.loadPlayerModule = false;
    options.prefetchDj = false;
    shell_ = std::make_unique<Shell>(options);
    shell_->StartUp();
    shell_->player().attach(std::make_unique<FacadePort>(ResolverContext{options.deployment}, test::kQuiet));
    // The start channel names a port nothing listens on; start from a clean
    // list once the channel list is in.
    ASSERT_TRUE(WaitUntil([&] { return shell_->store().size() == 250; }, 5000));
    shell_->player().stop();
    shell_->flags().userStop = true;
    shell_->store().ClearPlaylist();
  }

  test::TempDir dir_;
  std::unique_ptr<Shell> shell_;
};

TEST_F(ShellPlaybackTest, ARowPlaysPausesResumesAndAMissingFileIsMarked) {
  const std::string song = test::gbkPath(test::TestMedia(test::TestMediaKind::Mp3));
  PlaylistStore& store = shell_->store();
  store.AddEntry("tone", "3 s", "", song, AddressOrigin::kLocal);
  store.AddEntry("gone", "0", "", test::gbkPath(dir_.path() / "gone.mp3"), AddressOrigin::kLocal);
  PlaylistView& list = shell_->playlistWindow().list();
  list.selectRow(0);
  shell_->playControl().PlaySelected();
  EXPECT_EQ(store.currentIndex, 0);
  ASSERT_TRUE(WaitUntil([&] { return shell_->player().state() == kStatePlaying; }, 5000));
  shell_->playControl().StatusTick();
  EXPECT_EQ(shell_->mainWindow().findChild<QLabel*>(QStringLiteral(u"状态标签"))->text(), QStringLiteral(u"播放"));

  shell_->playControl().PlaySelected();  // the loaded row again: pause
  ASSERT_TRUE(WaitUntil([&] { return shell_->player().state() == kStatePaused; }, 3000));
  EXPECT_EQ(store.at(0).isPaused, 1);
  shell_->playControl().PlaySelected();  // and resume
  ASSERT_TRUE(WaitUntil([&] { return shell_->player().state() == kStatePlaying; }, 3000));

  list.selectRow(1);
  shell_->playControl().PlaySelected();
  WaitUntil([&] { return shell_->player().currentUrl().empty(); }, 3000);
  if (shell_->player().currentUrl().empty()) {
    EXPECT_EQ(store.at(1).isMissing, 1);
    EXPECT_EQ(shell_->playlistWindow().hint(), "音乐文件不存在!");
  } else {
    // The engine took the path and fails it later: the tick shows the state.
    ASSERT_TRUE(WaitUntil(
        [&] {
          const int state = shell_->player().state();
          return state == kStateStopped || state == kStateNotPlayable;
        },
        5000));
  }
}

}  // namespace
}  // namespace lumelo
