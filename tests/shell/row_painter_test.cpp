/*
 * Checks the playlist row's layout numbers, its title suffix and its drawn image, all computed
 * from a PlaylistEntry. Entry() builds the rows the way the list would: a serial, fixed texts, and
 * a draw state taken from the stripe or the current flag. RowGeometryFor supplies the badge width,
 * which both the layout test and the icon sampling depend on.
 */
#include "shell/row_painter.h"

#include <QColor>
#include <gtest/gtest.h>

namespace lumelo {
namespace {

// The stripe follows serial parity: 7 gives kStripeOdd and 8 gives kStripeEven. A nonzero current
// replaces the draw state with kCurrentRow but keeps stripeState, so Entry(3, 1) is a current row
// on an odd stripe.
PlaylistEntry Entry(int serial, int current = 0) {
  PlaylistEntry entry;
  entry.serial = std::to_string(serial);
  entry.title = "频道";
  entry.detail = "网络电视";
  entry.extra = "04:09";
  entry.stripeState = serial % 2 == 1 ? kStripeOdd : kStripeEven;
  entry.drawState = current ? kCurrentRow : entry.stripeState;
  entry.isCurrent = current;
  return entry;
}

// The badge grows 12 px per serial digit: 1 digit is 23, 2 are 35, 3 are 47. Text starts 5 px
// after the badge on a plain row and 15 px after it on the current row, e.g. 23 + 15 = 38 and 47 +
// 15 = 62.
TEST(RowPainter, BadgeWidthAndTextPlace) {
  const struct {
    int serial, current, badge, text;
  } rows[] = {{1, 0, 23, 28}, {10, 0, 35, 40}, {100, 0, 47, 52}, {1, 1, 23, 38}, {100, 1, 47, 62}};
  for (const auto& row : rows) {
    const RowGeometry geometry = RowGeometryFor(Entry(row.serial, row.current));
    EXPECT_EQ(geometry.badgeWidth, row.badge) << row.serial;
    EXPECT_EQ(geometry.textLeft, row.text) << row.serial;
  }
}

// The pair passed in selects the suffix: {true, false} gives 正在播放, {true, true} gives 播放暂停, and
// {false, false} gives 歌曲文件不存在!. A row that is not current gets no suffix whatever the pair is.
TEST(RowPainter, TitleSuffixFollowsThePlayer) {
  const PlaylistEntry current = Entry(3, 1);
  EXPECT_EQ(RowTitleText(current, {true, false}), "频道 - 正在播放");
  EXPECT_EQ(RowTitleText(current, {true, true}), "频道 - 播放暂停");
  EXPECT_EQ(RowTitleText(current, {false, false}), "频道 - 歌曲文件不存在!");
  EXPECT_EQ(RowTitleText(Entry(3), {false, false}), "频道");
}

// Colour of the state icon's middle: the three marks differ.
QRgb IconMiddle(const QImage& row, const PlaylistEntry& entry) {
  // The icon begins 3 px past the badge, and the sample is taken 5 px into it on row 11. For
  // serial 8 the badge is 23, so the pixel read is (31, 11).
  const int left = RowGeometryFor(entry).badgeWidth + 3;
  return row.pixel(left + 5, 11);
}

// Each draw state has its own background colour. Two background-only pixels are checked per state,
// and the image must be exactly the requested 248 × 42.
TEST(RowPainter, RowPictureHasItsBackgroundBadgeAndMark) {
  RowPainter painter;
  const struct {
    int drawState;
    QRgb colour;
  } backgrounds[] = {{kStripeEven, qRgb(234, 238, 243)},
                     {kStripeOdd, qRgb(255, 255, 255)},
                     {kClicked, qRgb(201, 214, 229)},
                     {kCurrentRow, qRgb(153, 176, 202)}};
  for (const auto& row : backgrounds) {
    PlaylistEntry entry = Entry(7);
    entry.drawState = row.drawState;
    const QImage image = painter.DrawRow(entry, 248, 42, 248, {});
    ASSERT_EQ(image.size(), QSize(248, 42));
    // Far right below the column text and the bottom line are background.
    EXPECT_EQ(image.pixel(247, 41) & 0xFFFFFF, row.colour & 0xFFFFFF) << row.drawState;
    EXPECT_EQ(image.pixel(150, 40) & 0xFFFFFF, row.colour & 0xFFFFFF) << row.drawState;
  }

  // The badge draws something in its first 23 pixels.
  const QImage plain = painter.DrawRow(Entry(8), 248, 42, 248, {});
  bool inked = false;
  for (int x = 0; x < 23 && !inked; ++x)
    for (int y = 10; y < 42 && !inked; ++y) inked = plain.pixel(x, y) != plain.pixel(247, 41);
  EXPECT_TRUE(inked);

  // The three entries differ only in isPaused and isMissing, so any change in the sampled colour
  // comes from the state mark. The paused mark must differ from both the playing mark and the
  // missing mark.
  PlaylistEntry playing = Entry(8, 1);
  PlaylistEntry paused = playing;
  paused.isPaused = 1;
  PlaylistEntry missing = playing;
  missing.isMissing = 1;
  const QRgb playingMark = IconMiddle(painter.DrawRow(playing, 248, 42, 248, {}), playing);
  const QRgb pausedMark = IconMiddle(painter.DrawRow(paused, 248, 42, 248, {}), paused);
  const QRgb missingMark = IconMiddle(painter.DrawRow(missing, 248, 42, 248, {}), missing);
  EXPECT_NE(playingMark, pausedMark);
  EXPECT_NE(missingMark, pausedMark);
}

}  // namespace
}  // namespace lumelo
