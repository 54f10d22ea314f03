// The OpenGL video widget on a real X display (Xvfb, Mesa's software GL).
#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "event_wait.h"
#include "streams/wmp/media_control.h"
#include "streams/wmp/mpv_video_widget.h"
#include "streams/wmp/wmp_control.h"
#include "player_test_options.h"
#include "test_media.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

TEST(GlVideo, WmpControlDrawsTheFlvWithOpenGl) {
  if (!CanUseGlVideo()) GTEST_SKIP() << "no OpenGL on this display";
  QWidget parent;
  parent.resize(320, 240);
  parent.show();
  WmpControl wmp(test::kQuiet);
  wmp.create(&parent, 0, 0, 320, 240);
  auto* video = wmp.hostWindow()->findChild<MpvGlVideoWidget*>();
  ASSERT_NE(video, nullptr);
  wmp.setUrl(test::gbkPath(test::TestMedia(test::TestMediaKind::Flv)), AddressOrigin::kLocal);
  ASSERT_TRUE(test::WaitUntil([&] { return wmp.playState() == MediaControl::kPlaying && wmp.position() > 0.5; }, 8000));
  const QImage shot = video->grabFramebuffer();
  ASSERT_FALSE(shot.isNull());
  int lit = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (qGray(shot.pixel(x, y)) > 40) ++lit;
  EXPECT_GT(lit, shot.width() * shot.height() / 2);
  // The widget gives its context back before the engine goes.
}

// The test picture's colour bars; a window's grey background or black has none.
int ColouredPixels(const QImage& shot) {
  int coloured = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (QColor(shot.pixel(x, y)).hsvSaturation() > 100) ++coloured;
  return coloured;
}

// The control of a window not yet shown has no GL widget; the one made as
// the window first shows draws the picture into the window on the screen.
TEST(GlVideo, TheWidgetMadeWhenItsWindowFirstShowsDrawsOnTheScreen) {
  if (!CanUseGlVideo()) GTEST_SKIP() << "no OpenGL on this display";
  QWidget parent;
  parent.resize(320, 240);
  WmpControl wmp(test::kQuiet);
  wmp.create(&parent, 0, 0, 320, 240);
  EXPECT_EQ(wmp.hostWindow()->findChild<MpvGlVideoWidget*>(), nullptr);
  parent.show();
  ASSERT_NE(wmp.hostWindow()->findChild<MpvGlVideoWidget*>(), nullptr);
  wmp.setUrl(test::gbkPath(test::TestMedia(test::TestMediaKind::Flv)), AddressOrigin::kLocal);
  ASSERT_TRUE(test::WaitUntil([&] { return wmp.playState() == MediaControl::kPlaying && wmp.position() > 0.5; }, 8000));
  QScreen* screen = parent.screen();
  ASSERT_TRUE(test::WaitUntil(
      [&] {
        const QImage shot = screen->grabWindow(parent.winId()).toImage();
        return ColouredPixels(shot) > shot.width() * shot.height() / 3;
      },
      5000));
}

}  // namespace
}  // namespace lumelo
