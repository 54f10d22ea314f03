// The player's emblem: a round blue glass disc with a white play mark, held
// in a brushed-metal bezel like the skin's keys. The main window shows it
// stretched into an 18 x 18 button and the desktop shows it at 16 pixels, so
// its message is carried by two big shapes (disc and mark) and every ring is
// at least a pixel wide at the size it is drawn.
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "drawn_pictures.h"
#include "picture_kit.h"

namespace lumelo::pictures {
namespace {

QPainterPath Circle(double radius) {
  QPainterPath path;
  path.addEllipse(QPointF(128, 128), radius, radius);
  return path;
}

// The play mark: a triangle with rounded corners, its weight centred on the disc.
QPainterPath PlayMark(double radius) {
  const double cx = 128 + radius * 0.18, cy = 128;
  QPainterPath outline;
  for (int i = 0; i < 3; ++i) {
    const double a = i * 2 * M_PI / 3;
    const QPointF v(cx + radius * std::cos(a), cy + radius * std::sin(a));
    i == 0 ? outline.moveTo(v) : outline.lineTo(v);
  }
  outline.closeSubpath();
  // Rounding by a stroke keeps the size: shrink first, then grow back.
  const double round = radius * 0.22;
  QPainterPath shrunk;
  for (int i = 0; i < 3; ++i) {
    const double a = i * 2 * M_PI / 3;
    const double rr = radius - round * 2;
    const QPointF v(cx + rr * std::cos(a), cy + rr * std::sin(a));
    i == 0 ? shrunk.moveTo(v) : shrunk.lineTo(v);
  }
  shrunk.closeSubpath();
  return (shrunk + Stroked(shrunk, round * 2)).simplified();
}

}  // namespace

void DrawEmblem(QPainter& p, const QRectF& r, bool pressed, double shownAt) {
  const double side = std::min(r.width(), r.height());
  if (shownAt <= 0) shownAt = side;
  const double unit = 256 / shownAt;  // one pixel where it is shown, in emblem units
  const bool small = shownAt <= 40;

  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(r.center() - QPointF(side / 2, side / 2));
  p.scale(side / 256, side / 256);
  p.setPen(Qt::NoPen);

  // Dark edge, so the emblem stands off any ground.
  const double outer = 128 - unit * 0.25;
  p.setBrush(kRim);
  p.drawPath(Circle(outer));

  // Bezel: brushed metal lit from above (from below when pressed in).
  const double edge = std::max(5.0, unit * (small ? 0.9 : 1.0));
  const double bezel = outer - edge;
  const double bezelWidth = small ? std::max(16.0, unit * 1.2) : 16.0;
  QLinearGradient metal(0, 128 - bezel, 0, 128 + bezel);
  metal.setColorAt(0, pressed ? QColor(0x7e, 0x96, 0xb6) : QColor(0xfa, 0xfc, 0xff));
  metal.setColorAt(0.5, pressed ? QColor(0xa8, 0xbc, 0xd6) : QColor(0xb6, 0xca, 0xe4));
  metal.setColorAt(1, pressed ? QColor(0xd2, 0xde, 0xec) : QColor(0x6c, 0x8c, 0xb6));
  p.setBrush(metal);
  p.drawPath(Circle(bezel));

  // A thin groove between bezel and glass, where there is room for it.
  double glass = bezel - bezelWidth;
  if (!small) {
    p.setBrush(QColor(0x16, 0x2c, 0x4a));
    p.drawPath(Circle(glass));
    glass -= std::max(4.0, unit * 0.5);
  }

  // The glass disc, deep blue, lit from the top left.
  QRadialGradient disc(QPointF(104, 92), glass * 1.45);
  disc.setColorAt(0, pressed ? QColor(0x3c, 0x8a, 0xdc) : QColor(0x6c, 0xbc, 0xff));
  disc.setColorAt(0.5, pressed ? QColor(0x17, 0x4e, 0x98) : QColor(0x22, 0x6c, 0xc8));
  disc.setColorAt(1, pressed ? QColor(0x06, 0x1e, 0x44) : QColor(0x08, 0x2c, 0x62));
  p.setBrush(disc);
  p.drawPath(Circle(glass));

  p.save();
  p.setClipPath(Circle(glass));
  // Light caught at the bottom of the glass.
  QRadialGradient glow(QPointF(128, 128 + glass), glass * 0.9);
  glow.setColorAt(0, WithAlpha(kLamp, pressed ? 70 : 120));
  glow.setColorAt(1, WithAlpha(kLamp, 0));
  p.setBrush(glow);
  p.drawPath(Circle(glass));
  if (!small) {
    // Fine grooves, as on a disc, where they can be seen.
    p.setBrush(Qt::NoBrush);
    for (double k = 0.62; k < 0.96; k += 0.07) {
      p.setPen(QPen(WithAlpha(Qt::white, 16), unit * 0.8));
      p.drawEllipse(QPointF(128, 128), glass * k, glass * k);
    }
    p.setPen(Qt::NoPen);
  }
  if (pressed) {
    // Pressed in: the bezel's shadow falls on the glass.
    QLinearGradient shade(0, 128 - glass, 0, 128 - glass * 0.4);
    shade.setColorAt(0, WithAlpha(kShadow, 150));
    shade.setColorAt(1, WithAlpha(kShadow, 0));
    p.setBrush(shade);
    p.drawPath(Circle(glass));
  }
  p.restore();

  // The play mark, with a soft shadow under it.
  const double markRadius = glass * (small ? 0.62 : 0.56);
  const QPointF shift = pressed ? QPointF(unit * 0.5, unit * 0.5) : QPointF(0, 0);
  const QPainterPath mark = PlayMark(markRadius).translated(shift);
  p.setBrush(WithAlpha(QColor(0x02, 0x10, 0x28), small ? 90 : 110));
  p.drawPath(mark.translated(0, std::max(4.0, unit * 0.6)));
  QLinearGradient markFill(0, 128 - markRadius, 0, 128 + markRadius);
  markFill.setColorAt(0, pressed ? QColor(0xd4, 0xe6, 0xf8) : Qt::white);
  markFill.setColorAt(1, pressed ? QColor(0xa8, 0xc6, 0xe6) : QColor(0xd8, 0xec, 0xff));
  p.setBrush(markFill);
  p.drawPath(mark);

  // The gloss over the upper half of the glass.
  if (!pressed || !small) {
    QPainterPath gloss;
    gloss.addEllipse(QPointF(128, 128 - glass * 0.42), glass * 0.80, glass * 0.52);
    gloss = gloss.intersected(Circle(glass - std::max(3.0, unit * 0.5)));
    QLinearGradient shine(0, 128 - glass, 0, 128 - glass * 0.05);
    shine.setColorAt(0, WithAlpha(Qt::white, pressed ? 50 : 120));
    shine.setColorAt(1, WithAlpha(Qt::white, 0));
    p.setBrush(shine);
    p.drawPath(gloss);
  }
  p.restore();
}

namespace {

constexpr int kLogoSide = 256;
constexpr int kLogoButton = 18;

// The logo button stretches its picture with a bilinear filter, which at
// 256 -> 18 reads only the 2 x 2 source pixels around each target pixel's
// centre: a thin ring would come out dotted. So those pixels are set to the
// emblem as drawn at 18 pixels, and the button shows exactly that. Inside
// the shapes they match the large drawing; only along its edges do they
// show, as faint dots that nobody sees at the sizes the logo is shown.
void TuneForButton(QImage& large, const QImage& small) {
  const double step = static_cast<double>(large.width()) / small.width();
  for (int j = 0; j < small.height(); ++j) {
    const int y0 = static_cast<int>(std::floor((j + 0.5) * step - 0.5));
    for (int i = 0; i < small.width(); ++i) {
      const int x0 = static_cast<int>(std::floor((i + 0.5) * step - 0.5));
      const QRgb colour = small.pixel(i, j);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) large.setPixel(x0 + dx, y0 + dy, colour);
    }
  }
}

}  // namespace

void AddLogoPictures(Pictures& out) {
  for (const bool pressed : {false, true}) {
    QImage large = Transparent(QSize(kLogoSide, kLogoSide));
    QImage small = Transparent(QSize(kLogoButton, kLogoButton));
    {
      QPainter p(&large);
      DrawEmblem(p, QRectF(0, 0, kLogoSide, kLogoSide), pressed, kLogoButton);
    }
    {
      QPainter p(&small);
      DrawEmblem(p, QRectF(0, 0, kLogoButton, kLogoButton), pressed);
    }
    TuneForButton(large, small);
    out.push_back({pressed ? "logo-pressed" : "logo-normal", large});
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImage image = Transparent(QSize(size, size));
    QPainter p(&image);
    DrawEmblem(p, QRectF(0, 0, size, size), false);
    p.end();
    out.push_back({"app-icon-" + std::to_string(size), image});
  }
}

}  // namespace lumelo::pictures
