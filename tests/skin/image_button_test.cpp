// The picture button: its states, its drawing over the parent and its hooks.
#include "skin/image_button.h"
#include "skin/picture_placement.h"
#include "event_wait.h"
#include "test_pictures.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace lumelo {
namespace {

using test::EncodeImage;
using test::SolidImage;

// Opaque ARGB values, so they compare equal to pixels grabbed from the screen in Format_ARGB32.
constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

using test::WaitUntil;

// show() and screen() both call this, so pixel reads come after the pending paints have been
// handled.
void Settle() {
  test::Pump(50);
}

// A window painting 2-pixel vertical stripes: black on even pairs, then `light`.
class StripedWindow : public QWidget {
 public:
  // The button at 10,10 with size 30 x 30 lies well inside this 160 x 80 area, with stripes on
  // every side of it.
  StripedWindow() {
    setAutoFillBackground(true);
    resize(160, 80);
  }
  QRgb light = kWhite;
  int paints = 0;
  // The pair index x / 2 picks the colour: x = 0, 1 give black, 2, 3 the light colour, 4, 5 black
  // again. So x = 10, 11 are light and 12, 13 are black.
  static bool BlackAt(int x) { return (x / 2) % 2 == 0; }
  QRgb stripeAt(int x) const { return BlackAt(x) ? kBlack : light; }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Tests compare this count before and after to prove the parent was not repainted.
    ++paints;
    QPainter p(this);
    // One-pixel columns over the full height, so any row of the window shows the same stripes.
    for (int x = 0; x < width(); ++x) p.fillRect(x, 0, 1, height(), QColor::fromRgba(stripeAt(x)));
  }
};

// Counts paint events of a widget (installed after the button's own hook, so it runs first).
class PaintCounter : public QObject {
 public:
  // Only counted. The filter never takes an event, so the button still gets its paints.
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Returning false lets the paint go on to the button's own handling.
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A picture of `colour` whose alpha falls from opaque in the middle to clear
// at the corners.
QImage SoftEdged(int size, QRgb colour) {
  // For size 30 the centre c is 14.5. A corner has d = 1.41 and gets alpha 0. A point 10.5 left of
  // centre has d about 0.72, so its alpha is 255 x 0.28 / 0.5, about 140. That pixel shows the
  // picture mixed with what lies beneath.
  QImage image(size, size, QImage::Format_ARGB32);
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - c, y - c) / c;  // 0 centre, ~1.41 corner
      const int alpha = d <= 0.5 ? 255 : d >= 1.0 ? 0 : static_cast<int>(255 * (1.0 - d) / 0.5);
      // Keeps the colour's RGB and puts the computed alpha in the top byte.
      image.setPixel(x, y, (colour & 0x00FFFFFF) | (static_cast<QRgb>(alpha) << 24));
    }
  return image;
}

class ImageButtonTest : public ::testing::Test {
 protected:
  // Each test gets a new window and button; the window deletes the button as its child.
  void SetUp() override {
    window_ = std::make_unique<StripedWindow>();
    button_ = new QPushButton(window_.get());
    button_->setGeometry(10, 10, 30, 30);
  }

  void show() {
    window_->show();
    // A fatal assertion in a helper returns only from show(), so callers continue unless they
    // check for failures.
    ASSERT_TRUE(WaitUntil([&] { return window_->windowHandle() && window_->windowHandle()->isExposed(); }));
    Settle();
  }

  // What the window shows now.
  QImage screen() {
    Settle();
    // Grabbing from the screen captures the composed result, with the parent visible through the
    // button's clear pixels. Conversion lets pixel() be compared with QRgb constants.
    return window_->screen()->grabWindow(window_->winId()).toImage().convertToFormat(QImage::Format_ARGB32);
  }

  // An unset property gives an invalid QVariant, and toInt() turns that into 0, the normal state.
  int state() const { return button_->property(kDuvadDrawState).toInt(); }

  // Events go straight to the button through sendEvent, which is synchronous, so the state can be
  // read on the next line. Positions are in button coordinates.
  void send(QEvent::Type type, QPoint pos = QPoint(5, 5), Qt::MouseButtons held = Qt::NoButton) {
    if (type == QEvent::Enter) {
      QEnterEvent e(pos, button_->mapTo(window_.get(), pos), button_->mapToGlobal(pos));
      QApplication::sendEvent(button_, &e);
    } else if (type == QEvent::Leave || type == QEvent::FocusIn || type == QEvent::FocusOut) {
      QEvent e(type);
      if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        QFocusEvent f(type);
        QApplication::sendEvent(button_, &f);
      } else {
        QApplication::sendEvent(button_, &e);
      }
    } else {
      // A move changes no button. A press or release changes the left button, and `held` gives the
      // buttons still down afterwards: LeftButton for a press, none for a release by default.
      const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent e(type, QPointF(pos), QPointF(button_->mapToGlobal(pos)), changed, held, Qt::NoModifier);
      QApplication::sendEvent(button_, &e);
    }
  }

  // Members are destroyed in reverse order, so control_ goes before window_ and the button the
  // window owns.
  std::unique_ptr<StripedWindow> window_;
  QPushButton* button_ = nullptr;  // owned by the window
  ImageButton control_;
};

// Fit scales by the smaller ratio and centres the result with integer division. A 40 x 20 picture
// in 30 x 30 scales by 0.75 to 30 x 15, and (30 - 15) / 2 = 7 gives the top. For 3 x 1000 the
// width becomes 3 x 30 / 1000 = 0.09, which truncates to 0 at x = 15.
TEST(PicturePlacement, FitRuleShrinksKeepingTheAspectAndNeverEnlarges) {
  const struct {
    QSize picture, box;
    QRect drawn;
  } cases[] = {
      {{256, 256}, {18, 18}, {0, 0, 18, 18}},
      {{40, 20}, {30, 30}, {0, 7, 30, 15}},
      {{20, 40}, {30, 30}, {7, 0, 15, 30}},  // taller than the box: height first
      {{10, 6}, {30, 30}, {10, 12, 10, 6}},  // smaller: kept, centred
      {{48, 48}, {20, 10}, {5, 0, 10, 10}},
      {{3, 1000}, {30, 30}, {15, 0, 0, 30}},  // a width that truncates to nothing
  };
  for (const auto& c : cases) {
    // The picture size in the message identifies which case failed.
    EXPECT_EQ(PicturePlacementRect(kPlacementFit, c.picture, c.box), c.drawn) << c.picture.width() << "x" << c.picture.height();
  }
  EXPECT_EQ(PicturePlacementRect(kPlacementStretch, {256, 256}, {18, 18}), QRect(0, 0, 18, 18));
  EXPECT_EQ(PicturePlacementRect(kPlacementNatural, {50, 40}, {18, 18}), QRect(0, 0, 50, 40));
  // An unknown placement, 7 here, gives the same rectangle as natural placement: the picture's own
  // size at the origin.
  EXPECT_EQ(PicturePlacementRect(7, {5, 4}, {18, 18}), QRect(0, 0, 5, 4));
}

TEST_F(ImageButtonTest, MouseSequencesGiveThePartsStates) {
  ASSERT_TRUE(control_.MakeButton(button_));
  show();
  EXPECT_FALSE(button_->property(kDuvadDrawState).isValid());  // starts in 0, unset

  // Over, press, release, leave.
  std::vector<int> seen;
  send(QEvent::Enter);
  seen.push_back(state());
  send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  seen.push_back(state());
  send(QEvent::MouseButtonRelease);
  seen.push_back(state());
  send(QEvent::Leave);
  seen.push_back(state());
  // Enter gives 1, press 2, release while still over the button 1, and leave 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 0}));

  // Press, then drag off the button: 2, then 0 on leaving; the release outside stays 0.
  seen.clear();
  send(QEvent::Enter);
  send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  seen.push_back(state());
  // x = 60 lies outside the 30-pixel-wide button, so dragging off with the button held drops to 0.
  send(QEvent::MouseMove, {60, 5}, Qt::LeftButton);
  seen.push_back(state());
  send(QEvent::MouseButtonRelease, {60, 5});
  seen.push_back(state());
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 0}));
}

TEST_F(ImageButtonTest, FocusAndEnablingFollowTheTable) {
  ASSERT_TRUE(control_.MakeButton(button_));
  show();
  // A press without a prior Enter still gives 2.
  send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  ASSERT_EQ(state(), 2);
  send(QEvent::FocusIn);
  EXPECT_EQ(state(), 1);  // 2 -> 1 on gaining the focus
  EXPECT_EQ(button_->property(kPngControlIsFocus).toInt(), 1);
  send(QEvent::FocusOut);
  EXPECT_EQ(state(), 0);  // 1 -> 0 on losing it
  EXPECT_FALSE(button_->property(kPngControlIsFocus).isValid());

  // The space bar presses as a click does; letting go gives 1 with the focus, else 0.
  const struct {
    bool focused;
    int released;
  } keys[] = {{false, 0}, {true, 1}};
  for (const auto& k : keys) {
    // The focus is set first, because the release result depends on it.
    send(k.focused ? QEvent::FocusIn : QEvent::FocusOut);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(button_, &press);
    EXPECT_EQ(state(), 2);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(button_, &release);
    EXPECT_EQ(state(), k.released) << k.focused;
  }
  send(QEvent::FocusOut);

  // Disabling gives 3 whatever the state before, and enabling again returns to 0.
  button_->setEnabled(false);
  EXPECT_EQ(state(), 3);
  send(QEvent::Enter);  // a disabled button takes no pointer input
  EXPECT_EQ(state(), 3);
  button_->setEnabled(true);
  EXPECT_EQ(state(), 0);
}

TEST_F(ImageButtonTest, EveryStateShowsItsPictureWithTheParentThroughTransparentPixels) {
  // Indexed by state: the picture for state n is drawn in colours[n].
  const QRgb colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080};
  ASSERT_TRUE(control_.MakeButton(button_));
  control_.SetImagesFromBytes(EncodeImage(SoftEdged(30, colours[0]), "PNG"), EncodeImage(SoftEdged(30, colours[1]), "PNG"),
                              EncodeImage(SoftEdged(30, colours[2]), "PNG"), EncodeImage(SoftEdged(30, colours[3]), "PNG"));
  // Stretch makes each 30 x 30 picture cover the 30 x 30 button exactly, so pixel positions map
  // one to one.
  control_.SetPicturePlacement(kPlacementStretch);
  show();

  // An assertion inside the lambda returns only from the lambda, so a wrong state skips that
  // round's pixel checks.
  auto check = [&](int expectedState) {
    ASSERT_EQ(state(), expectedState);
    const QImage px = screen();
    // Centre: the state's picture. Corners: the stripes, untouched.
    EXPECT_EQ(px.pixel(10 + 15, 10 + 15), colours[expectedState]) << "state " << expectedState;
    // These x values are the button's top-left and top-right four columns on its top row. There d
    // exceeds 1, so alpha is 0 and the stripe must show unchanged.
    for (int x : {10, 11, 12, 13, 36, 37, 38, 39})
      EXPECT_EQ(px.pixel(x, 10), window_->stripeAt(x)) << "state " << expectedState << " x " << x;
    // Half-way out the picture blends with whatever stripe lies under it.
    const QRgb soft = px.pixel(10 + 4, 10 + 15);
    EXPECT_NE(soft, colours[expectedState]);
    EXPECT_NE(soft, window_->stripeAt(14));
  };
  check(0);
  send(QEvent::Enter);
  check(1);
  send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  check(2);
  send(QEvent::MouseButtonRelease);
  // Release gives 1 and leave gives 0 before the button is disabled.
  send(QEvent::Leave);
  button_->setEnabled(false);
  check(3);
}

TEST_F(ImageButtonTest, AStateChangeRepaintsOnlyTheButton) {
  // Parented to the button, so the counter is deleted with it. It is installed after MakeButton,
  // and Qt runs the filter installed last first.
  auto* counter = new PaintCounter;
  counter->setParent(button_);
  ASSERT_TRUE(control_.MakeButton(button_));
  button_->installEventFilter(counter);
  // After the last Leave the button is back in state 0, whose picture is the first one given, red.
  control_.SetImages(SoftEdged(30, 0xFFFF0000), SoftEdged(30, 0xFF00FF00));
  show();
  const int parentPaints = window_->paints;
  const int buttonPaints = counter->paints;
  for (int i = 0; i < 3; ++i) {
    send(QEvent::Enter);
    // Each Enter and each Leave must add a button paint: after round i the count passes base + 2i,
    // then base + 2i + 1.
    ASSERT_TRUE(WaitUntil([&] { return counter->paints > buttonPaints + 2 * i; }));
    send(QEvent::Leave);
    ASSERT_TRUE(WaitUntil([&] { return counter->paints > buttonPaints + 2 * i + 1; }));
  }
  // The parent's count is unchanged, so the state changes repainted the button without the parent.
  EXPECT_EQ(window_->paints, parentPaints);
  EXPECT_EQ(screen().pixel(25, 25), 0xFFFF0000);
}

TEST_F(ImageButtonTest, ARepaintOfTheParentRenewsTheBackgroundUnderTheButton) {
  ASSERT_TRUE(control_.MakeButton(button_));
  auto* counter = new PaintCounter;
  counter->setParent(button_);
  button_->installEventFilter(counter);
  control_.SetImages(SoftEdged(30, 0xFFFF0000));
  control_.SetPicturePlacement(kPlacementStretch);
  show();
  // A repaint of the parent away from the button leaves the button alone.
  const int paints = counter->paints;
  // This area lies far from the button's 10..39 span, so only the parent should repaint.
  window_->update(QRect(120, 50, 10, 10));
  const int parentPaints = window_->paints;
  // The wait is for the parent's paint, and Settle flushes anything it might trigger, before the
  // button's count is compared.
  ASSERT_TRUE(WaitUntil([&] { return window_->paints > parentPaints; }));
  Settle();
  EXPECT_EQ(counter->paints, paints);

  // Button pixel 4, 0 has d about 1.23 and so alpha 0, and x = 14 falls in a light pair.
  EXPECT_EQ(screen().pixel(14, 10), kWhite);  // a light stripe in the picture's clear corner
  // A new light colour and a full update must show through the clear corner. The button redraws
  // with the parent's new background, and its opaque centre stays red.
  window_->light = 0xFF00FFFF;
  window_->update();
  EXPECT_TRUE(WaitUntil([&] { return screen().pixel(14, 10) == 0xFF00FFFF; }));
  EXPECT_EQ(screen().pixel(25, 25), 0xFFFF0000);
}

TEST_F(ImageButtonTest, FitPlacementDrawsTheFittedRectangleCentred) {
  // As in the fit table, 40 x 20 becomes 30 x 15 at 0, 7, covering window rows 17..31. Rows 16 and
  // 32 must show the stripes.
  ASSERT_TRUE(control_.MakeButton(button_, SolidImage(40, 20, 0xFFFF0000)));
  control_.SetPicturePlacement(kPlacementFit);
  show();
  const QImage px = screen();
  // Drawn 30 x 15 at (0, 7) of the button at (10, 10).
  for (int x : {10, 20, 39}) {
    EXPECT_EQ(px.pixel(x, 10 + 7), 0xFFFF0000) << x;
    EXPECT_EQ(px.pixel(x, 10 + 21), 0xFFFF0000) << x;
    EXPECT_EQ(px.pixel(x, 10 + 6), window_->stripeAt(x)) << x;
    EXPECT_EQ(px.pixel(x, 10 + 22), window_->stripeAt(x)) << x;
  }

  // A large picture on a small button fills it.
  QPushButton* small = new QPushButton(window_.get());
  small->setGeometry(100, 10, 18, 18);
  ImageButton other;
  ASSERT_TRUE(other.MakeButton(small, SolidImage(256, 256, 0xFF0000FF)));
  other.SetPicturePlacement(kPlacementFit);
  small->show();
  ASSERT_TRUE(WaitUntil([&] { return screen().pixel(100, 10) == 0xFF0000FF; }));
  const QImage after = screen();
  // 117, 27 is the last pixel of the button at 100, 10; x = 118 is already outside it.
  EXPECT_EQ(after.pixel(117, 27), 0xFF0000FF);
  EXPECT_EQ(after.pixel(118, 27), window_->stripeAt(118));
}

TEST_F(ImageButtonTest, NaturalPlacementCutsALargePictureAtTheButtonsEdges) {
  // Natural placement draws at the origin without scaling, so column 29 is the last one left after
  // clipping to the 30-wide button.
  QImage picture(50, 50, QImage::Format_ARGB32);
  picture.fill(0xFF00FF00);
  for (int y = 0; y < 50; ++y) picture.setPixel(29, y, 0xFFFF0000);  // the button's last column
  ASSERT_TRUE(control_.MakeButton(button_, picture));
  control_.SetPicturePlacement(kPlacementNatural);
  show();
  const QImage px = screen();
  EXPECT_EQ(px.pixel(10, 10), 0xFF00FF00);
  EXPECT_EQ(px.pixel(39, 39), 0xFFFF0000);
  // Columns 40..43 lie right of the button and row 40 lies below it (rows 10..39), so nothing of
  // the 50 x 50 picture may show there.
  for (int x : {40, 41, 42, 43}) EXPECT_EQ(px.pixel(x, 20), window_->stripeAt(x)) << x;
  for (int x : {12, 13}) EXPECT_EQ(px.pixel(x, 40), window_->stripeAt(x)) << x;
}

TEST_F(ImageButtonTest, MissingPicturesFallBackToTheNormalOneThenToNothing) {
  ASSERT_TRUE(control_.MakeButton(button_));
  // Undecodable bytes leave the normal picture null, so only the parent's stripes show at 12, 20.
  control_.SetImagesFromBytes("not a picture");  // stored as none
  show();
  EXPECT_TRUE(button_->property(kPngControlNormalImage).value<QImage>().isNull());
  EXPECT_EQ(screen().pixel(12, 20), window_->stripeAt(12));  // only the background

  control_.SetImages(SolidImage(30, 30, 0xFFFF0000));  // normal only
  // The second picture's bytes are truncated and decode to none, so state 1 falls back to the red
  // normal picture. nullopt leaves the first slot as it is.
  control_.SetImagesFromBytes(std::nullopt, std::string("\x89PNG\r\n\x1A\n", 8));  // over: truncated, none
  // Forces a redraw, so the picture set after show() appears.
  control_.invalidate();
  send(QEvent::Enter);
  ASSERT_EQ(state(), 1);
  EXPECT_TRUE(WaitUntil([&] { return screen().pixel(25, 25) == 0xFFFF0000; }));
}

TEST_F(ImageButtonTest, MoveControlKeepsWhatIsNotGiven) {
  ASSERT_TRUE(control_.AttachControl(button_));
  // Arguments not given keep the current value: only the left moves from 10 to 50. The final call
  // with true sets all four.
  control_.MoveControl(50);
  EXPECT_EQ(button_->geometry(), QRect(50, 10, 30, 30));
  control_.MoveControl(std::nullopt, 5);
  EXPECT_EQ(button_->geometry(), QRect(50, 5, 30, 30));
  control_.MoveControl(std::nullopt, std::nullopt, 20);
  EXPECT_EQ(button_->geometry(), QRect(50, 5, 20, 30));
  control_.MoveControl(1, 2, 3, 4, true);
  EXPECT_EQ(button_->geometry(), QRect(1, 2, 3, 4));
}

TEST_F(ImageButtonTest, TwoButtonsHookTheirParentOnce) {
  // Counts non-widget children, the hook objects parented to a widget.
  auto hooksOf = [](QWidget* w) {
    int n = 0;
    for (QObject* child : w->children())
      if (!child->isWidgetType()) ++n;
    return n;
  };
  QPushButton* second = new QPushButton(window_.get());
  ImageButton control;
  ASSERT_TRUE(control.MakeButton(button_));
  const QVariant parentHook = window_->property(kPngControlWndProc);
  ASSERT_TRUE(parentHook.isValid());
  // The same object is used for a second button; window() then names the button made last.
  ASSERT_TRUE(control.MakeButton(second));  // one object serves several buttons
  EXPECT_EQ(control.window(), second);
  // The parent's hook object is the same one as before, and the parent has exactly one such child.
  EXPECT_EQ(window_->property(kPngControlWndProc).value<QObject*>(), parentHook.value<QObject*>());
  EXPECT_EQ(hooksOf(window_.get()), 1);
  // Making the same button again adds no second hook object to it.
  ASSERT_TRUE(control.MakeButton(button_));  // again: no second hook on the button either
  EXPECT_EQ(hooksOf(button_), 1);
  EXPECT_EQ(button_->property(kPngControlType).toInt(), kImageButtonType);
  EXPECT_EQ(second->property(kPngControlType).toInt(), kImageButtonType);
}

TEST_F(ImageButtonTest, CreateButtonMakesAVisibleImageButton) {
  ImageButton control;
  QPushButton* made = control.CreateButton(window_.get(), 60, 20, 24, 16, "播放");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parentWidget(), window_.get());
  EXPECT_EQ(made->geometry(), QRect(60, 20, 24, 16));
  EXPECT_EQ(made->text(), QString::fromUtf16(u"播放"));
  EXPECT_FALSE(made->isHidden());
  EXPECT_EQ(made->property(kPngControlType).toInt(), kImageButtonType);
  EXPECT_EQ(control.window(), made);
  EXPECT_TRUE(control.isValid());
  // With no parent no button is made and nullptr is returned.
  EXPECT_EQ(control.CreateButton(nullptr, 0, 0, 1, 1, "x"), nullptr);
}

TEST_F(ImageButtonTest, BadArgumentsDoNothing) {
  // The object is attached to nothing. Every call below must return without effect, and the type
  // property stays unset on the object itself.
  ImageButton control;
  EXPECT_FALSE(control.AttachControl(nullptr));
  EXPECT_FALSE(control.MakeButton(nullptr));
  EXPECT_FALSE(control.isValid());
  control.SetImages(SolidImage(2, 2, kBlack));
  control.SetImagesFromBytes("x");
  control.SetToolTip("tip");
  control.MoveControl(1, 2, 3, 4);
  control.invalidate();
  EXPECT_FALSE(control.property(kPngControlType).isValid());
  QEvent e(QEvent::User);
  // With no button, sendMessage reports false.
  EXPECT_FALSE(control.sendMessage(&e));

  // A button whose widget is gone is no longer valid.
  ImageButton held;
  ASSERT_TRUE(held.MakeButton(button_));
  // Deleting the child removes it from the window, so the fixture will not delete it again. held
  // must notice that it is gone.
  delete button_;
  button_ = nullptr;
  EXPECT_FALSE(held.isValid());
  held.SetImages(SolidImage(2, 2, kBlack));
}

TEST_F(ImageButtonTest, ToolTipsTakeGbkTextAndShowMarkupLiterally) {
  ASSERT_TRUE(control_.AttachControl(button_));
  // On the first call the second argument decides centring: 0 here sets kPngControlTipCentred to
  // 1, while 1 on a fresh button below leaves it unset.
  control_.SetToolTip("播放列表", 0);
  EXPECT_EQ(button_->property(kDuvadToolTips).toInt(), 1);
  EXPECT_EQ(button_->property(kPngControlTipCentred).toInt(), 1);
  EXPECT_EQ(button_->toolTip(), QString::fromUtf16(u"播放列表"));
  control_.SetToolTip("<b>bold</b>", 1);  // later calls change only the text
  EXPECT_EQ(button_->property(kPngControlTipCentred).toInt(), 1);
  // The markup becomes entities, so the tip shows the angle brackets as text.
  EXPECT_TRUE(button_->toolTip().contains("&lt;b&gt;bold&lt;/b&gt;"));

  // A centred tip opens under the button with the button's text.
  show();
  // The help event at 3, 3 opens the tip, and its text must equal the button's tooltip.
  QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), button_->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(button_, &help);
  EXPECT_EQ(QToolTip::text(), button_->toolTip());
  // Hidden, so the open tip does not carry over to later tests.
  QToolTip::hideText();

  QPushButton* other = new QPushButton(window_.get());
  ImageButton second;
  ASSERT_TRUE(second.AttachControl(other));
  second.SetToolTip("tip", 1);
  EXPECT_FALSE(other->property(kPngControlTipCentred).isValid());
  EXPECT_EQ(other->toolTip(), "tip");
}

TEST_F(ImageButtonTest, PropertiesAndMessagesReachTheButton) {
  ASSERT_TRUE(control_.MakeButton(button_));
  // Properties set on the control are stored on the button and read back from it.
  control_.setProperty("Custom", 42);
  EXPECT_EQ(button_->property("Custom").toInt(), 42);
  EXPECT_EQ(control_.property("Custom").toInt(), 42);
  // The placement value is kept on the button as kPngControlBackType.
  control_.SetPicturePlacement(2);
  EXPECT_EQ(button_->property(kPngControlBackType).toInt(), 2);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(button_->mapToGlobal(QPoint(3, 3))), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // The event reaches the button's handling as a real press would, giving state 2.
  control_.sendMessage(&press);
  EXPECT_EQ(state(), 2);
}

}  // namespace
}  // namespace lumelo
