// FlashControl and FlashMoviePlayer with their windows on the offscreen
// platform and real libmpv.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "event_wait.h"
#include "streams/flash/flash_control.h"
#include "streams/flash/flash_movie_player.h"
#include "streams/flash/movie_text.h"
#include "streams/flash/player_movie.h"
#include "streams/wmp/mpv_video_widget.h"
#include "player_test_options.h"
#include "test_media.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

using test::TestMedia;
using test::TestMediaKind;
using test::WaitUntil;
using test::gbkPath;
using test::kQuiet;

// Sends a right-button press straight to w, with the global point mapped from the widget-local
// one. No release follows.
void rightClick(QWidget* w, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

TEST(FlashControl, CreateWithoutAParentFailsAndLeavesTheControlEmpty) {
  FlashControl control(kQuiet);
  // Without a parent, create fails and every later member gives its empty answer: false, "", 0 or
  // a null window.
  EXPECT_FALSE(control.create(nullptr, 0, 0, 100, 100));
  EXPECT_EQ(control.hostWindow(), nullptr);
  EXPECT_FALSE(control.Movie(std::string("/x/") + kPlayerMovieFileName));
  EXPECT_FALSE(control.setVariable("flvurl", "/x.flv"));
  EXPECT_EQ(control.CallFunction(InvokeRequest("qbfzt")), "");
  EXPECT_EQ(control.Movie(), "");
  EXPECT_FALSE(control.Playing());
  EXPECT_EQ(control.FlashVersion(), 0);
}

TEST(FlashControl, MembersWithAndWithoutTheMovie) {
  QWidget parent;
  parent.resize(320, 240);
  FlashControl control(kQuiet);
  ASSERT_TRUE(control.create(&parent, 0, 0, 160, 120));
  // No movie yet: the movie's members answer nothing.
  EXPECT_EQ(control.CallFunction(InvokeRequest("qbfzt")), "");
  EXPECT_FALSE(control.setVariable("playkz", "play"));
  EXPECT_EQ(control.PercentLoaded(), 0);
  EXPECT_FALSE(control.IsPlaying());
  // Another movie than the player movie runs nothing.
  EXPECT_TRUE(control.Movie("/somewhere/other.swf"));
  EXPECT_EQ(control.movie(), nullptr);
  EXPECT_TRUE(control.Movie("C:\\Program\\zevoplay.swf"));
  ASSERT_NE(control.movie(), nullptr);
  EXPECT_EQ(control.Movie(), "C:\\Program\\zevoplay.swf");
  EXPECT_EQ(control.CallFunction(InvokeRequest("qbfzt")), "<string>0.0</string>");
  EXPECT_EQ(control.PercentLoaded(), 100);
  EXPECT_TRUE(control.IsPlaying());
  EXPECT_EQ(control.ReadyState(), 4);
  EXPECT_EQ(control.TotalFrames(), 1);
  EXPECT_TRUE(control.FrameLoaded(0));
  EXPECT_FALSE(control.FrameLoaded(1));
  EXPECT_EQ(control.TGetProperty("/", 8), "320");
  EXPECT_EQ(control.TGetPropertyNum("_root", 9), 240);
  EXPECT_EQ(control.TCurrentFrame("/nothing"), -1);
  EXPECT_TRUE(control.setVariable("note", "hello"));
  EXPECT_EQ(control.GetVariable("note"), "hello");
  // The setVariable overload taking only a name reads the value back.
  EXPECT_EQ(control.setVariable(std::string("note")), "hello");
  // Kept properties come back as written.
  EXPECT_EQ(control.AllowFullScreen(), "false");
  EXPECT_TRUE(control.AllowFullScreen("true"));
  EXPECT_EQ(control.AllowFullScreen(), "true");
  EXPECT_TRUE(control.Quality(3));
  EXPECT_EQ(control.Quality(), 3);
  EXPECT_TRUE(control.Loop(false));
  EXPECT_FALSE(control.Loop());
  EXPECT_TRUE(control.Playing(false));
  EXPECT_FALSE(control.IsPlaying());
}

TEST(FlashControl, ShowOnlyShowsForOne) {
  QWidget parent;
  parent.show();
  FlashControl control(kQuiet);
  ASSERT_TRUE(control.create(&parent, 1, 2, 30, 40));
  EXPECT_EQ(control.hostWindow()->geometry(), QRect(1, 2, 30, 40));
  // show accepts only 1: show(2) returns false and leaves the window hidden.
  EXPECT_FALSE(control.show(2));
  EXPECT_FALSE(control.hostWindow()->isVisible());
  EXPECT_TRUE(control.show(1));
  EXPECT_TRUE(control.hostWindow()->isVisible());
  // Moving to a zero size collapses the window, and width() follows it.
  control.move(0, 0, 0, 0);
  EXPECT_EQ(control.hostWindow()->size(), QSize(0, 0));
  EXPECT_EQ(control.width(), 0);
}

// The hook starts at the parent: a right click beside both players reaches
// the callback, and so does one on the movie's picture.
TEST(FlashControl, RightClicksOnTheParentAndTheMovieReachTheCallback) {
  QWidget parent;
  parent.resize(320, 240);
  auto* beside = new QWidget(&parent);
  std::vector<QPoint> clicks;
  FlashMoviePlayer player(kQuiet);
  player.create(&parent, 0, 0, 160, 120, [&](int x, int y, int) { clicks.emplace_back(x, y); });
  // These clicks come before the parent is shown, one on the parent and one on a child beside the
  // players. Each reaches the callback with the coordinates local to its widget.
  rightClick(&parent, QPoint(300, 200));
  rightClick(beside, QPoint(5, 6));
  // The movie's picture is made when its window first shows.
  parent.show();
  // The video widget is looked up only after show, since it is made then.
  QWidget* video = player.control().hostWindow()->findChild<MpvSoftwareVideoWidget*>();
  ASSERT_NE(video, nullptr);
  rightClick(video, QPoint(7, 8));
  EXPECT_EQ(clicks, (std::vector<QPoint>{QPoint(300, 200), QPoint(5, 6), QPoint(7, 8)}));
}

class FlashMoviePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_.resize(320, 240);
    parent_.show();
    // Created without a right-click callback, unlike the hook test above.
    player_.create(&parent_, 0, 0, 160, 120);
  }
  QWidget parent_;
  FlashMoviePlayer player_{kQuiet};
};

TEST_F(FlashMoviePlayerTest, LoadsTheMovieWithoutWritingIt) {
  // The movie path is the player movie file name in the application directory, but no file is
  // written there. Volume starts at 100, the state at 0 and the time text empty.
  const std::filesystem::path expected =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / kPlayerMovieFileName;
  EXPECT_EQ(player_.moviePath(), gbkPath(expected));
  EXPECT_FALSE(std::filesystem::exists(expected));
  EXPECT_EQ(player_.control().Movie(), player_.moviePath());
  EXPECT_EQ(player_.control().AllowFullScreen(), "true");
  EXPECT_DOUBLE_EQ(player_.control().movie()->engine().doubleProperty("volume").value_or(-1), 100);
  EXPECT_EQ(player_.state(), 0);
  EXPECT_EQ(player_.timeText(), "");
}

TEST_F(FlashMoviePlayerTest, PlaysPausesStopsAndReloadsAnFlv) {
  const std::filesystem::path flv = TestMedia(TestMediaKind::Flv);
  player_.load(gbkPath(flv), AddressOrigin::kLocal);
  // Waits for state 1 and a four-second duration, printing the state and stream status on failure.
  ASSERT_TRUE(WaitUntil([&] { return player_.state() == 1 && player_.durationText() == "00:04"; }, 5000))
      << player_.state() << " " << player_.streamStatus();
  EXPECT_EQ(player_.movieState(), 1);
  EXPECT_EQ(player_.url(), gbkPath(flv));
  EXPECT_EQ(player_.duration(), 4);
  EXPECT_EQ(player_.bufferPercent(), 100);
  EXPECT_EQ(player_.timeText(), player_.positionText() + "/00:04");
  EXPECT_EQ(player_.position(), player_.playSeconds());
  std::ifstream in(flv, std::ios::binary);
  // The cached bytes equal the whole flv file as read from disk.
  EXPECT_EQ(player_.cachedBytes(), std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));

  // While media is loaded, play toggles the state between 1 and 2. stop gives 0, and a play after
  // that starts over.
  player_.play();
  EXPECT_EQ(player_.state(), 2);
  player_.play();
  EXPECT_EQ(player_.state(), 1);
  player_.stop();
  EXPECT_EQ(player_.state(), 0);
  player_.play();  // from the start again
  ASSERT_TRUE(WaitUntil([&] { return player_.state() == 1; }, 5000));
  // Seeking to 3 s in a 4 s file runs to the end, so the state returns to 0 with a full time text
  // and the buffer-empty status.
  player_.seek(3);
  ASSERT_TRUE(WaitUntil([&] { return player_.state() == 0; }, 5000)) << player_.streamStatus();
  EXPECT_EQ(player_.timeText(), "00:04/00:04");
  EXPECT_EQ(player_.streamStatus(), "NetStream.Buffer.Empty");
}

TEST_F(FlashMoviePlayerTest, AMissingStreamIsNotFound) {
  // A missing file leads to state 4 with the not-found stream status.
  player_.load("/nonexistent/a.flv", AddressOrigin::kLocal);
  EXPECT_TRUE(WaitUntil([&] { return player_.state() == 4; }, 2000));
  EXPECT_EQ(player_.streamStatus(), "NetStream.Play.StreamNotFound");
}

TEST_F(FlashMoviePlayerTest, RendersTheMoviesVideo) {
  auto* video = player_.control().hostWindow()->findChild<MpvSoftwareVideoWidget*>();
  ASSERT_NE(video, nullptr);
  player_.load(gbkPath(TestMedia(TestMediaKind::Flv)), AddressOrigin::kLocal);
  // Waits for more than two rendered frames before grabbing the window.
  ASSERT_TRUE(WaitUntil([&] { return video->framesRendered() > 2; }, 5000));
  const QImage shot = player_.control().hostWindow()->grab().toImage();
  int lit = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (qGray(shot.pixel(x, y)) > 40) ++lit;
  // More than half of the window's pixels must be brighter than gray 40 on qGray's 0 to 255 scale.
  EXPECT_GT(lit, shot.width() * shot.height() / 2);
}

}  // namespace
}  // namespace lumelo
