// The shell with the real players attached, on a real X display: a row of
// the playlist played by double-click logic, paused and resumed, a missing
// file marked, and the status tick's words from the real engine.
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "event_wait.h"
#include "loopback_server.h"
#include "stall_probe.h"
#include "player_test_options.h"
#include "shell/main_window.h"
#include "shell/playlist_view.h"
#include "shell/playlist_window.h"
#include "shell/shell.h"
#include "streams/background_play.h"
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

// A channel whose live-address service never answers: the player says it
// is opening, the interface answers, the status tick does not take the
// wait for the end of a track, a newer row supersedes it, and the program
// ends at once in the middle of it.
class StalledServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.http().Get("/Test/Home/Url.asp", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++asked_;
      released_.wait_for(lock, std::chrono::seconds(30), [this] { return release_; });
      res.set_content("", "text/html");
    });
    server_.start();
    ShellOptions options;
    options.deployment = Deployment::loopback(server_.port());
    options.dataFolder = test::gbkPath(dir_.path() / "lumelo");
    options.loadPlayerModule = false;
    options.prefetchDj = false;
    shell_ = std::make_unique<Shell>(options);
    shell_->StartUp();
    shell_->player().attach(std::make_unique<FacadePort>(ResolverContext{options.deployment}, test::kQuiet));
    ASSERT_TRUE(WaitUntil([&] { return shell_->store().size() == 250; }, 5000));
    shell_->player().stop();
    shell_->store().ClearPlaylist();
    shell_->flags().userStop = false;
  }
  void TearDown() override {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    shell_.reset();
    server_.stop();
  }
  int asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  QString stateWord() {
    return shell_->mainWindow().findChild<QLabel*>(QStringLiteral(u"状态标签"))->text();
  }

  test::TempDir dir_;
  test::LoopbackServer server_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  int asked_ = 0;
  std::unique_ptr<Shell> shell_;
};

TEST_F(StalledServiceTest, TheInterfaceAnswersAndANewerRowSupersedesTheWait) {
  const std::string song = test::gbkPath(test::TestMedia(test::TestMediaKind::Mp3));
  PlaylistStore& store = shell_->store();
  store.AddEntry("频道", "直播", "", "101");
  store.AddEntry("下一首", "", "", song, AddressOrigin::kLocal);
  PlaylistView& list = shell_->playlistWindow().list();
  list.selectRow(0);
  test::Pump(300);  // the new rows are painted
  test::StallProbe probe;
  shell_->playControl().PlaySelected();
  ASSERT_TRUE(WaitUntil([&] { return asked() == 1; }, 3000));
  test::Pump(300);
  shell_->playControl().StatusTick();
  EXPECT_EQ(shell_->player().state(), kStateTransitioning);
  EXPECT_EQ(stateWord(), QStringLiteral(u"加载"));
  // Waiting is not the end of a track, nor is the row missing yet.
  EXPECT_EQ(list.selectedRow(), 0);
  EXPECT_EQ(store.at(0).isMissing, 0);
  EXPECT_LT(probe.longestGapMs(), 50);

  list.selectRow(1);
  shell_->playControl().PlaySelected();
  EXPECT_EQ(shell_->player().currentUrl(), song);
  ASSERT_TRUE(WaitUntil([&] { return shell_->player().state() == kStatePlaying; }, 5000));
  {
    std::lock_guard lock(mutex_);
    release_ = true;
  }
  released_.notify_all();
  test::Pump(300);
  EXPECT_EQ(shell_->player().currentUrl(), song);  // the channel's late answer opens nothing
}

// The answer comes late: the row becomes current then, as it does at once
// when the answer is quick. (The empty answer names no stream, so the
// request address itself is opened and fails in the player.)
TEST_F(StalledServiceTest, ARowAnsweredLateBecomesCurrentThen) {
  PlaylistStore& store = shell_->store();
  store.AddEntry("频道", "直播", "", "101");
  shell_->playlistWindow().list().selectRow(0);
  shell_->playControl().PlaySelected();
  ASSERT_TRUE(WaitUntil([&] { return asked() == 1; }, 3000));
  EXPECT_EQ(store.currentIndex, -1);
  {
    std::lock_guard lock(mutex_);
    release_ = true;
  }
  released_.notify_all();
  ASSERT_TRUE(WaitUntil([&] { return shell_->player().state() != kStateTransitioning; }, 5000));
  EXPECT_EQ(store.currentIndex, 0);
  EXPECT_EQ(store.at(0).isMissing, 0);
  EXPECT_TRUE(shell_->player().currentUrl().starts_with("http://" + server_.host() + "/Test/Home/Url.asp?Id=101&"))
      << shell_->player().currentUrl();
}

TEST_F(StalledServiceTest, ShuttingDownDuringAWaitEndsAtOnce) {
  shell_->store().AddEntry("频道", "直播", "", "101");
  shell_->playlistWindow().list().selectRow(0);
  shell_->playControl().PlaySelected();
  ASSERT_TRUE(WaitUntil([&] { return asked() == 1; }, 3000));
  const auto start = std::chrono::steady_clock::now();
  shell_->ShutDown();
  shell_->player().detach();
  shell_.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));  // the service holds it for 30 s
}

}  // namespace
}  // namespace lumelo
