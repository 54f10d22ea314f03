// The playlist window's pictures: the bottom bar with its seven icons and a
// resize grip, the pressed look of the bar's buttons, and the close glyph.
//
// The list covers the bar down to its last 30 rows (the window is 275 wide,
// the bar 281), so everything that must be seen lies in that strip. The
// icons stand in one row, each centred on the pressed-look button that the
// bar shows under it while it is held (buttons of 25 x 25 at top 93).
#include <QLinearGradient>
#include <array>

#include "drawn_pictures.h"
#include "icon_shapes.h"
#include "picture_kit.h"

namespace lumelo::pictures {
namespace {

constexpr int kBarWidth = 281, kBarHeight = 124;
constexpr int kWindowWidth = 275;
constexpr int kStripTop = 94;  // first row below the list
constexpr int kIconTop = 97;

// Centres of the seven pressed-look buttons (lefts 6, 42, 77, 112, 147,
// 182, 216; 25 wide), so each icon sits in the middle of its highlight.
constexpr std::array<int, 7> kIconLefts = {11, 47, 82, 117, 152, 187, 221};

void Grip(QPainter& p) {
  // Six raised dots in a triangle, in the window's bottom-right corner.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col <= row; ++col) {
      const int x = kWindowWidth - 6 - 4 * col;
      const int y = kBarHeight - 6 - 4 * (2 - row);
      p.fillRect(x + 1, y + 1, 2, 2, WithAlpha(kLight, 170));
      p.fillRect(x, y, 2, 2, WithAlpha(kShadow, 170));
    }
  }
  p.restore();
}

QImage DrawBar() {
  QImage image(kBarWidth, kBarHeight, QImage::Format_ARGB32_Premultiplied);
  // Above the strip the list covers the bar; it is kept plain metal so a
  // taller list never uncovers anything odd.
  BrushMetal(image, QRect(0, 0, kBarWidth, kStripTop - 4), 0x50424152u, 0.08, 0.08);
  BrushMetal(image, QRect(0, kStripTop - 4, kBarWidth, kBarHeight - kStripTop + 4), 0x42415232u, 0.05, 0.95);

  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The bar's top edge under the list: a lit bevel.
  p.fillRect(QRectF(0, kStripTop, kWindowWidth, 1), WithAlpha(Qt::white, 150));
  p.fillRect(QRectF(0, kStripTop + 1, kWindowWidth, 1), WithAlpha(Qt::white, 50));

  const std::array<QPainterPath, 7> glyphs = {icons::Add(),  icons::Delete(), icons::Disc(), icons::Globe(),
                                             icons::Tv(),   icons::Note(),   icons::Mic()};
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    EmbossedFill(p, glyphs[i].translated(kIconLefts[i], kIconTop), kGlyph, 140);
  }
  Grip(p);

  // The window's edges: dark outside, lit inside.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(QRect(1, kStripTop + 1, 1, kBarHeight - kStripTop - 2), WithAlpha(Qt::white, 90));
  p.fillRect(QRect(1, kBarHeight - 2, kWindowWidth - 2, 1), WithAlpha(kShadow, 70));
  p.fillRect(QRect(kWindowWidth - 2, kStripTop + 1, 1, kBarHeight - kStripTop - 2), WithAlpha(kShadow, 70));
  p.fillRect(QRect(0, 0, 1, kBarHeight), kRim);
  p.fillRect(QRect(0, kBarHeight - 1, kWindowWidth, 1), kRim);
  p.fillRect(QRect(kWindowWidth - 1, 0, 1, kBarHeight), kRim);
  return image;
}

// Shown stretched to 25 x 25 under an icon while it is held: a soft dip in
// the metal, mostly transparent so the icon and the brushing show through.
QImage DrawBarButton() {
  QImage image = Transparent(QSize(48, 48));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF r(3, 3, 42, 42);
  constexpr double kRadius = 10;
  // The dip's lower lip catches the light.
  p.setBrush(WithAlpha(kLight, 150));
  p.drawPath(Rounded(r.translated(0, 2), kRadius).subtracted(Rounded(r, kRadius)));
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  fill.setColorAt(0, WithAlpha(QColor(0x0a, 0x22, 0x44), 120));
  fill.setColorAt(0.35, WithAlpha(QColor(0x0a, 0x22, 0x44), 60));
  fill.setColorAt(1, WithAlpha(QColor(0x0a, 0x22, 0x44), 40));
  p.setBrush(fill);
  p.drawPath(Rounded(r, kRadius));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(WithAlpha(kShadow, 140), 2));
  p.drawPath(Rounded(r.adjusted(1, 1, -1, -1), kRadius - 1));
  return image;
}

// The playlist window's close glyph: a tiny key with a cross, as the
// skin's window keys. At this size it is set pixel by pixel.
QImage DrawClose() {
  QImage image = Transparent(QSize(8, 6));
  const QColor face[6] = {QColor(0xf4, 0xf8, 0xfd), QColor(0xe2, 0xeb, 0xf6), QColor(0xcf, 0xdd, 0xee),
                          QColor(0xbd, 0xcf, 0xe5), QColor(0xab, 0xc1, 0xdb), QColor(0x9a, 0xb2, 0xd0)};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool corner = (x == 0 || x == 7) && (y == 0 || y == 5);
      const bool edge = x == 0 || x == 7 || y == 0 || y == 5;
      if (corner) continue;
      image.setPixelColor(x, y, edge ? QColor(0x4a, 0x68, 0x8e) : face[y]);
    }
  }
  for (const QPoint& pt : {QPoint(2, 1), QPoint(5, 1), QPoint(3, 2), QPoint(4, 2), QPoint(3, 3), QPoint(4, 3),
                           QPoint(2, 4), QPoint(5, 4)}) {
    image.setPixelColor(pt, kGlyph);
  }
  return image;
}

}  // namespace

void AddPlaylistPictures(Pictures& out) {
  out.push_back({"playlist-bar", DrawBar()});
  out.push_back({"bar-button", DrawBarButton()});
  out.push_back({"playlist-close", DrawClose()});
}

}  // namespace lumelo::pictures
