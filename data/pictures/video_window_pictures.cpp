// The picture beside the web page view of the video window: a tall panel in
// the skin's colours with the emblem, the name and what the player offers.
#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>

#include "drawn_pictures.h"
#include "icon_shapes.h"
#include "picture_kit.h"

namespace lumelo::pictures {
namespace {

constexpr int kWidth = 100, kHeight = 420;

QFont Font(const char* family, int pixels, bool bold) {
  QFont font(family);
  font.setFamilies({family, "Noto Sans CJK SC", "WenQuanYi Micro Hei"});
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QPainterPath Scaled(const QPainterPath& symbol, QPointF topLeft, double side) {
  QTransform t;
  t.translate(topLeft.x(), topLeft.y());
  t.scale(side / 16, side / 16);
  return t.map(symbol);
}

QImage DrawSidePicture() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // Deep blue glass, lighter towards the foot, with a soft light behind the emblem.
  QLinearGradient ground(0, 0, 0, kHeight);
  ground.setColorAt(0, QColor(0x0a, 0x1e, 0x38));
  ground.setColorAt(0.55, QColor(0x12, 0x34, 0x5e));
  ground.setColorAt(1, QColor(0x1e, 0x4e, 0x86));
  p.fillRect(image.rect(), ground);
  QRadialGradient halo(QPointF(50, 58), 70);
  halo.setColorAt(0, WithAlpha(kLamp, 70));
  halo.setColorAt(1, WithAlpha(kLamp, 0));
  p.fillRect(image.rect(), halo);
  // Faint rising light, as on the skin's display windows.
  p.setPen(QPen(WithAlpha(QColor(0x4c, 0x8c, 0xc8), 14), 1));
  for (double y = 1.5; y < kHeight; y += 2) p.drawLine(QPointF(0, y), QPointF(kWidth, y));

  DrawEmblem(p, QRectF(22, 22, 56, 56), false);

  QFont word = Font("DejaVu Sans", 14, true);
  word.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
  p.setFont(word);
  p.setPen(WithAlpha(kLamp, 80));
  p.drawText(QRectF(0, 88, kWidth + 2.5, 20).translated(0, 1), Qt::AlignCenter, "LUMELO");
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 88, kWidth + 2.5, 20), Qt::AlignCenter, "LUMELO");
  p.setFont(Font("Noto Sans CJK SC", 11, false));
  p.setPen(kDisplayText);
  p.drawText(QRectF(0, 110, kWidth, 16), Qt::AlignCenter, QString::fromUtf16(u"随心听 · 随心看"));

  struct Feature {
    QPainterPath (*symbol)();
    const char16_t* title;
    const char16_t* note;
  };
  const Feature features[] = {
      {icons::Note, u"在线音乐", u"歌曲搜索即听"},
      {icons::Film, u"MTV 视频", u"高清音乐电视"},
      {icons::Tv, u"电视直播", u"各地频道列表"},
      {icons::Disc, u"DJ 舞曲", u"随机载入精选"},
  };
  double y = 134;  // the top of each feature's block of 70 rows
  for (const Feature& f : features) {
    // A divider: a dark groove with a light edge.
    p.setPen(QPen(WithAlpha(QColor(0x02, 0x0a, 0x16), 160), 1));
    p.drawLine(QPointF(12, y + 0.5), QPointF(kWidth - 12, y + 0.5));
    p.setPen(QPen(WithAlpha(QColor(0x8c, 0xb4, 0xe0), 40), 1));
    p.drawLine(QPointF(12, y + 1.5), QPointF(kWidth - 12, y + 1.5));
    // The symbol on a small lit plate.
    const QRectF plate(kWidth / 2.0 - 14, y + 9, 28, 28);
    QLinearGradient plateFill(plate.topLeft(), plate.bottomLeft());
    plateFill.setColorAt(0, QColor(0x2a, 0x74, 0xc8));
    plateFill.setColorAt(1, QColor(0x10, 0x3c, 0x78));
    p.setPen(QPen(QColor(0x06, 0x16, 0x2c), 1));
    p.setBrush(plateFill);
    p.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    p.setPen(QPen(WithAlpha(Qt::white, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plate.adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
    p.setPen(Qt::NoPen);
    const QPainterPath symbol = Scaled(f.symbol(), plate.topLeft() + QPointF(6, 6), 16);
    p.setBrush(WithAlpha(QColor(0x02, 0x10, 0x28), 120));
    p.drawPath(symbol.translated(0, 1));
    p.setBrush(Qt::white);
    p.drawPath(symbol);
    p.setFont(Font("Noto Sans CJK SC", 13, true));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, y + 39, kWidth, 16), Qt::AlignCenter, QString::fromUtf16(f.title));
    p.setFont(Font("Noto Sans CJK SC", 11, false));
    p.setPen(WithAlpha(kDisplayText, 210));
    p.drawText(QRectF(0, y + 55, kWidth, 13), Qt::AlignCenter, QString::fromUtf16(f.note));
    y += 70;
  }

  // The panel's edge: a dark line with a lit bevel inside.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  p.setPen(WithAlpha(QColor(0x8c, 0xb4, 0xe0), 60));
  p.drawRect(1, 1, kWidth - 3, kHeight - 3);
  p.setPen(kRim);
  p.drawRect(0, 0, kWidth - 1, kHeight - 1);
  return image;
}

}  // namespace

void AddVideoWindowPictures(Pictures& out) { out.push_back({"web-side-picture", DrawSidePicture()}); }

}  // namespace lumelo::pictures
