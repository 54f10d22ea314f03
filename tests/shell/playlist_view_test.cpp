// The list box: presses, mouse moves, drops, the model's batching and the
// removal of one row, on the offscreen platform.
#include "shell/playlist_view.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "event_wait.h"
#include "scripted_player.h"
#include "shell/playlist_model.h"

namespace lumelo {
namespace {

// Five rows t0 to t4 with addresses a0 to a4 are added without a flush, so SetUp waits until the
// model has announced them before the view is used.
class PlaylistViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 5; ++i) store_.AddEntry("t" + std::to_string(i), "d", "", "a" + std::to_string(i));
    // 248 by 300 holds the five 42-pixel rows, 210 pixels, and leaves empty space below them.
    view_.resize(248, 300);
    view_.show();
    ASSERT_TRUE(test::WaitUntil([&] { return model_.rowCount() == 5; }));
  }

  QPoint rowCentre(int row) { return view_.visualRect(model_.index(row)).center(); }

  PlaylistStore store_;
  PlaylistModel model_{store_};
  test::ScriptedPlayer player_;
  PlaylistView view_{model_, player_};
};

TEST_F(PlaylistViewTest, RowsAre42PixelsAndAppendsArriveInOneBatch) {
  // Row 1 starting at y 42 shows row 0 takes the full 42 pixels with no gap.
  EXPECT_EQ(view_.visualRect(model_.index(1)).top(), 42);
  EXPECT_EQ(view_.visualRect(model_.index(0)).height(), 42);
  int inserted = 0;
  QObject::connect(&model_, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
  // A thousand appends in one pass come out as a single rowsInserted once the event loop runs.
  for (int i = 0; i < 1000; ++i) store_.AddEntry("x", "d", "", "b");
  EXPECT_EQ(model_.rowCount(), 5);  // not announced yet
  ASSERT_TRUE(test::WaitUntil([&] { return model_.rowCount() == 1005; }));
  EXPECT_EQ(inserted, 1);
}

TEST_F(PlaylistViewTest, LeftPressMarksThePressedRowOnly) {
  store_.at(3).drawState = kCurrentRow;
  QTest::mousePress(view_.viewport(), Qt::LeftButton, {}, rowCentre(1));
  // The pressed row gets kClicked, the current row 3 keeps its mark, and the selection is 1 after
  // release.
  EXPECT_EQ(store_.at(1).drawState, kClicked);
  EXPECT_EQ(store_.at(3).drawState, kCurrentRow);
  EXPECT_EQ(store_.at(3).isCurrent, 1);
  QTest::mouseRelease(view_.viewport(), Qt::LeftButton, {}, rowCentre(1));
  EXPECT_EQ(view_.selectedRow(), 1);

  QTest::mousePress(view_.viewport(), Qt::LeftButton, {}, rowCentre(2));
  // A press on another row returns the earlier clicked row to its stripe.
  EXPECT_EQ(store_.at(1).drawState, store_.at(1).stripeState);
  EXPECT_EQ(store_.at(2).drawState, kClicked);
  QTest::mouseRelease(view_.viewport(), Qt::LeftButton, {}, rowCentre(2));

  // Pressing the current row leaves its mark.
  QTest::mousePress(view_.viewport(), Qt::LeftButton, {}, rowCentre(3));
  EXPECT_EQ(store_.at(3).drawState, kCurrentRow);
  QTest::mouseRelease(view_.viewport(), Qt::LeftButton, {}, rowCentre(3));
}

TEST_F(PlaylistViewTest, MouseMovesNeverReachTheList) {
  view_.selectRow(0);
  QMouseEvent move(QEvent::MouseMove, QPointF(rowCentre(4)), QPointF(view_.viewport()->mapToGlobal(rowCentre(4))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  // sendEvent returning true shows the view consumed the move with the button held, and the
  // selection stays on row 0.
  EXPECT_TRUE(QCoreApplication::sendEvent(view_.viewport(), &move));
  EXPECT_EQ(view_.selectedRow(), 0);
}

TEST_F(PlaylistViewTest, RightPressAsksForTheMenuWithoutMovingTheSelection) {
  view_.selectRow(0);
  int asked = 0;
  view_.onRightPress = [&](QPoint) { ++asked; };
  // The right press reaches onRightPress once and leaves the selection on row 0.
  QTest::mousePress(view_.viewport(), Qt::RightButton, {}, rowCentre(2));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(view_.selectedRow(), 0);
}

TEST_F(PlaylistViewTest, DoubleClickPlaysAndDropsComeAsOneText) {
  int plays = 0;
  view_.onDoubleClick = [&] { ++plays; };
  QTest::mouseDClick(view_.viewport(), Qt::LeftButton, {}, rowCentre(2));
  EXPECT_EQ(plays, 1);
  // 290 is past the last row's bottom at 5 × 42 = 210, so no row is hit.
  QTest::mouseDClick(view_.viewport(), Qt::LeftButton, {}, QPoint(10, 290));  // below the rows
  EXPECT_EQ(plays, 1);

  std::string dropped;
  view_.onDrop = [&](std::string text) { dropped = std::move(text); };
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/m/a.mp3")), QUrl::fromLocalFile(QStringLiteral(u"/m/歌.txt"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view_.viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view_.viewport(), &drop);
  // Dropped URLs arrive as local paths joined by CRLF with no trailing separator.
  EXPECT_EQ(dropped, "/m/a.mp3\r\n/m/歌.txt");
}

TEST_F(PlaylistViewTest, RemovingARowKeepsStoreAndListTogether) {
  store_.currentIndex = 3;
  // Removing row 1 shifts the rows below it up and the current index from 3 to 2.
  store_.RemoveEntry(1);
  EXPECT_EQ(model_.rowCount(), 4);
  EXPECT_EQ(store_.size(), 4);
  EXPECT_EQ(store_.at(1).title, "t2");
  EXPECT_EQ(store_.at(1).serial, "3");  // serials are never renumbered
  EXPECT_EQ(store_.currentIndex, 2);
  store_.RemoveEntry(2);
  // Removing the current row leaves no current row, -1.
  EXPECT_EQ(store_.currentIndex, -1);
  // An index past the end, 9, removes nothing: three rows remain.
  store_.RemoveEntry(9);
  EXPECT_EQ(model_.rowCount(), 3);
}

}  // namespace
}  // namespace lumelo
