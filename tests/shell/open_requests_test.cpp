// Opening from outside the windows, over the real list view and model and
// a scripted player; the rows come from real files a worker reads.
#include "shell/open_requests.h"

#include <gtest/gtest.h>

#include "event_wait.h"
#include "scripted_player.h"
#include "shell/playlist_model.h"
#include "shell/playlist_view.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

// Discards everything the play control reports, answering progress 0 and not topmost; these tests
// look only at the store, view and player.
class QuietStatus : public StatusDisplay {
 public:
  void setStateWord(const std::string&) override {}
  void setTimeText(const std::string&) override {}
  void setHint(const std::string&) override {}
  void setScrollPeriod(int) override {}
  void setStatusPeriod(int) override {}
  int progressPosition() const override { return 0; }
  void setProgressPosition(int) override {}
  bool isTopmost() const override { return false; }
  void setTopmost(bool) override {}
};

// Members are built in declaration order and each takes references to those above it, so this
// order must hold.
class OpenRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Row 0 is a channel, so opened rows start at row 1; flush has the model take it in now rather
    // than in a later batch.
    store_.AddEntry("channel", "d", "", "http://h/channel.flv");
    model_.flush();
  }

  QString file(const char* name, std::string_view bytes = "data") {
    return QString::fromStdString(dir_.write(name, bytes).string());
  }
  std::string gbk(const QString& path) { return GbkFromUtf8(path.toStdString()); }
  // Gives false after 5000 without idle, so a stuck worker fails the ASSERT instead of hanging the
  // test.
  bool waitIdle() { return test::WaitUntil([&] { return requests_.idle(); }, 5000); }

  test::TempDir dir_;
  PlaylistStore store_;
  PlaylistModel model_{store_};
  test::ScriptedPlayer player_;
  PlaylistView view_{model_, player_};
  QuietStatus status_;
  PlayerFlags flags_;
  PlayControl control_{store_, player_, view_, status_, flags_};
  OpenRequests requests_{store_, view_, control_, player_, Deployment::loopback(9)};
};

TEST_F(OpenRequestsTest, WaitsForTheListThenAppendsAndPlaysTheFirstRow) {
  const QString a = file("a.mp3"), b = file("b.mp3");
  // Until setListReady a request is only held: after 200 of pumping there is still just the
  // channel row and no player call.
  requests_.open({a, b});
  test::Pump(200);
  EXPECT_EQ(store_.size(), 1);
  EXPECT_TRUE(player_.calls.empty());

  requests_.setListReady();
  ASSERT_TRUE(waitIdle());
  ASSERT_EQ(store_.size(), 3);
  EXPECT_EQ(store_.at(1).address, gbk(a));
  EXPECT_EQ(store_.at(2).address, gbk(b));
  // Selection and current index move to the first added row, and only that row is played.
  EXPECT_EQ(view_.selectedRow(), 1);
  EXPECT_EQ(store_.currentIndex, 1);
  EXPECT_EQ(player_.calls, std::vector<std::string>{"play " + gbk(a)});
}

TEST_F(OpenRequestsTest, RequestsLandInTheOrderTheyCame) {
  requests_.setListReady();
  std::vector<std::pair<int, int>> opened;
  QObject::connect(&requests_, &OpenRequests::opened, [&](int first, int count) { opened.emplace_back(first, count); });
  // The first request is a folder, slower to read than the single file after it.
  for (int i = 0; i < 50; ++i) file(("album/" + std::to_string(i) + ".mp3").c_str());
  const QString album = QString::fromStdString((dir_.path() / "album").string());
  const QString single = file("single.mp3");
  // Opened reports (first row, count): the folder's 50 rows start at 1, and the single file
  // follows at 1 + 50 = 51, for 52 rows.
  requests_.open({album});
  requests_.open({single});
  ASSERT_TRUE(waitIdle());
  ASSERT_EQ(store_.size(), 52);
  EXPECT_EQ(store_.at(51).address, gbk(single));
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{1, 50}, {51, 1}}));
  // Each request played its first row, the last one is what plays now.
  EXPECT_EQ(player_.url, gbk(single));
}

TEST_F(OpenRequestsTest, OpeningWhatPlaysKeepsItPlaying) {
  const QString a = file("a.mp3");
  // State 3 with a's address loaded is the playing case, so the new row only becomes current and
  // the player is left alone.
  player_.url = gbk(a);
  player_.stateNow = 3;
  requests_.setListReady();
  requests_.open({a});
  ASSERT_TRUE(waitIdle());
  ASSERT_EQ(store_.size(), 2);
  EXPECT_TRUE(player_.calls.empty());
  EXPECT_EQ(store_.currentIndex, 1);
  EXPECT_EQ(player_.stateNow, 3);
}

TEST_F(OpenRequestsTest, NothingToAddPlaysNothing) {
  requests_.setListReady();
  // An empty request is done at once, so idle holds with no wait; a missing list file adds no row.
  requests_.open({});
  EXPECT_TRUE(requests_.idle());
  requests_.open({QString::fromStdString((dir_.path() / "no-such-list.xml").string())});
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(store_.size(), 1);
  EXPECT_TRUE(player_.calls.empty());
}

}  // namespace
}  // namespace lumelo
