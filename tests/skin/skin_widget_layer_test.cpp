/*
 * Tests SkinWidgetLayer, which applies skin data to Qt widgets, together with SkinEngine and
 * ApplySkinData. The built-in skin is checked on the test window for size, outline, background and
 * button places, and reapplying and loading from disk are covered too. Hand-built skins then
 * exercise tag lookup and control kinds, panels, labels, menu colours, child windows, pictures
 * that fail to decode and extreme sizes. The last tests draw SkinPictureButton states over a
 * coloured parent. Each test builds its widgets before the layer so the layer sees the finished
 * child tree.
 */
#include "skin/skin_widget_layer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "data/skin/builtin_skin.h"
#include "skin/skin_engine.h"
#include "skin/skin_file.h"
#include "skin/skin_loader.h"
#include "skin/skin_picture.h"
#include "event_wait.h"
#include "skin_fixtures.h"
#include "skin_test_window.h"
#include "temp_dir.h"

namespace lumelo {
namespace {

using test::MakeSkinTestWindow;
using test::SkinTestWindow;
using test::TestButton;
using test::TestHeader;
using test::TestSkin;

// Elements carry their pictures as encoded bytes, so test pictures are saved to PNG in memory.
std::string Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// RGB32 has no alpha, so a decoded pixel compares equal to the exact colour filled.
QImage Filled(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The key colour: pixels of exactly this value are cut from the outline and drawn transparent on
// buttons.
const QColor kRed(255, 0, 0);

struct Place {
  int tag, left, top, width, height;
};

// Where the built-in skin puts each picture button; the thumbs by their sliders.
const Place kBuiltInPlaces[] = {
    {1, 4, 1, 17, 17},    {2, 243, 2, 10, 8},   {3, 253, 2, 10, 8},   {4, 263, 2, 10, 8},   {5, 178, 38, 17, 16},
    {6, 117, 62, 62, 4},  {7, 142, 60, 21, 7},  {8, 182, 59, 22, 9},  {9, 205, 59, 22, 9},  {10, 228, 59, 22, 9},
    {11, 8, 75, 259, 4},  {12, 148, 73, 29, 7}, {13, 20, 89, 15, 13}, {14, 40, 89, 15, 13}, {15, 64, 89, 15, 13},
    {16, 87, 89, 15, 13}, {17, 130, 89, 15, 13},
};

// The built-in skin's first section is its header; decoding its background lets the mask test
// compare against the pixels themselves. A header that fails to parse yields a null image, which
// the size assertion then rejects.
QImage BuiltInBackground() {
  const auto header = ParseSkinHeader(SplitSkinSections(BuiltInSkin()).front());
  return header ? DecodeSkinPicture(header->background) : QImage();
}

class BuiltInSkinTest : public ::testing::Test {
 protected:
  // Members are built in declaration order. The layer needs both the window and the engine, so the
  // three fields below must stay in this order.
  BuiltInSkinTest() : w(MakeSkinTestWindow()), layer(w.window.get(), engine) {}

  SkinTestWindow w;
  SkinEngine engine;
  SkinWidgetLayer layer;
};

TEST_F(BuiltInSkinTest, SkinsTheMainWindowAndItsSeventeenButtons) {
  ASSERT_TRUE(ApplySkinData(BuiltInSkin(), layer));
  EXPECT_EQ(w.window->frameGeometry().size(), QSize(275, 116));

  // Every pure red pixel of the background lies outside the window, every other inside.
  const QImage background = BuiltInBackground();
  ASSERT_EQ(background.size(), QSize(275, 116));
  const QRegion mask = w.window->mask();
  int outside = 0;
  // Every pixel is checked so that a single wrong pixel in either direction fails and names its
  // coordinates.
  for (int y = 0; y < background.height(); ++y) {
    for (int x = 0; x < background.width(); ++x) {
      const bool red = background.pixelColor(x, y) == kRed;
      outside += red;
      ASSERT_EQ(mask.contains(QPoint(x, y)), !red) << x << "," << y;
    }
  }
  EXPECT_GT(outside, 8);  // the four rounded corners
  // The background becomes the texture of the window's Window brush at the skin's full size.
  EXPECT_EQ(w.window->palette().brush(QPalette::Window).texture().size(), QSize(275, 116));

  for (const Place& p : kBuiltInPlaces) {
    SkinPictureButton* b = w.button(p.tag);
    EXPECT_EQ(b->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.tag;
    EXPECT_EQ(b->transparentColour(), kRed);
    // All three states are sized like the button. The built-in skin has no disabled pictures, so
    // that state stays null.
    for (auto state : {SkinPictureButton::Normal, SkinPictureButton::MouseOver, SkinPictureButton::Pressed}) {
      EXPECT_EQ(b->picture(state).size(), QSize(p.width, p.height)) << p.tag << " state " << state;
    }
    EXPECT_TRUE(b->picture(SkinPictureButton::Disabled).isNull());
  }
  // The volume thumb: 117 + 0.61 x (62 - 21) = 142.01 and 62 + (4 - 7) / 2 = 60.5; its stored left of 158 is overridden.
  EXPECT_EQ(engine.sliderValues(w.button(7))->current, 61);
}

TEST_F(BuiltInSkinTest, ReapplyingKeepsTheValueTheUserSet) {
  ASSERT_TRUE(ApplySkinData(BuiltInSkin(), layer));
  // Moving the thumb to 0,0 by hand shows that the second apply places it from the engine's stored
  // value of 30. It does not use the thumb's current geometry or the skin's own value of 61.
  ASSERT_TRUE(engine.SetSliderValue(w.button(7), 30));
  w.button(7)->move(0, 0);
  ASSERT_TRUE(ApplySkinData(BuiltInSkin(), layer));
  EXPECT_EQ(engine.sliderValues(w.button(7))->current, 30);
  EXPECT_EQ(w.button(7)->geometry(), QRect(129, 60, 21, 7));  // 117 + 0.3 x 41 = 129.3
}

TEST_F(BuiltInSkinTest, SkinFileFromDiskIsAppliedAndAMissingOneChangesNothing) {
  test::TempDir dir;
  // A file that does not exist returns false and keeps the design size and the thumb's design
  // place at 171,60.
  EXPECT_FALSE(ApplySkinFileToWidget((dir.path() / "lumelo.skn").string(), w.window.get(), engine));
  EXPECT_EQ(w.window->size(), QSize(287, 144));
  EXPECT_EQ(w.button(7)->geometry(), QRect(171, 60, 21, 7));

  // The same data from disk puts the thumb at 142, as worked out for the first test.
  const auto file = dir.write("lumelo.skn", BuiltInSkin());
  EXPECT_TRUE(ApplySkinFileToWidget(file.string(), w.window.get(), engine));
  EXPECT_EQ(w.window->size(), QSize(275, 116));
  EXPECT_EQ(w.button(7)->geometry(), QRect(142, 60, 21, 7));
}

TEST(SkinWidgetLayer, FindsTaggedObjectsAndTellsTheirKinds) {
  QWidget window;
  auto tagged = [](QObject* o, int tag) {
    o->setProperty("tag", tag);
    return o;
  };
  SkinPictureButton* button = new SkinPictureButton(&window);
  tagged(button, 1);
  auto* panel = new QWidget(&window);
  tagged(panel, 2);
  auto* nested = new QFrame(panel);
  tagged(nested, 3);
  tagged(new QLabel(&window), 4);
  tagged(new QLineEdit(&window), 5);
  tagged(new QMenu(&window), 6);
  tagged(new QObject(&window), 7);
  tagged(new QPushButton(&window), 8);
  auto* second = new SkinPictureButton(&window);
  tagged(second, 1);  // the first one in child order wins
  new QLabel(&window);  // no tag at all
  auto* textTag = new QLabel(&window);
  // A textual tag matches no number, and tag 0 is expected to find nothing either.
  textTag->setProperty("tag", "nine");

  SkinEngine engine;
  SkinWidgetLayer layer(&window, engine);
  // QWidget and QFrame both count as drawing panels, even when nested under another tagged widget.
  // A QMenu and a bare QObject count as menu drawers and a QPushButton as Other.
  const struct {
    int tag;
    SkinControlKind kind;
  } cases[] = {
      {1, SkinControlKind::PictureButton}, {2, SkinControlKind::DrawingPanel}, {3, SkinControlKind::DrawingPanel},
      {4, SkinControlKind::Label},         {5, SkinControlKind::EditBox},      {6, SkinControlKind::MenuDrawer},
      {7, SkinControlKind::MenuDrawer},    {8, SkinControlKind::Other},        {9, SkinControlKind::None},
      {0, SkinControlKind::None},
  };
  for (const auto& c : cases) EXPECT_EQ(layer.findControl(c.tag).kind, c.kind) << c.tag;
  // findControl hands back a handle comparable with handleOf, so the test can check which of two
  // same-tag buttons was chosen.
  EXPECT_EQ(layer.findControl(1).control, SkinWidgetLayer::handleOf(button));
  EXPECT_EQ(layer.findControl(3).control, SkinWidgetLayer::handleOf(nested));
}

TEST(SkinWidgetLayer, AppliesPanelsLabelsMenuColoursAndChildWindows) {
  QWidget window;
  auto* panel = new QFrame(&window);
  panel->setProperty("tag", 30);
  auto* label = new QLabel("text", &window);
  label->setProperty("tag", 20);
  QObject menu(&window);
  menu.setProperty("tag", 10000);
  auto* outer = new QWidget(&window);
  auto* inner = new QWidget(outer);
  inner->setProperty("userData", 70);  // not a direct child: never moved
  auto* child = new QWidget(&window);
  child->setProperty("userData", 70);

  SkinHeader h = TestHeader(120, 60, Png(Filled(QSize(120, 60), Qt::blue)));
  h.hasMenuColours = true;
  // Colours cycle with i % 3 through 0x0000FF, 0x00FF00 and 0xFF0000. Because colour0 reads back
  // red, the layer takes red from the low byte: 0x0000FF is (255,0,0), and entry 9, with 9 % 3 =
  // 0, is red again.
  for (int i = 0; i < 10; ++i) h.menuColours[i] = 0x0000FFu << (8 * (i % 3));
  // TestButton gives the common element fields (tag, left, top, width, height, pictures); only the
  // kind and the single picture are changed.
  SkinElement p = TestButton(30, 1, 2, 30, 40, {});
  p.kind = kSkinDrawingPanel;
  p.picture = Png(Filled(QSize(30, 40), Qt::green));
  SkinElement l = TestButton(20, 5, 6, 20, 10, {});
  l.kind = kSkinLabel;
  l.picture = Png(Filled(QSize(20, 10), Qt::yellow));
  SkinElement c = TestButton(70, 9, 10, 11, 12, {});
  // A child-window element is matched through the "userData" property of the window's direct
  // children, not through "tag".
  c.kind = kSkinChildWindow;

  SkinEngine engine;
  SkinWidgetLayer layer(&window, engine);
  ASSERT_TRUE(ApplySkinData(TestSkin(h, {p, l, c}), layer));
  EXPECT_EQ(window.size(), QSize(120, 60));
  EXPECT_EQ(panel->geometry(), QRect(1, 2, 30, 40));
  EXPECT_EQ(panel->palette().brush(QPalette::Window).texture().toImage().pixelColor(0, 0), QColor(Qt::green));
  // Without autoFillBackground the panel would not paint the palette texture it was given.
  EXPECT_TRUE(panel->autoFillBackground());
  EXPECT_EQ(label->geometry(), QRect(5, 6, 20, 10));
  EXPECT_EQ(label->palette().brush(QPalette::Window).texture().toImage().pixelColor(0, 0), QColor(Qt::yellow));
  EXPECT_EQ(child->geometry(), QRect(9, 10, 11, 12));
  EXPECT_NE(inner->geometry(), QRect(9, 10, 11, 12));
  EXPECT_EQ(menu.property("colour0").value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(menu.property("colour1").value<QColor>(), QColor(0, 255, 0));
  EXPECT_EQ(menu.property("colour2").value<QColor>(), QColor(0, 0, 255));
  EXPECT_EQ(menu.property("colour9").value<QColor>(), QColor(255, 0, 0));
}

TEST(SkinWidgetLayer, PicturesThatDoNotDecodeLeaveTheOldOnes) {
  SkinTestWindow w = MakeSkinTestWindow();
  SkinEngine engine;
  SkinWidgetLayer layer(w.window.get(), engine);
  ASSERT_TRUE(ApplySkinData(BuiltInSkin(), layer));
  const QImage before = w.button(16)->picture(SkinPictureButton::Normal);
  const QRegion mask = w.window->mask();

  // The bytes do not decode as a picture, yet the apply still succeeds. The button picture, mask
  // and background texture set by the built-in skin must all stay unchanged.
  const std::string garbage = "BM not a picture";
  EXPECT_TRUE(ApplySkinData(TestSkin(TestHeader(275, 116, garbage), {TestButton(16, 87, 89, 15, 13, {{1, garbage}})}), layer));
  EXPECT_EQ(w.button(16)->picture(SkinPictureButton::Normal), before);
  EXPECT_EQ(w.window->mask(), mask);
  EXPECT_EQ(w.window->palette().brush(QPalette::Window).texture().size(), QSize(275, 116));
}

TEST(SkinWidgetLayer, KeepsSizesAndPlacesWithinWhatTheWindowSystemHolds) {
  SkinTestWindow w = MakeSkinTestWindow();
  SkinEngine engine;
  SkinWidgetLayer layer(w.window.get(), engine);
  const QSize screen = w.window->screen()->virtualSize();

  // Extreme values are bounded. The window width is capped at the screen width and its height
  // raised to 1. The button's left and top go to -32768 and 32767, its width to 32767 and its
  // height to 0.
  ASSERT_TRUE(ApplySkinData(TestSkin(TestHeader(INT32_MAX, -5, ""), {TestButton(1, INT32_MIN, INT32_MAX, INT32_MAX, -9)}), layer));
  EXPECT_EQ(w.window->size(), QSize(screen.width(), 1));
  EXPECT_EQ(w.button(1)->geometry(), QRect(-32768, 32767, 32767, 0));
  // Showing and repainting must also finish with these bounded geometries.
  w.window->show();
  w.window->repaint();
}

// The picture is larger than the window, so only the 10×4 part under it counts. That removes the
// whole red row 1, of width 10, and the pixel at 3,2, but not 4,2, whose 254 is not exact. The key
// 0x0000FF is red with red in the low byte, as with the menu colours.
TEST(SkinWidgetLayer, OutlineCutsOnlyTheKeyColourOfThePartUnderTheWindow) {
  QWidget window;
  window.resize(10, 4);
  QImage picture = Filled(QSize(12, 6), Qt::white);
  for (int x = 0; x < 12; ++x) picture.setPixelColor(x, 1, kRed);  // a cut row
  picture.setPixelColor(3, 2, kRed);
  picture.setPixelColor(4, 2, QColor(254, 0, 0));  // nearly red stays

  SkinEngine engine;
  SkinWidgetLayer layer(&window, engine);
  layer.setWindowOutline(Png(picture), 0x0000FF);
  QRegion want(0, 0, 10, 4);
  want -= QRegion(0, 1, 10, 1);
  want -= QRegion(3, 2, 1, 1);
  EXPECT_EQ(window.mask(), want);
}

// ---- the picture button ----

class PictureButtonTest : public ::testing::Test {
 protected:
  // The green parent shows wherever the button is transparent. The normal picture is blue with
  // five red pixels at the start of row 0, and the pressed one is magenta. No mouse-over picture
  // is set here.
  PictureButtonTest() {
    parent.resize(40, 20);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::green);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    button = new SkinPictureButton(&parent);
    button->setGeometry(0, 0, 20, 10);
    QImage normal = Filled(QSize(20, 10), Qt::blue);
    for (int x = 0; x < 5; ++x) normal.setPixelColor(x, 0, kRed);
    button->setPicture(SkinPictureButton::Normal, normal);
    button->setPicture(SkinPictureButton::Pressed, Filled(QSize(20, 10), Qt::magenta));
    button->setTransparentColour(kRed);
  }

  // Grabbing the parent gives the button as drawn over the parent's green ground.
  QColor shown(int x, int y) { return parent.grab().toImage().pixelColor(x, y); }

  QWidget parent;
  SkinPictureButton* button = nullptr;
};

TEST_F(PictureButtonTest, DrawsTheStatesPictureWithTheTransparentColourCutOut) {
  EXPECT_EQ(shown(10, 5), QColor(Qt::blue));
  EXPECT_EQ(shown(2, 0), QColor(Qt::green));  // the parent shows through
  EXPECT_EQ(shown(30, 5), QColor(Qt::green));  // outside the button

  button->setDown(true);
  EXPECT_EQ(button->shownState(), SkinPictureButton::Pressed);
  EXPECT_EQ(shown(10, 5), QColor(Qt::magenta));
  button->setDown(false);

  button->setEnabled(false);  // no disabled picture: the normal one
  EXPECT_EQ(button->shownState(), SkinPictureButton::Disabled);
  EXPECT_EQ(shown(10, 5), QColor(Qt::blue));

  // An invalid colour turns cutting off, so the red pixels are drawn as they are.
  button->setTransparentColour(QColor());
  EXPECT_EQ(shown(2, 0), kRed);
}

TEST_F(PictureButtonTest, MouseOverShowsItsPictureAndLeavingTheNormalOne) {
  button->setPicture(SkinPictureButton::MouseOver, Filled(QSize(20, 10), Qt::yellow));
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  // Moving outside first and then inside gives the button an enter. Hover state arrives through
  // events, hence the polling wait.
  QTest::mouseMove(parent.windowHandle(), QPoint(35, 15));
  QTest::mouseMove(parent.windowHandle(), QPoint(10, 5));
  ASSERT_TRUE(test::WaitUntil([&] { return button->shownState() == SkinPictureButton::MouseOver; }));
  EXPECT_EQ(shown(10, 5), QColor(Qt::yellow));
  QTest::mouseMove(parent.windowHandle(), QPoint(35, 15));
  EXPECT_TRUE(test::WaitUntil([&] { return button->shownState() == SkinPictureButton::Normal; }));
}

}  // namespace
}  // namespace lumelo
