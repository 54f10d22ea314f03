#include "skin/skin_engine.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

#include "skin/skin_picture_button.h"
#include "skin/skin_system_pointer.h"
#include "event_wait.h"

namespace lumelo {
namespace {

// Drives the real pointer, but records resize requests: without a window
// manager there is nothing here that could carry out an interactive resize.
class ResizeRecordingPointer : public SkinSystemPointer {
 public:
  void startResize(QWidget* window) override { resized.push_back(window); }
  std::vector<QWidget*> resized;
};

QRect Geometry(const QWidget* w) { return w->geometry(); }

// A decorated top-level window (the offscreen platform gives it a frame, so
// window and client rectangles differ) with a 62 x 4 track at 100, 40 and a
// 21 x 7 thumb, as the built-in volume slider has them.
class SkinEngineTest : public ::testing::Test {
 protected:
  SkinEngineTest() : engine(pointer) {
    window = std::make_unique<QWidget>();
    window->move(50, 50);
    window->resize(300, 100);
    track = new SkinPictureButton(window.get());
    track->setGeometry(100, 40, 62, 4);
    thumb = new SkinPictureButton(window.get());
    thumb->setGeometry(0, 0, 21, 7);
    display = new QLineEdit(window.get());
    display->setGeometry(0, 80, 50, 20);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  ~SkinEngineTest() override { QCursor::setPos(0, 0); }

  // Presses or releases the left button at a point of `w`, through the window
  // system's event path, with the cursor put there first.
  void press(QWidget* w, QPoint at) {
    QCursor::setPos(w->mapToGlobal(at));
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window.get(), at));
  }
  void release(QWidget* w, QPoint at) {
    QCursor::setPos(w->mapToGlobal(at));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window.get(), at));
  }
  void click(QWidget* w, QPoint at) {
    press(w, at);
    release(w, at);
  }

  ResizeRecordingPointer pointer;
  SkinEngine engine;
  std::unique_ptr<QWidget> window;
  SkinPictureButton* track = nullptr;
  SkinPictureButton* thumb = nullptr;
  QLineEdit* display = nullptr;
};

TEST_F(SkinEngineTest, WindowHasAFrameSoClientAndWindowRectanglesDiffer) {
  ASSERT_NE(window->frameGeometry().size(), window->size());
}

TEST_F(SkinEngineTest, AnchoredChildrenFollowOrStretchWithTheirEdges) {
  const struct {
    bool left, top, right, bottom;
    QRect want;
  } cases[] = {
      {false, true, true, false, QRect(210, 10, 30, 20)},  // right only: moves, keeps its width
      {true, true, true, false, QRect(150, 10, 90, 20)},   // left and right: stretches
      {true, true, false, true, QRect(150, 10, 30, 60)},   // top and bottom: stretches vertically
      {true, false, false, false, QRect(150, 50, 30, 20)}, // neither top nor bottom: follows the bottom
      {false, true, false, false, QRect(150, 10, 30, 20)}, // neither left nor right: stays
  };
  for (const auto& c : cases) {
    window->resize(200, 100);
    auto* child = new QWidget(window.get());
    child->setGeometry(150, 10, 30, 20);
    engine.RegisterAnchor(child, c.left, c.top, c.right, c.bottom);
    window->resize(260, 140);
    EXPECT_EQ(Geometry(child), c.want) << c.left << c.top << c.right << c.bottom;
    window->resize(200, 100);  // back: every resize starts from the registered distances
    EXPECT_EQ(Geometry(child), QRect(150, 10, 30, 20));
    delete child;  // its record stays, and is skipped from now on
  }
}

TEST_F(SkinEngineTest, RegisteringAChildAgainKeepsOneRecordWithTheNewDistances) {
  auto* child = new QWidget(window.get());
  child->setGeometry(150, 10, 30, 20);
  engine.RegisterAnchor(child, false, true, true, false);
  child->move(100, 10);
  engine.RegisterAnchor(child, false, true, true, false);
  EXPECT_EQ(engine.anchorRecordCount(), 1u);
  window->resize(350, 100);
  EXPECT_EQ(Geometry(child), QRect(150, 10, 30, 20));  // 70 from the right edge, as at the second registration
}

TEST_F(SkinEngineTest, RegistrationPlacesTheThumbAndShowsTheValue) {
  engine.RegisterSlider(thumb, track, display, 0, 100, 61, 0);
  EXPECT_EQ(Geometry(thumb), QRect(125, 38, 21, 7));  // 100 + 0.61 x 41; 40 + (4 - 7) / 2
  EXPECT_EQ(display->text(), "61");
  EXPECT_EQ(engine.sliderValues(thumb)->current, 61);
}

TEST_F(SkinEngineTest, MaximumBelowMinimumIsSwappedAndTheValueClamped) {
  engine.RegisterSlider(thumb, track, nullptr, 50, 10, 70, 0);
  const auto values = engine.sliderValues(thumb);
  ASSERT_TRUE(values);
  EXPECT_EQ(std::tie(values->minimum, values->maximum, values->current), std::make_tuple(10, 50, 50));
  EXPECT_EQ(thumb->x(), 141);
}

TEST_F(SkinEngineTest, SetSliderValueClampsMovesAndShowsAndReportsTheRange) {
  engine.RegisterSlider(thumb, track, display, 0, 100, 61, 0);
  EXPECT_FALSE(engine.SetSliderValue(thumb, 150));
  EXPECT_EQ(engine.sliderValues(thumb)->current, 100);
  EXPECT_EQ(thumb->x(), 141);
  EXPECT_EQ(display->text(), "100");
  EXPECT_FALSE(engine.SetSliderValue(thumb, -5));
  EXPECT_EQ(thumb->x(), 100);
  EXPECT_EQ(display->text(), "0");
  EXPECT_TRUE(engine.SetSliderValue(thumb, 50));
  EXPECT_EQ(thumb->x(), 120);
  EXPECT_EQ(display->text(), "50");
  EXPECT_FALSE(engine.SetSliderValue(track, 50));  // not a thumb
}

TEST_F(SkinEngineTest, ReregistrationPlacesTheThumbByTheNewPlacementOnItsOwnTrack) {
  engine.RegisterSlider(thumb, track, nullptr, 0, 100, 0, 0);
  auto* otherTrack = new SkinPictureButton(window.get());
  otherTrack->setGeometry(10, 10, 100, 10);
  auto* otherDisplay = new QLineEdit(window.get());
  const struct {
    int placement, top;
  } cases[] = {{1, 37}, {2, 44}, {-2, 33}, {-1, 40}, {0, 38}, {7, 38}};  // 7: the top stays
  for (const auto& c : cases) {
    engine.RegisterSlider(thumb, otherTrack, otherDisplay, 0, 100, 100, c.placement);
    EXPECT_EQ(Geometry(thumb), QRect(141, c.top, 21, 7)) << c.placement;
  }
  EXPECT_TRUE(otherDisplay->text().isEmpty());
}

TEST_F(SkinEngineTest, NewSliderWithAnUnknownPlacementGoesToTheTop) {
  engine.RegisterSlider(thumb, track, nullptr, 0, 100, 0, 5);
  EXPECT_EQ(Geometry(thumb), QRect(100, 0, 21, 7));
}

TEST_F(SkinEngineTest, ClickingTheTrackCentresTheThumbUnderTheCursorAndSetsTheValue) {
  engine.RegisterSlider(thumb, track, display, 0, 100, 61, 0);
  QSignalSpy clicked(track, &QAbstractButton::clicked);
  const struct {
    int x;  // in the track
    int thumbLeft, value;
  } cases[] = {
      {0, 100, 0},     // far left: at the track's edge, not half a thumb outside it
      {31, 120, 48},   // 20 pixels in: 20 / 41 x 100 = 48.78
      {61, 141, 100},  // 41 pixels in
      {40, 129, 70},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(window->childAt(track->mapTo(window.get(), QPoint(c.x, 2))), track) << "the thumb is in the way";
    click(track, QPoint(c.x, 2));
    EXPECT_EQ(thumb->x(), c.thumbLeft) << c.x;
    EXPECT_EQ(engine.sliderValues(thumb)->current, c.value) << c.x;
    EXPECT_EQ(display->text(), QString::number(c.value));
  }
  EXPECT_EQ(clicked.count(), 4);  // the track still handles its own clicks
}

TEST_F(SkinEngineTest, DraggingTheThumbFollowsTheCursorUntilTheButtonIsReleased) {
  engine.RegisterSlider(thumb, track, display, 0, 100, 0, 0);
  QSignalSpy pressed(thumb, &QAbstractButton::pressed);
  press(thumb, QPoint(10, 3));
  EXPECT_EQ(pressed.count(), 1);
  EXPECT_TRUE(engine.isDragging(thumb));

  QCursor::setPos(track->mapToGlobal(QPoint(31, 2)));
  EXPECT_TRUE(test::WaitUntil([&] { return engine.sliderValues(thumb)->current == 48; }));
  EXPECT_EQ(thumb->x(), 120);
  EXPECT_EQ(display->text(), "48");

  release(thumb, thumb->rect().center());
  EXPECT_FALSE(engine.isDragging(thumb));
  const int value = engine.sliderValues(thumb)->current;
  QCursor::setPos(track->mapToGlobal(QPoint(61, 2)));
  QTest::qWait(60);  // several tick periods: nothing follows any more
  EXPECT_EQ(engine.sliderValues(thumb)->current, value);
}

TEST_F(SkinEngineTest, DraggingConfinesTheCursorToThumbAndTrackUntilRelease) {
  engine.RegisterSlider(thumb, track, nullptr, 0, 100, 0, 0);
  press(thumb, QPoint(10, 3));
  // Thumb 100..120 x 38..44 and track 100..161 x 40..43, less one pixel all round.
  const QRect allowed(window->mapToGlobal(QPoint(101, 39)), window->mapToGlobal(QPoint(160, 43)));
  QCursor::setPos(window->mapToGlobal(QPoint(250, 90)));
  QTest::mouseMove(window->windowHandle(), QPoint(250, 90));
  EXPECT_TRUE(allowed.contains(QCursor::pos())) << QCursor::pos().x() << "," << QCursor::pos().y();
  EXPECT_EQ(QCursor::pos(), window->mapToGlobal(QPoint(160, 43)));

  release(thumb, QPoint(10, 3));
  QCursor::setPos(window->mapToGlobal(QPoint(250, 90)));
  QTest::mouseMove(window->windowHandle(), QPoint(250, 90));
  EXPECT_EQ(QCursor::pos(), window->mapToGlobal(QPoint(250, 90)));
}

TEST_F(SkinEngineTest, ResizingTheHostPlacesEveryThumbAfreshAgainstItsTrack) {
  auto* thumb2 = new SkinPictureButton(window.get());
  thumb2->setGeometry(0, 0, 21, 7);
  auto* track2 = new SkinPictureButton(window.get());
  track2->setGeometry(10, 70, 121, 4);
  engine.RegisterSlider(thumb, track, nullptr, 0, 100, 61, 0);
  engine.RegisterSlider(thumb2, track2, nullptr, 0, 10, 5, 2);
  track->move(150, 40);
  track2->move(20, 60);
  window->resize(320, 100);
  EXPECT_EQ(Geometry(thumb), QRect(175, 38, 21, 7));  // 150 + 0.61 x 41
  EXPECT_EQ(thumb2->x(), 70);                        // 20 + 0.5 x 100; the top stays 74
  EXPECT_EQ(thumb2->y(), 74);
}

TEST_F(SkinEngineTest, TheFilterInstalledLastRunsFirst) {
  // The track follows the right edge; the slider host is hooked after the
  // layout, so on a resize the thumb is placed before the track has moved.
  engine.RegisterAnchor(track, false, true, true, false);
  engine.RegisterSlider(thumb, track, nullptr, 0, 100, 61, 0);
  window->resize(340, 100);
  EXPECT_EQ(track->x(), 140);
  EXPECT_EQ(thumb->x(), 125);  // against the track's place before the resize
  window->resize(341, 100);
  EXPECT_EQ(thumb->x(), 165);  // now against 140
}

TEST_F(SkinEngineTest, GripStartsResizingItsParentOnceHoweverOftenItIsRegistered) {
  auto* panel = new QWidget(window.get());
  panel->setGeometry(280, 80, 20, 20);
  panel->show();
  engine.RegisterGrip(panel);
  engine.RegisterGrip(panel);
  click(panel, QPoint(5, 5));
  QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, QPoint(285, 85));
  QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, QPoint(285, 85));
  ASSERT_EQ(pointer.resized.size(), 1u);
  EXPECT_EQ(pointer.resized[0], window.get());
}

TEST_F(SkinEngineTest, DestroyedWidgetsAreForgotten) {
  engine.RegisterSlider(thumb, track, display, 0, 100, 61, 0);
  delete thumb;
  thumb = nullptr;
  delete track;
  window->resize(320, 100);  // the slider host finds nothing left to place
  auto* reused = new SkinPictureButton(window.get());
  EXPECT_FALSE(engine.sliderValues(reused));
  EXPECT_FALSE(engine.SetSliderValue(reused, 3));
}

}  // namespace
}  // namespace lumelo
