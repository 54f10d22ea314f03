// The function window's pictures: the strip's default background, the frame
// behind the search field, the search, view, decoration and capture keys,
// and the picture shown before a cover is found.
//
// The view keys' "disabled" picture marks the view that is showing: the
// window disables the key of the active view, so that picture is the key
// latched down with its symbol lit, not a greyed key.
#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>

#include "drawn_pictures.h"
#include "icon_shapes.h"
#include "picture_kit.h"

namespace lumelo::pictures {
namespace {

constexpr int kWidth = 531, kHeight = 80;

const char* const kStateSuffix[] = {"-normal", "-over", "-pressed", "-disabled"};
constexpr State kStates[] = {State::kNormal, State::kOver, State::kPressed, State::kDisabled};

// A symbol from the 16-grid, scaled to `side` pixels and centred in `box`.
QPainterPath Placed(const QPainterPath& symbol, const QRectF& box, double side) {
  QTransform t;
  t.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  t.scale(side / 16, side / 16);
  return t.map(symbol);
}

QFont Lettering(int pixels, bool bold, const char* family = "DejaVu Sans") {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QFont ChineseLettering(int pixels, bool bold) {
  QFont font = Lettering(pixels, bold, "Noto Sans CJK SC");
  font.setFamilies({"Noto Sans CJK SC", "WenQuanYi Micro Hei"});
  return font;
}

// ---- the strip's background ----

void BrandWell(QPainter& p) {
  const QRectF well(8, 8, 172, 38);
  DisplayWell(p, Rounded(well, 3));
  p.save();
  p.setFont([] {
    QFont f = Lettering(15, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    return f;
  }());
  const QRectF word(well.left() + 10, well.top() + 3, well.width() - 20, 19);
  p.setPen(WithAlpha(kLamp, 70));
  p.drawText(word.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter, "LUMELO");
  p.setPen(kDisplayText);
  p.drawText(word, Qt::AlignLeft | Qt::AlignVCenter, "LUMELO");
  p.setFont(ChineseLettering(11, false));
  p.setPen(WithAlpha(kDisplayText, 200));
  p.drawText(QRectF(well.left() + 10, well.top() + 20, well.width() - 20, 16), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf16(u"音乐 · 视频 · 直播"));
  // A small lit lamp at the right end, as the skin's toggles have.
  QRadialGradient lamp(QPointF(well.right() - 12, well.top() + 12.5), 3);
  lamp.setColorAt(0, kLampHot);
  lamp.setColorAt(1, WithAlpha(kLamp, 60));
  p.setPen(Qt::NoPen);
  p.setBrush(lamp);
  p.drawEllipse(QPointF(well.right() - 12, well.top() + 12.5), 3, 3);
  p.restore();
}

void Grille(QPainter& p) {
  for (int i = 0; i < 5; ++i) {
    Recess(p, Rounded(QRectF(12, 54.5 + i * 4, 88, 1.5), 0.75), QColor(0x12, 0x28, 0x44, 210),
           QColor(0x1d, 0x3a, 0x5e, 210));
  }
}

QImage DrawBackground() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  BrushMetal(image, image.rect(), 0x46554E43u, 0.0, 0.9);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  BrandWell(p);
  Grille(p);
  // The cover's bay around its picture box (187,9 70x68).
  Recess(p, Rounded(QRectF(185, 7, 74, 72), 3), kWellTop, kWellBottom);
  // A groove under the key row, and one before the search row.
  EngravedLine(p, QPointF(262, 48.5), QPointF(414, 48.5));
  EngravedLine(p, QPointF(139.5, 52), QPointF(139.5, 74));
  WindowRim(p, QRectF(0, 0, kWidth, kHeight));
  return image;
}

// ---- the frame behind the search field ----

// Transparent round its field, so it sits on any background the user picks.
QImage DrawEditFrame() {
  QImage image = Transparent(QSize(160, 28));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPainterPath field = Rounded(QRectF(1.5, 1.5, 157, 25), 4);
  Recess(p, field, QColor(0xe4, 0xec, 0xf6), Qt::white);
  p.setPen(QPen(QColor(0x2a, 0x46, 0x68), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(field);
  // The inner shadow along the top edge of the field.
  p.setPen(QPen(WithAlpha(kShadow, 40), 1));
  p.drawLine(QPointF(5, 3), QPointF(155, 3));
  return image;
}

// ---- keys ----

// A symbol on a key: pressed keys move it by half a pixel; a latched view
// key lights it.
void Symbol(QPainter& p, const QPainterPath& symbol, State state, const QColor& glyph, bool latchLights) {
  QPainterPath shape = symbol;
  if (state == State::kPressed || (state == State::kDisabled && latchLights)) shape.translate(0.5, 0.5);
  p.save();
  p.setPen(Qt::NoPen);
  if (state == State::kDisabled && latchLights) {
    QLinearGradient lit(shape.boundingRect().topLeft(), shape.boundingRect().bottomLeft());
    lit.setColorAt(0, QColor(0x1c, 0x9c, 0xf0));
    lit.setColorAt(1, QColor(0x06, 0x5c, 0xb8));
    p.setBrush(WithAlpha(Qt::white, 150));
    p.drawPath(shape.translated(0, 1));
    p.setBrush(lit);
  } else {
    if (state != State::kPressed) {
      p.setBrush(WithAlpha(Qt::white, state == State::kDisabled ? 90 : 150));
      p.drawPath(shape.translated(0, 1));
    }
    p.setBrush(glyph);
  }
  p.drawPath(shape);
  p.restore();
}

// A view key: the latched look stands for "disabled".
QImage ViewKey(QSize size, double radius, const QPainterPath& symbol, double symbolSide, State state,
               QPointF symbolShift = {}) {
  QImage image = Transparent(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  const bool latched = state == State::kDisabled;
  const QColor glyph = Key(p, r, radius, latched ? State::kPressed : state);
  if (latched) {
    // A lit strip along the key's foot says "this view is showing".
    QLinearGradient lamp(0, 0, size.width(), 0);
    lamp.setColorAt(0, WithAlpha(kLamp, 0));
    lamp.setColorAt(0.5, kLampHot);
    lamp.setColorAt(1, WithAlpha(kLamp, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(lamp);
    p.drawRoundedRect(QRectF(radius, size.height() - 3.5, size.width() - 2 * radius, 1.6), 0.8, 0.8);
  }
  Symbol(p, Placed(symbol, r.translated(symbolShift), symbolSide), state, glyph, true);
  return image;
}

QImage SearchKey(State state) {
  QImage image = Transparent(QSize(32, 30));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, 32, 30);
  const QColor glyph = Key(p, r, 5, state);
  Symbol(p, Placed(icons::Search(), r.translated(0.5, 0), 16), state, glyph, false);
  return image;
}

// A round key with a lamp in its middle; the lamp lights under the mouse
// and when pressed.
QImage LampKey(int side, State state) {
  QImage image = Transparent(QSize(side, side));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, side, side);
  RoundKey(p, r, state);
  const QPointF c = r.center() + (state == State::kPressed ? QPointF(0.4, 0.4) : QPointF());
  const double ring = side * 0.26, lampRadius = side * 0.15;
  // A recessed ring around the lamp.
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(Qt::white, 150));
  p.drawEllipse(c + QPointF(0, 0.7), ring, ring);
  p.setBrush(QColor(0x1d, 0x36, 0x57));
  p.drawEllipse(c, ring, ring);
  QColor lamp = state == State::kNormal     ? QColor(0x2c, 0x4c, 0x70)
                : state == State::kDisabled ? QColor(0x5a, 0x68, 0x7a)
                : state == State::kOver     ? kLamp
                                            : kLampHot;
  QRadialGradient glow(c - QPointF(lampRadius * 0.3, lampRadius * 0.3), lampRadius * 1.3);
  glow.setColorAt(0, lamp.lighter(state == State::kNormal || state == State::kDisabled ? 150 : 130));
  glow.setColorAt(1, lamp);
  p.setBrush(glow);
  p.drawEllipse(c, lampRadius, lampRadius);
  return image;
}

// ---- the cover's placeholder ----

QImage DrawCoverPlaceholder() {
  QImage image(70, 68, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient ground(0, 0, 0, 68);
  ground.setColorAt(0, QColor(0x10, 0x24, 0x3e));
  ground.setColorAt(1, QColor(0x1c, 0x3c, 0x64));
  p.fillRect(image.rect(), ground);
  // A record: grooves catching a little light, a lit label in the middle.
  const QPointF c(35, 28);
  QRadialGradient vinyl(c, 21);
  vinyl.setColorAt(0, QColor(0x20, 0x30, 0x44));
  vinyl.setColorAt(1, QColor(0x08, 0x10, 0x1c));
  p.setPen(QPen(QColor(0x04, 0x0a, 0x14), 1));
  p.setBrush(vinyl);
  p.drawEllipse(c, 20.5, 20.5);
  p.setBrush(Qt::NoBrush);
  for (double r = 11; r < 20; r += 2) {
    p.setPen(QPen(WithAlpha(QColor(0x8c, 0xb4, 0xe0), 30), 0.8));
    p.drawEllipse(c, r, r);
  }
  // A sheen across the grooves.
  p.setPen(Qt::NoPen);
  QPainterPath sheen;
  sheen.moveTo(c);
  sheen.arcTo(QRectF(c.x() - 20, c.y() - 20, 40, 40), 100, 40);
  sheen.closeSubpath();
  sheen.moveTo(c);
  sheen.arcTo(QRectF(c.x() - 20, c.y() - 20, 40, 40), 280, 40);
  sheen.closeSubpath();
  p.setBrush(WithAlpha(Qt::white, 22));
  p.drawPath(sheen);
  QRadialGradient label(c - QPointF(2, 2), 9);
  label.setColorAt(0, QColor(0x6c, 0xc4, 0xff));
  label.setColorAt(1, QColor(0x16, 0x6a, 0xc4));
  p.setBrush(label);
  p.drawEllipse(c, 7.5, 7.5);
  p.setBrush(QColor(0x10, 0x24, 0x3e));
  p.drawEllipse(c, 1.6, 1.6);
  p.setFont(ChineseLettering(11, false));
  p.setPen(WithAlpha(kDisplayText, 210));
  p.drawText(QRectF(0, 50, 70, 16), Qt::AlignCenter, QString::fromUtf16(u"暂无封面"));
  p.setPen(QPen(QColor(0x06, 0x10, 0x1e), 1));
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawRect(0, 0, 69, 67);
  return image;
}

}  // namespace

void AddFunctionPictures(Pictures& out) {
  out.push_back({"function-background", DrawBackground()});
  out.push_back({"edit-frame", DrawEditFrame()});
  out.push_back({"cover-placeholder", DrawCoverPlaceholder()});

  struct View {
    const char* name;
    QSize size;
    double radius;
    QPainterPath (*symbol)();
    double side;
    QPointF shift;
  };
  const View views[] = {
      {"view-web", {30, 30}, 5, icons::Globe, 17, {}},
      {"view-list", {30, 30}, 5, icons::List, 16, {}},
      {"view-video", {30, 30}, 5, icons::Film, 17, {}},
      {"view-camera", {38, 35}, 6, icons::Webcam, 22, {0, -0.5}},
      {"view-background", {30, 30}, 5, icons::Picture, 17, {}},
  };
  for (int s = 0; s < 4; ++s) {
    out.push_back({std::string("search-button") + kStateSuffix[s], SearchKey(kStates[s])});
    for (const View& v : views) {
      out.push_back({std::string(v.name) + kStateSuffix[s], ViewKey(v.size, v.radius, v.symbol(), v.side, kStates[s], v.shift)});
    }
    out.push_back({std::string("deco-button") + kStateSuffix[s], LampKey(25, kStates[s])});
  }
  out.push_back({"capture-normal", LampKey(26, State::kNormal)});
  out.push_back({"capture-pressed", LampKey(26, State::kPressed)});
}

}  // namespace lumelo::pictures
