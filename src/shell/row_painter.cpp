/*
 * Paints a playlist row into an off-screen 32-bit bitmap through the drawing-layer objects and
 * returns a QImage copy of it. The constructor decodes ten large digit pictures, ten small ones,
 * three state icons and three fonts once, and DrawRow reuses them for every row. RowGeometryFor
 * and RowTitleText work out the text position and the title suffix; DrawRow calls both, so tests
 * and hit checks get the same numbers the drawing uses.
 */
#include "shell/row_painter.h"

#include <string_view>

#include "data/pictures/builtin_pictures.h"
#include "skin/brush_object.h"
#include "skin/font_object.h"
#include "skin/graphics_object.h"
#include "skin/image_object.h"

namespace lumelo {
namespace {

constexpr Argb kTextColour = 0xFF444B50;  // RGB(68, 75, 80)
// These widths feed both the digit drawing and RowGeometryFor, so changing them moves the text as
// well as the badge.
constexpr int kFirstDigitWidth = 23;
constexpr int kNextDigitWidth = 12;
constexpr int kDigitHeight = 42;

std::unique_ptr<ImageObject> LoadPicture(std::string_view name) {
  auto image = std::make_unique<ImageObject>();
  image->loadFromBytes(BuiltinPicture(name));
  return image;
}

// A non-digit maps to -1 and is skipped when drawing, but it still widens the badge in
// RowGeometryFor.
int DigitIndex(char c) { return (c >= '0' && c <= '9') ? c - '0' : -1; }

}  // namespace

// Even stripes and any unknown state fall to the default colour.
unsigned RowBackground(int drawState) {
  switch (drawState) {
    case kStripeOdd:
      return 0xFFFFFFFF;
    case kClicked:
      return 0xFFC9D6E5;
    case kCurrentRow:
      return 0xFF99B0CA;
    default:
      return 0xFFEAEEF3;
  }
}

// The badge width counts characters, not drawn digits. For serial "123" the width is 23 + 12 * 2 =
// 47, and the text starts at 62 on the current row and 52 on the others; an empty serial gives 23.
RowGeometry RowGeometryFor(const PlaylistEntry& entry) {
  const int digits = static_cast<int>(entry.serial.size());
  const int badge = kFirstDigitWidth + kNextDigitWidth * (digits > 1 ? digits - 1 : 0);
  return {badge, badge + (entry.isCurrent == 1 ? 15 : 5)};
}

// The suffix follows the player's state, while the icon DrawRow draws follows the entry's own
// isPaused and isMissing flags.
std::string RowTitleText(const PlaylistEntry& entry, const RowPlayerState& player) {
  if (entry.isCurrent != 1) return entry.title;
  if (!player.loaded) return entry.title + " - 歌曲文件不存在!";
  if (player.paused) return entry.title + " - 播放暂停";
  return entry.title + " - 正在播放";
}

RowPainter::RowPainter() {
  for (int d = 0; d < 10; ++d) {
    firstDigits_[d] = LoadPicture("digit-first-" + std::to_string(d));
    nextDigits_[d] = LoadPicture("digit-next-" + std::to_string(d));
  }
  pauseIcon_ = LoadPicture("state-pause");
  missingIcon_ = LoadPicture("state-missing");
  playingIcon_ = LoadPicture("state-playing");
  titleFont_ = std::make_unique<FontObject>();
  titleFont_->create("宋体", 12, FontStyleBold, UnitPixel);
  detailFont_ = std::make_unique<FontObject>();
  detailFont_->create("宋体", 12, FontStyleRegular, UnitPixel);
  columnFont_ = std::make_unique<FontObject>();
  columnFont_->create("微软雅黑", 13, FontStyleBold, UnitPixel);
}

RowPainter::~RowPainter() = default;

QImage RowPainter::DrawRow(const PlaylistEntry& entry, int width, int height, int listWidth,
                           const RowPlayerState& player) const {
  // An empty QImage comes back for a zero or negative size, or when the graphics object cannot
  // bind to the bitmap.
  if (width <= 0 || height <= 0) return {};
  ImageObject bitmap;
  bitmap.bitmapFromMemory(width, height, width * 4, PixelFormat32bppRGB, nullptr);
  {
    GraphicsObject graphics;
    if (graphics.fromImage(bitmap) != Ok) return {};
    graphics.setSmoothingMode(SmoothingModeNone);
    graphics.setTextRenderingHint(TextRenderingHintAntiAliasGridFit);

    BrushObject fill;
    fill.solidFill(0xFFFFFFFF);
    graphics.fillRectangle(fill, 0, 0, static_cast<float>(width), static_cast<float>(height));
    fill.setSolidColor(RowBackground(entry.drawState));
    graphics.fillRectangle(fill, 0, 0, static_cast<float>(width), static_cast<float>(height));

    // The number badge: a large first figure, then small raised ones.
    for (std::size_t k = 0; k < entry.serial.size(); ++k) {
      const int digit = DigitIndex(entry.serial[k]);
      if (digit < 0) continue;
      if (k == 0) {
        graphics.drawImageRect(*firstDigits_[digit], 0, 0, kFirstDigitWidth, kDigitHeight);
      } else {
        // Digit k after the first starts at 9 + 12k: k = 1 at 21 and k = 2 at 33, each 12 wide.
        // The second digit overlaps the first one's last 2 pixels, and three digits end at 45,
        // inside the badge width of 47.
        graphics.drawImageRect(*nextDigits_[digit], static_cast<float>(9 + 12 * k), 0, kNextDigitWidth,
                               kDigitHeight);
      }
    }

    const RowGeometry geometry = RowGeometryFor(entry);
    const auto textLeft = static_cast<float>(geometry.textLeft);
    if (entry.isCurrent == 1) {
      // Paused wins over missing; with neither flag set the playing icon is drawn.
      const ImageObject& icon =
          entry.isPaused == 1 ? *pauseIcon_ : (entry.isMissing == 1 ? *missingIcon_ : *playingIcon_);
      graphics.drawImageRect(icon, static_cast<float>(geometry.badgeWidth + 3), 6, 10, 10);
    }

    BrushObject ink;
    ink.solidFill(kTextColour);
    graphics.drawString(RowTitleText(entry, player), textLeft, 5, *titleFont_, ink);
    graphics.drawString(entry.detail, textLeft, 25, *detailFont_, ink);
    // The right column is measured from the list's client width, not the row width: listWidth 247
    // puts it at x 202.
    graphics.drawString(entry.extra, static_cast<float>(listWidth - 45), 3, *columnFont_, ink);
  }
  // The graphics object is gone once its scope closes, before the pixels are read; the copy lets
  // the image outlive the local bitmap.
  const QImage* image = bitmap.handle();
  return image ? image->copy() : QImage();
}

}  // namespace lumelo
