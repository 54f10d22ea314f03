// The video window on a real X display: the views table, relayout, full
// screen and its way back.
#include "online/video_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "event_wait.h"
#include "online/camera_window.h"
#include "scripted_player.h"
#include "skin/design_controls.h"
#include "streams/player_state_codes.h"

namespace lumelo {
namespace {

// The scripted player remembers where its video goes.
class RectPlayer : public test::ScriptedPlayer {
 public:
  QRect rect;
  int visible = 1;
  void setVideoRect(int l, int t, int w, int h) override { rect = QRect(l, t, w, h); }
  // An empty optional leaves the stored value alone, so the call doubles as a query.
  int setVisible(std::optional<int> show) override {
    if (show) visible = *show;
    return visible;
  }
};

class VideoWindowTest : public ::testing::Test {
 protected:
  // Routes the window's playlist-height getter and setter to `playlistHeight_` and counts redocks.
  // It then waits until the window is really shown, so the size and visibility checks see live
  // state.
  void SetUp() override {
    video_.setPlaylistHeight = [this](int h) { playlistHeight_ = h; };
    video_.playlistHeight = [this] { return playlistHeight_; };
    video_.onRedock = [this] { ++redocks_; };
    video_.show();
    ASSERT_TRUE(test::WaitUntil([&] { return video_.isVisible(); }));
  }

  QWidget* control(const char* name) { return FindControl(&video_, name); }
  bool enabled(const char* button) { return FindControl(&video_.functionWindow(), button)->isEnabled(); }

  // `owner_` and `player_` are declared before `video_`, which takes both: they are built before
  // it and destroyed after it.
  QWidget owner_;
  RectPlayer player_;
  VideoWindow video_{player_, &owner_};
  // Read back when the window redocks; the full-screen test expects a height of this plus 35.
  int playlistHeight_ = 390;
  int redocks_ = 0;
};

TEST_F(VideoWindowTest, EachViewShowsItsPartsAndMarksItsButton) {
  video_.showView(VideoView::kVideo);
  EXPECT_EQ(player_.visible, 1);
  // The video view insets the player by one pixel on each side of the window.
  EXPECT_EQ(player_.rect, QRect(1, 1, video_.width() - 2, video_.height() - 2));
  EXPECT_FALSE(video_.resultList().isVisible());
  EXPECT_FALSE(video_.webArea().isVisible());
  EXPECT_FALSE(control("顶部外形框")->isVisible());
  EXPECT_FALSE(enabled("按钮5"));
  EXPECT_TRUE(enabled("按钮1") && enabled("按钮6") && enabled("按钮7"));
  EXPECT_EQ(video_.functionWindow().activeView(), VideoView::kVideo);

  video_.showView(VideoView::kResultList);
  EXPECT_EQ(player_.visible, 0);
  // Leaving the video view hides the player and zeroes its rectangle.
  EXPECT_EQ(player_.rect, QRect(0, 0, 0, 0));
  EXPECT_TRUE(video_.resultList().isVisible());
  EXPECT_FALSE(control("顶部外形框")->isVisible());  // unchanged from the video view
  EXPECT_TRUE(enabled("按钮1") && enabled("按钮5"));

  video_.resize(600, 500);
  video_.showView(VideoView::kWebPage);
  // Showing the web page sets its own size whatever the window had, and pushes 420 through the
  // playlist-height setter.
  EXPECT_EQ(video_.size(), QSize(532, 455));
  EXPECT_EQ(playlistHeight_, 420);
  EXPECT_TRUE(video_.webArea().isVisible());
  EXPECT_TRUE(control("图片框1")->isVisible());
  EXPECT_FALSE(video_.resultList().isVisible());
  EXPECT_TRUE(control("顶部外形框")->isVisible());
  EXPECT_FALSE(enabled("按钮1"));
  EXPECT_TRUE(enabled("按钮5") && enabled("按钮6") && enabled("按钮7"));

  video_.showView(VideoView::kCamera);
  EXPECT_TRUE(video_.cameraWindow().isVisible());
  // 530x453 is the 532x455 window less two pixels each way.
  EXPECT_EQ(video_.cameraWindow().geometry(), QRect(0, 0, 530, 453));
  // No camera here: the view says so instead of staying black.
  const QImage shown = video_.cameraWindow().grab().toImage();
  // Counts pixels brighter than gray level 100 in a 130x60 patch. More than 20 means something is
  // drawn there rather than plain black.
  int lit = 0;
  for (int y = 200; y < 260; ++y)
    for (int x = 200; x < 330; ++x) lit += qGray(shown.pixel(x, y)) > 100;
  EXPECT_GT(lit, 20);
  EXPECT_FALSE(enabled("按钮7"));
  EXPECT_EQ(player_.visible, 0);
}

TEST_F(VideoWindowTest, RelayoutKeepsTheHandlesOnTheEdges) {
  video_.showView(VideoView::kVideo);
  // One size smaller than the web view's and one equal to it, besides a larger one.
  const struct {
    int w, h;
  } sizes[] = {{600, 500}, {300, 200}, {532, 455}};
  for (const auto& size : sizes) {
    video_.resize(size.w, size.h);
    const int w = video_.width(), h = video_.height();
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    QWidget* bottomRight = control("标签右下");
    QWidget* topRight = control("标签右上");
    // The handles sit flush with the edges: at 600x500 the bottom-right handle ends at (599,499).
    EXPECT_EQ(bottomRight->geometry().bottomRight(), QPoint(w - 1, h - 1));
    EXPECT_EQ(topRight->geometry().topRight(), QPoint(w - 1, 0));
    EXPECT_EQ(control("标签右")->x(), w - 2);
    EXPECT_EQ(control("标签下")->y(), h - 2);
    // The top strip stops where the top-right handle begins.
    EXPECT_EQ(control("标签上")->width(), w - topRight->width());
    EXPECT_EQ(control("透明标签1")->geometry(), QRect(1, 1, w - 2, h - 2));
    EXPECT_EQ(video_.resultList().geometry(), QRect(1, 1, w - 2, h - 2));
    EXPECT_EQ(player_.rect, QRect(1, 1, w - 2, h - 2));
  }
}

TEST_F(VideoWindowTest, FullScreenOnlyForAPlayingVideoAndBack) {
  const QSize screen = QApplication::primaryScreen()->geometry().size();
  QWidget* overlay = control("透明标签1");

  // Stopped, or not the video view: a double-click does nothing.
  video_.showView(VideoView::kVideo);
  // Each of the two cases here must leave the window docked: a stopped player, then a playing one
  // outside the video view.
  player_.stateNow = kStateStopped;
  QTest::mouseDClick(overlay, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_TRUE(video_.docked());
  player_.stateNow = kStatePlaying;
  video_.showView(VideoView::kResultList);
  video_.toggleFullScreen();
  EXPECT_TRUE(video_.docked());

  video_.showView(VideoView::kVideo);
  QTest::mouseDClick(overlay, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_FALSE(video_.docked());
  // Full screen takes the primary screen's size, and the player covers it with no border.
  EXPECT_EQ(video_.geometry().size(), screen);
  EXPECT_EQ(player_.rect, QRect(QPoint(0, 0), screen));
  EXPECT_TRUE(control("透明标签2")->isVisible());
  EXPECT_FALSE(control("标签右下")->isVisible());

  // Back with a double-click, while paused.
  player_.stateNow = kStatePaused;
  QTest::mouseDClick(overlay, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_TRUE(video_.docked());
  // Redocking takes the function window's width and the playlist height plus 35, so 390 gives 425.
  // `onRedock` fires exactly once.
  EXPECT_EQ(video_.size(), QSize(video_.functionWindow().width(), playlistHeight_ + 35));
  EXPECT_EQ(redocks_, 1);
  EXPECT_FALSE(control("透明标签2")->isVisible());
  EXPECT_TRUE(control("标签右下")->isVisible());

  // Esc leaves full screen too, also once the video has ended.
  video_.toggleFullScreen();
  ASSERT_FALSE(video_.docked());
  // Stopped after entering full screen: Esc must still redock.
  player_.stateNow = kStateStopped;
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // `sendEvent` delivers the key at once, so the check right after it sees the result.
  QCoreApplication::sendEvent(&video_, &esc);
  EXPECT_TRUE(video_.docked());
}

}  // namespace
}  // namespace lumelo
