// The shell opening targets from outside its windows, on a real X display:
// what the command line and a later start hand it arrives after the
// channel list, the remote commands reach the main window's controls.
#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>

#include "event_wait.h"
#include "loopback_server.h"
#include "stall_probe.h"
#include "shell/main_window.h"
#include "shell/open_requests.h"
#include "shell/playlist_view.h"
#include "shell/playlist_window.h"
#include "shell/remote_commands.h"
#include "shell/shell.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

ShellOptions Options(const test::TempDir& dir) {
  ShellOptions options;
  options.deployment = Deployment::loopback(9);  // nothing listens there
  options.dataFolder = GbkFromUtf8((dir.path() / "lumelo").string());
  options.loadPlayerModule = false;
  options.prefetchDj = false;
  options.publishMpris = false;
  return options;
}

TEST(ShellOpen, TargetsGivenAtStartFollowTheChannelList) {
  test::TempDir dir;
  const auto song = dir.write("song.mp3", "abc");
  Shell shell(Options(dir));
  shell.StartUp();
  // Handed over at once, as the program does, while the list is read.
  shell.OpenTargets({QString::fromStdString(song.string())});
  ASSERT_TRUE(test::WaitUntil([&] { return shell.store().size() == 251 && shell.openRequests().idle(); }, 5000))
      << shell.store().size();
  EXPECT_EQ(shell.store().at(250).address, GbkFromUtf8(song.string()));
  EXPECT_EQ(shell.store().currentIndex, 250);
  // The players are not loaded here: the stand-in keeps the request.
  EXPECT_EQ(shell.player().currentUrl(), GbkFromUtf8(song.string()));
}

TEST(ShellOpen, RemoteVolumeIsTheMainWindowsVolume) {
  test::TempDir dir;
  Shell shell(Options(dir));
  shell.StartUp();
  shell.remote().setVolume(30);
  EXPECT_EQ(shell.mainWindow().volumePosition(), 30);
  EXPECT_EQ(shell.remote().snapshot().volume, 30);
  shell.VolumeUp();
  EXPECT_EQ(shell.remote().snapshot().volume, shell.mainWindow().volumePosition());
}

TEST(ShellOpen, RaisingBringsBackWhatTheTrayHid) {
  test::TempDir dir;
  Shell shell(Options(dir));
  shell.StartUp();
  ASSERT_TRUE(test::WaitUntil([&] { return shell.mainWindow().isVisible(); }));
  shell.TrayEvent(1);
  ASSERT_FALSE(shell.mainWindow().isVisible());
  shell.RaiseWindows();
  EXPECT_TRUE(shell.mainWindow().isVisible());
  EXPECT_TRUE(shell.playlistWindow().isVisible());
  // Raising what is shown leaves it shown.
  shell.RaiseWindows();
  EXPECT_TRUE(shell.mainWindow().isVisible());
}

// A channel list with a line that asks the music-video service, which
// stalls: the interface answers while the list is read, the rows come in
// file order once the answer is in, and shutting down in the middle leaves
// nothing running that the program's end would wait for.
class StalledListServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.http().Get(".*", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++asked_;
      released_.wait_for(lock, std::chrono::seconds(30), [this] { return release_; });
      res.set_content("", "text/html");
    });
    server_.start();
    options_ = Options(dir_);
    options_.deployment = Deployment::loopback(server_.port());
    const auto folder = dir_.path() / "lumelo";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "tvlist.xml", std::ios::binary)
        << GbkFromUtf8("http://h/a.mp3|甲|组\r\nmtv://12345\r\nhttp://h/b.mp3|乙|组\r\n");
  }
  void TearDown() override {
    release();
    server_.stop();
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }
  int asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }

  test::TempDir dir_;
  ShellOptions options_;
  test::LoopbackServer server_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  int asked_ = 0;
};

TEST_F(StalledListServiceTest, TheInterfaceAnswersAndTheRowsComeInFileOrder) {
  Shell shell(options_);
  shell.StartUp();
  ASSERT_TRUE(test::WaitUntil([&] { return asked() >= 1; }, 5000));
  test::Pump(300);  // the windows' first paint is not the list's doing
  test::StallProbe probe;
  test::Pump(500);
  EXPECT_EQ(shell.store().size(), 0);
  EXPECT_LT(probe.longestGapMs(), 50);
  release();
  ASSERT_TRUE(test::WaitUntil([&] { return shell.store().size() == 3; }, 5000)) << shell.store().size();
  EXPECT_EQ(shell.store().at(0).title, GbkFromUtf8("甲"));
  EXPECT_EQ(shell.store().at(1).title, "12345");
  EXPECT_EQ(shell.store().at(2).title, GbkFromUtf8("乙"));
}

// A list file the user drops asks the stalled service too: the interface
// answers, and the list replaces the rows once its answer is in, as
// reading it on the spot would.
TEST_F(StalledListServiceTest, ADroppedListWaitsWithoutStallingTheInterface) {
  Shell shell(options_);
  shell.StartUp();
  release();
  ASSERT_TRUE(test::WaitUntil([&] { return shell.store().size() == 3; }, 5000));
  {
    std::lock_guard lock(mutex_);
    release_ = false;
    asked_ = 0;
  }
  const auto list = dir_.write("mine.txt", GbkFromUtf8("mtv://777\r\nhttp://h/c.mp3|丙|组\r\n"));
  test::Pump(300);  // the list's first rows are painted
  test::StallProbe probe;
  shell.playlistWindow().list().onDrop(GbkFromUtf8(list.string()));
  ASSERT_TRUE(test::WaitUntil([&] { return asked() >= 1; }, 5000));
  test::Pump(300);
  EXPECT_LT(probe.longestGapMs(), 50);
  EXPECT_EQ(shell.store().size(), 3);  // the list still to come
  release();
  ASSERT_TRUE(test::WaitUntil([&] { return shell.store().size() == 2; }, 5000)) << shell.store().size();
  EXPECT_EQ(shell.store().at(0).title, "777");
  EXPECT_EQ(shell.store().at(1).title, GbkFromUtf8("丙"));
}

TEST_F(StalledListServiceTest, ShuttingDownWhileTheListWaitsLeavesNothingRunning) {
  auto shell = std::make_unique<Shell>(options_);
  shell->StartUp();
  ASSERT_TRUE(test::WaitUntil([&] { return asked() >= 1; }, 5000));
  shell->ShutDown();
  shell.reset();
  // The program's end waits for the shared pool; the read was abandoned.
  EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(2000));
}

}  // namespace
}  // namespace lumelo
