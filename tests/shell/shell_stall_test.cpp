// The shell while a service stalls: the interface thread keeps answering
// (a 10 ms probe timer notes its longest wait) while a channel resolves and
// while the channel list or a dropped list waits for a line's service; a
// newer row supersedes a waiting one, and shutting down in the middle ends
// at once. Offscreen, with the real players.
#include <QApplication>
#include <QLabel>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "event_wait.h"
#include "loopback_server.h"
#include "player_test_options.h"
#include "shell/main_window.h"
#include "shell/playlist_view.h"
#include "shell/playlist_window.h"
#include "shell/shell.h"
#include "stall_probe.h"
#include "streams/facade/facade_port.h"
#include "streams/player_state_codes.h"
#include "temp_dir.h"
#include "test_media.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

using test::WaitUntil;

ShellOptions Options(const test::TempDir& dir, int port) {
  ShellOptions options;
  options.deployment = Deployment::loopback(port);
  options.dataFolder = GbkFromUtf8((dir.path() / "lumelo").string());
  options.loadPlayerModule = false;
  options.prefetchDj = false;
  options.publishMpris = false;
  return options;
}

// A loopback service whose answers (empty pages) are held until
// release(), or for 30 s; it counts the requests it was asked.
class HeldService {
 public:
  explicit HeldService(const std::string& pattern) {
    server_.http().Get(pattern, [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++asked_;
      released_.wait_for(lock, std::chrono::seconds(30), [this] { return open_; });
      res.set_content("", "text/html");
    });
    server_.start();
  }
  ~HeldService() {
    release();
    server_.stop();
  }

  int port() const { return server_.port(); }
  std::string host() const { return server_.host(); }
  int asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    released_.notify_all();
  }
  // Holds the answers again and forgets the requests seen so far.
  void hold() {
    std::lock_guard lock(mutex_);
    open_ = false;
    asked_ = 0;
  }

 private:
  test::LoopbackServer server_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;  // answers go out
  int asked_ = 0;
};

// A channel whose live-address service never answers: the player says it
// is opening, the interface answers, the status tick does not take the
// wait for the end of a track, a newer row supersedes it, and the program
// ends at once in the middle of it.
class StalledServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ShellOptions options = Options(dir_, service_.port());
    shell_ = std::make_unique<Shell>(options);
    shell_->StartUp();
    shell_->player().attach(std::make_unique<FacadePort>(ResolverContext{options.deployment}, test::kQuiet));
    ASSERT_TRUE(WaitUntil([&] { return shell_->store().size() == 250; }, 5000));
    shell_->player().stop();
    shell_->store().ClearPlaylist();
    shell_->flags().userStop = false;
  }
  void TearDown() override {
    service_.release();
    shell_.reset();
  }
  int asked() { return service_.asked(); }
  QString stateWord() {
    return shell_->mainWindow().findChild<QLabel*>(QStringLiteral(u"状态标签"))->text();
  }

  test::TempDir dir_;
  HeldService service_{"/Test/Home/Url.asp"};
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
  service_.release();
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
  service_.release();
  ASSERT_TRUE(WaitUntil([&] { return shell_->player().state() != kStateTransitioning; }, 5000));
  EXPECT_EQ(store.currentIndex, 0);
  EXPECT_EQ(store.at(0).isMissing, 0);
  EXPECT_TRUE(shell_->player().currentUrl().starts_with("http://" + service_.host() + "/Test/Home/Url.asp?Id=101&"))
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

// A channel list with a line that asks the music-video service, which
// stalls: the interface answers while the list is read, the rows come in
// file order once the answer is in, and shutting down in the middle leaves
// nothing running that the program's end would wait for.
class StalledListServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options_ = Options(dir_, service_.port());
    const auto folder = dir_.path() / "lumelo";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "tvlist.xml", std::ios::binary)
        << GbkFromUtf8("http://h/a.mp3|甲|组\r\nmtv://12345\r\nhttp://h/b.mp3|乙|组\r\n");
  }
  int asked() { return service_.asked(); }
  void release() { service_.release(); }

  test::TempDir dir_;
  ShellOptions options_;
  HeldService service_{".*"};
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
  service_.hold();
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

// The probe itself: work that holds the interface thread shows in full;
// idle waiting shows as no more than a tick or two.
TEST(StallProbe, SeesWhatHoldsTheInterfaceThread) {
  test::StallProbe probe;
  QTimer::singleShot(100, [] { QThread::msleep(80); });
  test::Pump(400);
  EXPECT_GE(probe.longestGapMs(), 60);
  probe.restart();
  test::Pump(300);
  EXPECT_LT(probe.longestGapMs(), 50);
}

}  // namespace
}  // namespace lumelo
