/*
 * Provides the shared painting helpers for the built-in pictures: colour blending, a seeded noise
 * source, a brushed-metal fill, and recess, display-well, groove, rim and key shapes. BrushMetal
 * writes pixels straight into an image, using Lcg noise over the MetalAt shading. Every helper
 * that paints through a caller's QPainter wraps its work in save and restore, so the caller's pen,
 * brush and clip come back unchanged. Key and RoundKey take their colours from FaceFor and return
 * the glyph colour, so the caller paints the symbol afterwards in the matching look.
 */
#include "picture_kit.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace lumelo::pictures {

QColor Mix(const QColor& a, const QColor& b, double t) {
  const auto lerp = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
  return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                          lerp(a.alphaF(), b.alphaF()));
}

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// A 32-bit linear congruential step: the multiply and add wrap modulo 2^32 through unsigned
// overflow, so the same seed always yields the same sequence.
double Lcg::next() {
  state_ = state_ * 1664525u + 1013904223u;
  // The top 24 bits give 0 to 16777215; dividing by 2^23 (8388608) maps that to [0, 2), and
  // subtracting 1 gives [-1, 1). For example, a state of 0x80000000 gives 8388608 / 8388608 - 1 =
  // 0.
  return (state_ >> 8) / 8388608.0 - 1.0;
}

namespace {

// The skin's vertical shading has two legs with a knee at 0.45: t = 0 is kMetalTop, t = 0.45 is
// kMetalMiddle and t = 1 is kMetalBottom; t = 0.225 lands halfway between top and middle.
QColor MetalAt(double t) {
  return t < 0.45 ? Mix(kMetalTop, kMetalMiddle, t / 0.45) : Mix(kMetalMiddle, kMetalBottom, (t - 0.45) / 0.55);
}

}  // namespace

// Writes rows as QRgb arrays, so the image must hold 32-bit pixels and area must lie inside it.
// Every pixel written is opaque.
void BrushMetal(QImage& image, const QRect& area, std::uint32_t seed, double t0, double t1) {
  Lcg rng(seed);
  double rowWalk = 0;
  // A one-row area would give a height of 0; clamping to 1 avoids dividing by zero, and that
  // single row then takes t0.
  const int h = std::max(1, area.height() - 1);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    // Each row's offset follows the previous row 60/40, so neighbouring rows differ only a little
    // instead of flickering.
    rowWalk = 0.6 * rowWalk + 0.4 * rng.next();
    const double t = t0 + (t1 - t0) * (y - area.top()) / h;
    const QColor base = MetalAt(t);
    double streak = 0;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      // Smoothing along x with a weight of 0.93 makes the noise drift slowly, which turns it into
      // long horizontal streaks.
      streak = 0.93 * streak + 0.07 * rng.next();
      // A broad diagonal sheen, as light falls on the skin's face.
      const double along = ((x - area.left()) * 0.45 + (y - area.top()) - area.height() * 0.55) / 40.0;
      // A Gaussian bump: 16 where along is 0, about 5.9 at along = ±1 (40 units off the diagonal),
      // and near 0 beyond ±2.
      const double sheen = 16 * std::exp(-along * along);
      const double v = rowWalk * 5 + streak * 30 + rng.next() * 2.5 + sheen;
      // Red gets 0.9 of the brightening and blue 1.05, so light streaks lean blue; for example, v
      // = 20 adds 18, 20 and 21 to red, green and blue before clamping.
      const int r = std::clamp(static_cast<int>(base.red() + v * 0.9), 0, 255);
      const int g = std::clamp(static_cast<int>(base.green() + v), 0, 255);
      const int b = std::clamp(static_cast<int>(base.blue() + v * 1.05), 0, 255);
      line[x] = qRgba(r, g, b, 255);
    }
  }
}

QPainterPath Rounded(const QRectF& r, double radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

// The light copy shifted down-right is painted first, then the dark copy shifted up-left, then the
// fill over both. Only a one-pixel rim of each copy stays visible, which gives shadow above-left
// and light below-right. Painting the fill earlier would let the copies cover it.
void Recess(QPainter& p, const QPainterPath& shape, const QColor& fillTop, const QColor& fillBottom) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(kLight, 120));
  p.drawPath(shape.translated(1, 1));
  p.setBrush(WithAlpha(kShadow, 150));
  p.drawPath(shape.translated(-1, -1));
  const QRectF r = shape.boundingRect();
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  fill.setColorAt(0, fillTop);
  fill.setColorAt(1, fillBottom);
  p.setBrush(fill);
  p.drawPath(shape);
  p.restore();
}

void DisplayWell(QPainter& p, const QPainterPath& shape) {
  Recess(p, shape, kWellTop, kWellBottom);
  const QRectF r = shape.boundingRect();
  p.save();
  p.setClipPath(shape);
  p.setPen(QPen(WithAlpha(QColor(0x4c, 0x8c, 0xc8), 16), 1));
  // Lines start 1.5 below the top and repeat every 2 units, so each 1-pixel pen sits on a pixel
  // centre and every other row is tinted. The clip set above keeps them inside the shape.
  for (double y = r.top() + 1.5; y < r.bottom(); y += 2) p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  QLinearGradient gloss(r.topLeft(), QPointF(r.left(), r.top() + 10));
  gloss.setColorAt(0, WithAlpha(Qt::white, 26));
  gloss.setColorAt(1, WithAlpha(Qt::white, 0));
  p.fillRect(QRectF(r.left(), r.top(), r.width(), 10), gloss);
  p.restore();
}

void EngravedLine(QPainter& p, QPointF a, QPointF b) {
  p.save();
  p.setPen(QPen(WithAlpha(QColor(0x0e, 0x22, 0x3c), 120), 1));
  p.drawLine(a, b);
  p.setPen(QPen(WithAlpha(QColor(0xf0, 0xf7, 0xff), 110), 1));
  p.drawLine(a + QPointF(0, 1), b + QPointF(0, 1));
  p.restore();
}

// Antialiasing is off, so each line lands on whole pixels. For a 10 x 8 rect, the dark outline
// covers columns 0 and 9 and rows 0 and 7, because a stroked QRect covers one extra pixel. The lit
// bevel is row 1 and column 1, and the shade is row 6 and column 8. The outline is drawn last, so
// it stays on top.
void WindowRim(QPainter& p, const QRectF& r) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const int l = static_cast<int>(r.left()), t = static_cast<int>(r.top());
  const int rr = static_cast<int>(r.right()) - 1, b = static_cast<int>(r.bottom()) - 1;
  p.setPen(WithAlpha(QColor(0xf6, 0xfa, 0xff), 170));
  p.drawLine(l + 1, t + 1, rr - 1, t + 1);
  p.drawLine(l + 1, t + 1, l + 1, b - 1);
  p.setPen(WithAlpha(QColor(0x10, 0x24, 0x40), 120));
  p.drawLine(l + 1, b - 1, rr - 1, b - 1);
  p.drawLine(rr - 1, t + 1, rr - 1, b - 1);
  p.setPen(kRim);
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(l, t, rr - l, b - t));
  p.restore();
}

namespace {

struct Face {
  QColor top, bottom, border, glyph, rim;
};

// Any State other than kOver, kPressed or kDisabled falls through to the normal look.
Face FaceFor(State s) {
  switch (s) {
    case State::kOver:
      return {QColor(0xff, 0xff, 0xff), QColor(0xb4, 0xd0, 0xf0), QColor(0x17, 0x4c, 0x88), kGlyphOver,
              WithAlpha(Qt::white, 230)};
    case State::kPressed:
      return {QColor(0x84, 0x9e, 0xbf), QColor(0xc9, 0xd8, 0xea), QColor(0x12, 0x24, 0x3b), QColor(0x0d, 0x1d, 0x31),
              WithAlpha(QColor(0x0a, 0x1a, 0x30), 90)};
    case State::kDisabled:
      return {QColor(0xc6, 0xcf, 0xda), QColor(0xa4, 0xb0, 0xbf), QColor(0x4e, 0x5e, 0x73), QColor(0x7c, 0x8a, 0x9c),
              WithAlpha(Qt::white, 120)};
    case State::kNormal:
    default:
      return {QColor(0xee, 0xf4, 0xfb), QColor(0x9a, 0xb2, 0xd0), QColor(0x1d, 0x36, 0x57), kGlyph,
              WithAlpha(Qt::white, 190)};
  }
}

}  // namespace

// area is inset by half a pixel so the 1-pixel border falls on pixel centres. The shadow is the
// same shape, 0.8 lower, at alpha 50. The rim pass is clipped to the upper half of area, so only
// the top arc of the inner outline shows.
QColor Key(QPainter& p, const QRectF& area, double radius, State state) {
  const Face f = FaceFor(state);
  const QRectF r = area.adjusted(0.5, 0.5, -0.5, -0.5);
  p.save();
  // A soft drop below a raised key; none under a pressed one.
  if (state != State::kPressed) {
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(kShadow, 50));
    p.drawRoundedRect(r.translated(0, 0.8), radius, radius);
  }
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  fill.setColorAt(0, f.top);
  fill.setColorAt(1, f.bottom);
  p.setPen(QPen(f.border, 1));
  p.setBrush(fill);
  p.drawRoundedRect(r, radius, radius);
  // A lit upper rim when raised, a shadowed one when pressed in.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(f.rim, 1));
  p.setClipRect(QRectF(area.left(), area.top(), area.width(), area.height() / 2));
  // Keeps the inner radius from going negative when radius is below 1.
  const double inner = std::max(0.0, radius - 1);
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), inner, inner);
  p.restore();
  return f.glyph;
}

QColor RoundKey(QPainter& p, const QRectF& area, State state) {
  const Face f = FaceFor(state);
  const QRectF r = area.adjusted(0.5, 0.5, -0.5, -0.5);
  p.save();
  if (state != State::kPressed) {
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(kShadow, 50));
    p.drawEllipse(r.translated(0, 0.8));
  }
  // The gradient centre sits up and to the left (38% across, 32% down) with a radius of 0.7 of the
  // width, so the light falls top-left. A pressed key swaps the stops so it looks dished in.
  QRadialGradient fill(r.left() + r.width() * 0.38, r.top() + r.height() * 0.32, r.width() * 0.7);
  fill.setColorAt(0, state == State::kPressed ? f.bottom : f.top);
  fill.setColorAt(1, state == State::kPressed ? f.top : f.bottom.darker(106));
  p.setPen(QPen(f.border, 1));
  p.setBrush(fill);
  p.drawEllipse(r);
  p.setPen(QPen(f.rim, 1));
  p.setBrush(Qt::NoBrush);
  // Qt angles count in sixteenths of a degree from three o'clock, anticlockwise, so this runs from
  // 25° to 155°, the top of the ring.
  p.drawArc(r.adjusted(1, 1, -1, -1), 25 * 16, 130 * 16);
  p.restore();
  return f.glyph;
}

QPainterPath Stroked(const QPainterPath& path, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(join);
  // simplified merges overlapping stroke pieces into one outline, so a translucent fill of the
  // result is not darker where segments cross.
  return stroker.createStroke(path).simplified();
}

// The light copy is painted one pixel lower first and the fill over it, so only its bottom edge
// shows; with emboss 0 or below, the copy is skipped.
void EmbossedFill(QPainter& p, const QPainterPath& shape, const QColor& colour, int emboss) {
  p.save();
  p.setPen(Qt::NoPen);
  if (emboss > 0) {
    p.setBrush(WithAlpha(QColor(0xf0, 0xf7, 0xff), emboss));
    p.drawPath(shape.translated(0, 1));
  }
  p.setBrush(colour);
  p.drawPath(shape);
  p.restore();
}

QImage Transparent(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A newly made QImage holds undefined pixels, so it is cleared to transparent before anything is
  // painted.
  image.fill(Qt::transparent);
  return image;
}

}  // namespace lumelo::pictures
