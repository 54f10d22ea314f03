// WmpControl with its window on the offscreen platform and real libmpv.
#include "streams/wmp/wmp_control.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "event_wait.h"
#include "media_server.h"
#include "streams/wmp/media_control.h"
#include "streams/wmp/mpv_video_widget.h"
#include "player_test_options.h"
#include "test_media.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

using test::TestMedia;
using test::TestMediaKind;
using test::WaitUntil;
using test::gbkPath;
using test::kQuiet;

class WmpControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_.resize(320, 240);
    parent_.show();
  }
  void create(RightClickHandler handler = {}) { wmp_.create(&parent_, 10, 20, 160, 120, std::move(handler)); }
  bool playing(int ms = 5000) {
    return WaitUntil([&] { return wmp_.playState() == MediaControl::kPlaying; }, ms);
  }

  QWidget parent_;
  WmpControl wmp_{kQuiet};
};

TEST_F(WmpControlTest, IsEmptyUntilCreatedAndWithoutAParent) {
  for (int round = 0; round < 2; ++round) {
    wmp_.setUrl(gbkPath(TestMedia(TestMediaKind::Mp3)), AddressOrigin::kLocal);
    EXPECT_EQ(wmp_.playState(), 0);
    EXPECT_EQ(wmp_.url(), "");
    EXPECT_EQ(wmp_.timeText(), "00:00/00:00");
    EXPECT_EQ(wmp_.toggleMute(), 0);
    EXPECT_FALSE(wmp_.togglePause());
    EXPECT_EQ(wmp_.cachedBytes(), "");
    EXPECT_EQ(wmp_.control(), nullptr);
    wmp_.create(nullptr, 0, 0, 10, 10);  // no parent: stays empty
  }
  EXPECT_EQ(wmp_.parentWindow(), nullptr);
}

TEST_F(WmpControlTest, CreateConfiguresTheControl) {
  create();
  ASSERT_NE(wmp_.control(), nullptr);
  EXPECT_EQ(wmp_.parentWindow(), &parent_);
  EXPECT_EQ(wmp_.hostWindow()->geometry(), QRect(10, 20, 160, 120));
  EXPECT_EQ(wmp_.control()->uiMode(), "none");
  EXPECT_FALSE(wmp_.control()->enableContextMenu());
  EXPECT_TRUE(wmp_.control()->stretchToFit());
  EXPECT_EQ(wmp_.control()->settings().volume(), 100);
  wmp_.setUiMode(4);  // not a mode: unchanged
  EXPECT_EQ(wmp_.control()->uiMode(), "none");
  wmp_.setUiMode(2);
  EXPECT_EQ(wmp_.control()->uiMode(), "mini");
  wmp_.move(0, 0, 0, 0);
  EXPECT_EQ(wmp_.width(), 0);
  EXPECT_EQ(wmp_.hostWindow()->size(), QSize(0, 0));
  EXPECT_FALSE(wmp_.show(2));
  EXPECT_FALSE(wmp_.hostWindow()->isVisible());
  EXPECT_TRUE(wmp_.show(1));
  EXPECT_TRUE(wmp_.hostWindow()->isVisible());
}

TEST_F(WmpControlTest, ToggleMuteTwiceEndsUnmuted) {
  create();
  EXPECT_EQ(wmp_.toggleMute(), 1);
  EXPECT_TRUE(wmp_.control()->settings().mute());
  EXPECT_EQ(wmp_.toggleMute(), 0);
  EXPECT_FALSE(wmp_.control()->settings().mute());
  EXPECT_FALSE(wmp_.control()->engine().flagProperty("mute").value_or(true));
}

TEST_F(WmpControlTest, ChannelModesSetTheBalance) {
  create();
  const struct {
    int mode, balance;
  } cases[] = {{1, -100}, {2, 100}, {0, 0}, {2, 100}, {3, 100}, {-1, 100}};
  for (const auto& c : cases) {
    wmp_.setChannel(c.mode);
    EXPECT_EQ(wmp_.control()->settings().balance(), c.balance) << c.mode;
  }
}

TEST_F(WmpControlTest, TimeTextOfShortMedia) {
  create();
  EXPECT_EQ(wmp_.timeText(), "00:00/00:00");
  wmp_.setUrl(gbkPath(TestMedia(TestMediaKind::Mp3)), AddressOrigin::kLocal);
  ASSERT_TRUE(playing());
  EXPECT_TRUE(wmp_.togglePause());  // it was playing: now paused
  EXPECT_EQ(wmp_.playState(), MediaControl::kPaused);
  EXPECT_EQ(wmp_.timeText(), "00:00/00:03");
  EXPECT_FALSE(wmp_.togglePause());  // it was paused: plays again
  EXPECT_EQ(wmp_.playState(), MediaControl::kPlaying);
  // Once paused, the engine reports the position of the sound it has played,
  // which trails what it decoded by its output buffer (a fraction of a
  // second); so the text is read past the seek's second, with room before
  // the end for a loaded machine.
  wmp_.seek(1);
  ASSERT_TRUE(WaitUntil([&] { return wmp_.position() >= 1.4; }, 3000)) << wmp_.position();
  wmp_.togglePause();
  EXPECT_THAT(wmp_.timeText(), ::testing::MatchesRegex("00:0[12]/00:03"));
  EXPECT_NEAR(wmp_.duration(), 3, 0.1);
  EXPECT_EQ(wmp_.mediaTitle(), "Tone");
  EXPECT_EQ(wmp_.mediaAuthor(), "Lumelo Test");
  EXPECT_EQ(wmp_.fileType(), "mp3");
}

// Positions are reached while playing: read back while paused, a seek's
// position may stay short of its target by the audio output's buffer.
TEST_F(WmpControlTest, TimeTextOfHourLongMedia) {
  create();
  wmp_.setUrl(gbkPath(TestMedia(TestMediaKind::HourWav)), AddressOrigin::kLocal);
  ASSERT_TRUE(playing()) << wmp_.playState();
  EXPECT_EQ(wmp_.durationText(), "01:02:00");
  const auto at = [&](int second) {
    wmp_.seek(second);
    const bool reached = WaitUntil([&] { return wmp_.position() >= second; }, 3000);
    wmp_.togglePause();
    return reached;
  };
  ASSERT_TRUE(at(300));
  EXPECT_EQ(wmp_.positionText(), "05:00");
  EXPECT_EQ(wmp_.timeText(), "00:05:00/01:02:00");
  wmp_.togglePause();
  ASSERT_TRUE(at(3601));
  EXPECT_EQ(wmp_.timeText(), "01:00:01/01:02:00");
}

// stop on "swf" media unloads the address; togglePause loads it again.
TEST_F(WmpControlTest, StopAndTogglePauseOnSwfMedia) {
  const std::filesystem::path mp3 = TestMedia(TestMediaKind::Mp3);
  test::MediaServer server(mp3.parent_path());
  const std::string movie =
      "http://web.test/ftv/cmpn.swf?src=" + server.url(mp3.filename().string()) + "&skin=etv.jpg&auto_play=1&";
  create();
  wmp_.setUrl(movie);
  ASSERT_TRUE(playing());
  EXPECT_EQ(wmp_.fileType(), "swf");
  wmp_.stop();
  EXPECT_EQ(wmp_.url(), "");
  EXPECT_EQ(wmp_.savedUrl(), movie);
  EXPECT_EQ(wmp_.playState(), 0);
  EXPECT_TRUE(wmp_.togglePause());
  EXPECT_EQ(wmp_.url(), movie);
  ASSERT_TRUE(playing());
}

TEST_F(WmpControlTest, StopOnOrdinaryMediaKeepsTheAddress) {
  create();
  const std::string mp3 = gbkPath(TestMedia(TestMediaKind::Mp3));
  wmp_.setUrl(mp3, AddressOrigin::kLocal);
  ASSERT_TRUE(playing());
  wmp_.stop();
  EXPECT_EQ(wmp_.playState(), MediaControl::kStopped);
  EXPECT_EQ(wmp_.url(), mp3);
  EXPECT_EQ(wmp_.savedUrl(), "");
  EXPECT_FALSE(wmp_.togglePause());
  ASSERT_TRUE(playing()) << wmp_.playState();
}

TEST_F(WmpControlTest, CachedBytesOfAFullyLoadedFile) {
  create();
  const std::filesystem::path mp3 = TestMedia(TestMediaKind::Mp3);
  wmp_.setUrl(gbkPath(mp3), AddressOrigin::kLocal);
  ASSERT_TRUE(playing());
  EXPECT_EQ(wmp_.downloadProgress(), 100);
  std::ifstream in(mp3, std::ios::binary);
  EXPECT_EQ(wmp_.cachedBytes(), std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  EXPECT_EQ(wmp_.sourceUrl(), AsciiLower(gbkPath(mp3)));
}

// --- video ---

// The share of a picture's pixels that are not (nearly) black.
double litShare(const QImage& shot) {
  int lit = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (qGray(shot.pixel(x, y)) > 40) ++lit;
  return static_cast<double>(lit) / (shot.width() * shot.height());
}

TEST_F(WmpControlTest, RendersAFrameOfTheFlvIntoTheVideoWidget) {
  create();
  auto* video = wmp_.hostWindow()->findChild<MpvSoftwareVideoWidget*>();
  ASSERT_NE(video, nullptr);  // no GL on the offscreen platform
  ASSERT_TRUE(video->isAttached());
  wmp_.setUrl(gbkPath(TestMedia(TestMediaKind::Flv)), AddressOrigin::kLocal);
  ASSERT_TRUE(playing());
  ASSERT_TRUE(WaitUntil([&] { return video->framesRendered() > 2; }, 5000));
  const QImage shot = wmp_.hostWindow()->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(160, 120));
  EXPECT_GT(litShare(shot), 0.5);
}

// The 160x120 picture fills a 320x240 window when stretched and keeps its
// size, a quarter of the window, when not.
TEST_F(WmpControlTest, StretchToFitScalesThePicture) {
  wmp_.create(&parent_, 0, 0, 320, 240);
  auto* video = wmp_.hostWindow()->findChild<MpvSoftwareVideoWidget*>();
  ASSERT_NE(video, nullptr);
  wmp_.setUrl(gbkPath(TestMedia(TestMediaKind::Flv)), AddressOrigin::kLocal);
  ASSERT_TRUE(playing());
  ASSERT_TRUE(WaitUntil([&] { return litShare(video->frame()) > 0.6; }, 5000)) << litShare(video->frame());
  wmp_.setStretchToFit(0);
  ASSERT_TRUE(WaitUntil([&] { return litShare(video->frame()) < 0.3; }, 5000)) << litShare(video->frame());
  EXPECT_GT(litShare(video->frame()), 0.1);
  EXPECT_EQ(video->frame().size(), QSize(320, 240));
}

// --- right clicks ---------------------------------------------------------------------

// A widget that records the mouse and menu events it gets.
class Probe : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;
  int menus = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

void click(QWidget* w, Qt::MouseButton button, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
  QApplication::sendEvent(w, &menu);
}

TEST(RightClickHook, SwallowsRightPressesAndReportsThemWithCoordinates) {
  QWidget root;
  auto* outer = new Probe(&root);
  auto* inner = new Probe(outer);
  auto* later = new Probe(&root);
  std::vector<std::array<int, 3>> calls;
  installRightClickHook(outer, [&](int x, int y, int z) { calls.push_back({x, y, z}); });
  auto* afterHook = new Probe(outer);  // made after the hook: not hooked

  click(inner, Qt::RightButton, QPoint(7, -3));
  EXPECT_EQ(inner->presses, 0);
  EXPECT_EQ(inner->menus, 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::array<int, 3>{7, -3, 0}));

  click(inner, Qt::LeftButton, QPoint(1, 1));  // other buttons pass
  EXPECT_EQ(inner->presses, 1);
  click(later, Qt::RightButton, QPoint(1, 1));  // outside the hooked tree
  EXPECT_EQ(later->presses, 1);
  click(afterHook, Qt::RightButton, QPoint(1, 1));
  EXPECT_EQ(afterHook->presses, 1);

  // A second hook keeps the first handler; a hook without handler swallows only.
  int second = 0;
  installRightClickHook(outer, [&](int, int, int) { ++second; });
  installRightClickHook(later, {});
  click(outer, Qt::RightButton, QPoint(2, 2));
  click(later, Qt::RightButton, QPoint(2, 2));
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(later->presses, 1);
  EXPECT_EQ(later->menus, 1);  // from the unhooked click before
}

TEST_F(WmpControlTest, RightClickOnTheVideoReachesTheCallback) {
  std::vector<QPoint> calls;
  create([&](int x, int y, int) { calls.emplace_back(x, y); });
  QWidget* video = wmp_.hostWindow()->findChild<QWidget*>();
  ASSERT_NE(video, nullptr);
  click(video, Qt::RightButton, QPoint(30, 40));
  EXPECT_EQ(calls, (std::vector<QPoint>{QPoint(30, 40)}));
}

// Behind a hidden window the control makes no video widget: the file plays
// without video output, so nothing waits for frames. Showing the window
// makes the widget, which draws and passes right clicks on.
TEST(WmpControlHidden, PlaysWithoutAVideoWidgetUntilItsWindowShows) {
  QWidget parent;
  parent.resize(320, 240);
  WmpControl wmp(kQuiet);
  std::vector<QPoint> calls;
  wmp.create(&parent, 0, 0, 160, 120, [&](int x, int y, int) { calls.emplace_back(x, y); });
  ASSERT_NE(wmp.control(), nullptr);
  wmp.setUrl(gbkPath(TestMedia(TestMediaKind::Flv)), AddressOrigin::kLocal);
  ASSERT_TRUE(WaitUntil([&] { return wmp.playState() == MediaControl::kPlaying && wmp.position() > 1; }, 8000));
  EXPECT_EQ(parent.findChild<MpvSoftwareVideoWidget*>(), nullptr);

  parent.show();
  auto* video = parent.findChild<MpvSoftwareVideoWidget*>();
  ASSERT_NE(video, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return video->framesRendered() > 2; }, 5000));
  click(video, Qt::RightButton, QPoint(3, 4));
  EXPECT_EQ(calls, (std::vector<QPoint>{QPoint(3, 4)}));
}

}  // namespace
}  // namespace lumelo
