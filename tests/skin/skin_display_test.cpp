// The built-in skin on a real X display: the window's outline is cut into the
// screen, so outside it the desktop shows and inside it the skin.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "data/skin/builtin_skin.h"
#include "skin/skin_engine.h"
#include "skin/skin_file.h"
#include "skin/skin_loader.h"
#include "skin/skin_picture.h"
#include "skin/skin_widget_layer.h"
#include "skin_test_window.h"

namespace lumelo {
namespace {

TEST(SkinOnDisplay, PixelsOfTheCutColourAreNotPartOfTheWindow) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  test::SkinTestWindow w = test::MakeSkinTestWindow();
  SkinEngine engine;
  SkinWidgetLayer layer(w.window.get(), engine);
  ASSERT_TRUE(ApplySkinData(BuiltInSkin(), layer));
  w.window->move(40, 30);
  w.window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
  w.window->repaint();
  QTest::qWait(100);  // let the X server finish drawing

  const QImage background =
      DecodeSkinPicture(ParseSkinHeader(SplitSkinSections(BuiltInSkin()).front())->background);
  const QPoint origin = w.window->geometry().topLeft();
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), 275, 116).toImage();
  ASSERT_EQ(screen.size(), QSize(275, 116));

  int cut = 0, compared = 0;
  for (int y = 0; y < 116; ++y) {
    for (int x = 0; x < 275; ++x) {
      const QColor skin = background.pixelColor(x, y);
      const QColor shown = screen.pixelColor(x, y);
      if (skin == QColor(255, 0, 0)) {
        ++cut;
        EXPECT_NE(shown, skin) << x << "," << y;
      } else if (!w.window->childAt(x, y)) {
        ++compared;
        EXPECT_EQ(shown, skin) << x << "," << y;
      }
    }
  }
  EXPECT_GT(cut, 8);
  EXPECT_GT(compared, 20000);
}

}  // namespace
}  // namespace lumelo
