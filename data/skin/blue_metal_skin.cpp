/*
 * Renders the built-in blue-metal skin: a window background and, for each entry of kElements, a
 * normal, an over and a pressed picture, all packed with a header into a BlueMetalSkin.
 * DrawBackground brushes the metal, paints the title, display wells, recesses and rim, then turns
 * everything outside the rounded outline into the cut colour. DrawElement copies each fixed
 * element's rectangle out of that finished background and paints the key over it, so the
 * background must be drawn before any element. Thumbs are drawn on their own with cut corners.
 * Every picture passes through EncodeBmp24 and then WithoutSeparator before it is stored.
 */
#include "blue_metal_skin.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bmp24.h"

namespace lumelo {
namespace {

// The window size: the size of the background image, the rounded outline and the mask, and written
// to the header.
constexpr int kWidth = 275;
constexpr int kHeight = 116;
constexpr double kCornerRadius = 8;
// kCutColour is the value stored in the header, and kCut is the same red as a QRgb for painting
// pixels; the two must stay the same colour.
constexpr std::uint32_t kCutColour = 0x000000FF;  // pure red, 0x00BBGGRR
const QRgb kCut = qRgb(255, 0, 0);

enum class Look {
  MenuKnob, Minimise, Restore, Close, Mute, Groove, Thumb,
  ToggleFunction, ToggleVideo, TogglePlaylist, Previous, Next, Stop, Play, Open,
};

// The values are added to kSkinImageNormal to number each element's three pictures, so their order
// is the order of the stored images.
enum State { kNormal = 0, kOver = 1, kPressed = 2 };

// One element's placement: left, top, width and height are window coordinates that DrawElement
// also uses to cut the element's patch from the background. For a thumb, trackTag holds the tag of
// the groove it runs in.
struct ElementSpec {
  int tag;
  const char* name;
  int kind;
  int left, top, width, height;
  int trackTag;
  Look look;
};

// Positions must agree with the recesses DrawBackground paints: the volume groove (117, 62, 62 x
// 4) lies inside the recess at 115, 59, 66 x 9, and the transport keys from x 20 to 145 lie inside
// the 15-to-150 recess. The thumbs at tags 7 and 12 point to grooves 6 and 11.
const ElementSpec kElements[] = {
    {1, "主菜单", 1, 4, 1, 17, 17, 0, Look::MenuKnob},
    {2, "最小化", 1, 243, 2, 10, 8, 0, Look::Minimise},
    {3, "还原", 1, 253, 2, 10, 8, 0, Look::Restore},
    {4, "关闭", 1, 263, 2, 10, 8, 0, Look::Close},
    {5, "静音", 1, 178, 38, 17, 16, 0, Look::Mute},
    {6, "音量滑条", 1, 117, 62, 62, 4, 0, Look::Groove},
    {7, "音量滑块", 4, 158, 60, 21, 7, 6, Look::Thumb},
    {8, "歌词开关", 1, 182, 59, 22, 9, 0, Look::ToggleFunction},
    {9, "均衡器开关", 1, 205, 59, 22, 9, 0, Look::ToggleVideo},
    {10, "播放列表开关", 1, 228, 59, 22, 9, 0, Look::TogglePlaylist},
    {11, "进度滑条", 1, 8, 75, 259, 4, 0, Look::Groove},
    {12, "进度滑块", 4, 10, 73, 29, 7, 11, Look::Thumb},
    {13, "上一曲", 1, 20, 89, 15, 13, 0, Look::Previous},
    {14, "下一曲", 1, 40, 89, 15, 13, 0, Look::Next},
    {15, "停止", 1, 64, 89, 15, 13, 0, Look::Stop},
    {16, "播放", 1, 87, 89, 15, 13, 0, Look::Play},
    {17, "打开歌曲", 1, 130, 89, 15, 13, 0, Look::Open},
};

// A small fixed-seed generator, so the brushing is the same on every build.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  // The top 24 bits scaled by 2^-23 give [0, 2), and subtracting 1 gives [-1, 1).
  double next() {  // in [-1, 1)
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// Blends red, green and blue only; the result is opaque whatever the inputs' alpha.
QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// ---- the window background ----

QColor MetalAt(double t) {
  const QColor top(0x9c, 0xbb, 0xdf), middle(0x6a, 0x93, 0xc4), bottom(0x3e, 0x68, 0x9a);
  // The shading changes slope at t = 0.45: lighter blue to mid blue over the top 45%, then mid to
  // dark over the rest.
  return t < 0.45 ? Mix(top, middle, t / 0.45) : Mix(middle, bottom, (t - 0.45) / 0.55);
}

// The seed is fixed, so the noise, and with it every picture that copies the background, comes out
// the same on each run.
void BrushMetal(QImage& img) {
  Lcg rng(0x4C554D45u);
  double rowWalk = 0;
  for (int y = 0; y < kHeight; ++y) {
    rowWalk = 0.6 * rowWalk + 0.4 * rng.next();
    // Row 0 gets t = 0 and row kHeight - 1 gets t = 1, so the full shading spans the window.
    const QColor base = MetalAt(y / static_cast<double>(kHeight - 1));
    double streak = 0;
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      streak = 0.93 * streak + 0.07 * rng.next();
      // Distance from a diagonal band that crosses at x * 0.45 + y = 62; the sheen at 20 *
      // exp(-along²) is 20 on that line and about 7.4 at 40 units away.
      const double along = (x * 0.45 + y - 62) / 40.0;
      const double sheen = 20 * std::exp(-along * along);
      const double v = rowWalk * 5 + streak * 34 + rng.next() * 2.5 + sheen;
      // Red is capped at 254, so no brushed pixel can equal kCut (255, 0, 0) and be cut out by the
      // reader.
      const int r = std::clamp(static_cast<int>(base.red() + v * 0.9), 0, 254);
      const int g = std::clamp(static_cast<int>(base.green() + v), 0, 255);
      const int b = std::clamp(static_cast<int>(base.blue() + v * 1.05), 0, 255);
      line[x] = qRgb(r, g, b);
    }
  }
}

// A recess pressed into the metal: shadow above and left, light below and right.
void Recess(QPainter& p, const QPainterPath& shape, const QColor& fillTop, const QColor& fillBottom) {
  // Leaves the painter with no pen and the fill gradient as brush; each caller sets its own pen or
  // brush before drawing again.
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(QColor(0xf2, 0xf8, 0xff), 120));
  p.drawPath(shape.translated(1, 1));
  p.setBrush(WithAlpha(QColor(0x0c, 0x1c, 0x30), 150));
  p.drawPath(shape.translated(-1, -1));
  const QRectF r = shape.boundingRect();
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  fill.setColorAt(0, fillTop);
  fill.setColorAt(1, fillBottom);
  p.setBrush(fill);
  p.drawPath(shape);
}

QPainterPath Rounded(const QRectF& r, double radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

// A rounded-rectangle form of Recess.
void Recess(QPainter& p, const QRectF& r, double radius, const QColor& fillTop, const QColor& fillBottom) {
  Recess(p, Rounded(r, radius), fillTop, fillBottom);
}

// A dark display window for the texts the main window writes over it.
void DisplayWell(QPainter& p, const QPainterPath& shape) {
  Recess(p, shape, QColor(0x08, 0x14, 0x24), QColor(0x12, 0x2c, 0x49));
  const QRectF r = shape.boundingRect();
  p.save();
  p.setClipPath(shape);
  p.setPen(QPen(WithAlpha(QColor(0x4c, 0x8c, 0xc8), 16), 1));
  // Scan lines every two rows, offset by 1.5 so a 1-pixel pen fills whole rows; the clip keeps
  // them inside the well.
  for (double y = r.top() + 1.5; y < r.bottom(); y += 2) p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  QLinearGradient gloss(r.topLeft(), QPointF(r.left(), r.top() + 10));
  gloss.setColorAt(0, WithAlpha(Qt::white, 26));
  gloss.setColorAt(1, WithAlpha(Qt::white, 0));
  p.fillRect(QRectF(r.left(), r.top(), r.width(), 10), gloss);
  p.restore();
}

// Rectangle wells get a fixed corner radius of 3.
void DisplayWell(QPainter& p, const QRectF& r) { DisplayWell(p, Rounded(r, 3)); }

void EngravedLine(QPainter& p, QPointF a, QPointF b) {
  p.setPen(QPen(WithAlpha(QColor(0x0e, 0x22, 0x3c), 120), 1));
  p.drawLine(a, b);
  p.setPen(QPen(WithAlpha(QColor(0xf0, 0xf7, 0xff), 110), 1));
  p.drawLine(a + QPointF(0, 1), b + QPointF(0, 1));
}

void TitleBar(QPainter& p) {
  QLinearGradient shade(0, 0, 0, 20);
  shade.setColorAt(0, WithAlpha(Qt::white, 46));
  shade.setColorAt(1, WithAlpha(QColor(0x10, 0x2a, 0x4c), 40));
  p.fillRect(QRectF(0, 0, kWidth, 20), shade);
  // The groove sits at y 20.5, so its two 1-pixel lines fill rows 20 and 21, just under the 20-row
  // title shade.
  EngravedLine(p, QPointF(6, 20.5), QPointF(kWidth - 6, 20.5));

  QFont font("DejaVu Sans");
  font.setPixelSize(9);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
  font.setHintingPreference(QFont::PreferFullHinting);
  p.setFont(font);
  const QRectF title(24, 1, 216, 17);
  p.setPen(WithAlpha(QColor(0xf4, 0xf9, 0xff), 150));
  // A light copy one pixel lower, then the dark title over it, gives engraved lettering.
  p.drawText(title.translated(0, 1), Qt::AlignCenter, "LUMELO");
  p.setPen(QColor(0x1a, 0x34, 0x57));
  p.drawText(title, Qt::AlignCenter, "LUMELO");
}

void VolumeRamp(QPainter& p) {
  QPolygonF ramp;
  // A wedge along the volume groove that rises from zero height at x 119 to nine rows at x 174.5;
  // its light copy is offset 0.8 down-right, and the fill darkens to the right as alpha goes from
  // 70 to 150.
  ramp << QPointF(119, 57.5) << QPointF(174.5, 57.5) << QPointF(174.5, 48.5);
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(QColor(0xf2, 0xf8, 0xff), 110));
  p.drawPolygon(ramp.translated(0.8, 0.8));
  QLinearGradient fill(119, 0, 175, 0);
  fill.setColorAt(0, WithAlpha(QColor(0x0c, 0x22, 0x3e), 70));
  fill.setColorAt(1, WithAlpha(QColor(0x0c, 0x22, 0x3e), 150));
  p.setBrush(fill);
  p.drawPolygon(ramp);
}

void Grille(QPainter& p) {
  for (int i = 0; i < 3; ++i) {
    // Three slots 3.5 apart (tops 47.5, 51 and 54.5), each 48 x 1.5 with a radius of half its
    // height.
    Recess(p, QRectF(202, 47.5 + i * 3.5, 48, 1.5), 0.75, QColor(0x12, 0x28, 0x44, 210), QColor(0x1d, 0x3a, 0x5e, 210));
  }
}

QImage DrawBackground() {
  // RGB32 has no alpha, so every pixel is opaque and the cut is done with the red key colour.
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  BrushMetal(img);
  {
    // The painter lives in this block so it is finished before the pixel loop below writes into
    // the same image.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    TitleBar(p);
    // The song line's display leaves a bay for the mute key, which stands on it.
    DisplayWell(p, Rounded(QRectF(5, 24, 265, 21), 3) - Rounded(QRectF(175.5, 35.5, 23, 24), 4));
    DisplayWell(p, QRectF(8, 47, 106, 20));
    DisplayWell(p, QRectF(177, 86, 92, 21));
    Recess(p, QRectF(255, 47, 13, 21), 3, QColor(0x2a, 0x4c, 0x76), QColor(0x3c, 0x66, 0x96));
    VolumeRamp(p);
    Grille(p);
    Recess(p, QRectF(115, 59, 66, 9), 3, QColor(0x2c, 0x50, 0x7c, 160), QColor(0x46, 0x72, 0xa4, 160));
    Recess(p, QRectF(6, 72, 263, 9), 3, QColor(0x2c, 0x50, 0x7c, 160), QColor(0x46, 0x72, 0xa4, 160));
    Recess(p, QRectF(15, 86, 135, 19), 5, QColor(0x33, 0x5a, 0x8a), QColor(0x4c, 0x78, 0xab));

    // The rim: a dark edge with a bright bevel inside it.
    const QRectF outer(0.5, 0.5, kWidth - 1, kHeight - 1);
    p.setBrush(Qt::NoBrush);
    QLinearGradient bevel(0, 1, 0, kHeight - 1);
    bevel.setColorAt(0, WithAlpha(QColor(0xf6, 0xfa, 0xff), 210));
    bevel.setColorAt(0.5, WithAlpha(QColor(0xd0, 0xe2, 0xf6), 70));
    bevel.setColorAt(1, WithAlpha(QColor(0x10, 0x24, 0x40), 150));
    p.setPen(QPen(QBrush(bevel), 1));
    // The bevel is inset one pixel with its radius cut by one, so it follows the dark outline on
    // the inside; its gradient goes from bright at the top to shaded at the bottom.
    p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), kCornerRadius - 1, kCornerRadius - 1);
    p.setPen(QPen(QColor(0x13, 0x25, 0x3e), 1));
    p.drawRoundedRect(outer, kCornerRadius, kCornerRadius);
  }
  // Everything outside the outline becomes the cut colour; the edge is
  // decided per pixel, so no blended red survives along it.
  QImage shape(kWidth, kHeight, QImage::Format_RGB32);
  // The mask is painted white inside the outline on black, with no antialiasing enabled on its
  // painter, so each pixel is plainly in or out.
  shape.fill(Qt::black);
  {
    QPainter p(&shape);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0, 0, kWidth, kHeight), kCornerRadius, kCornerRadius);
  }
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    const auto* inside = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      // A dark mask pixel lies outside the rounded outline, so the background pixel there becomes
      // kCut.
      if (qRed(inside[x]) < 128) line[x] = kCut;
    }
  }
  return img;
}

// ---- buttons ----

struct Face {
  QColor top, bottom, border, glyph, highlight;
};

Face FaceFor(State s) {
  switch (s) {
    case kOver:
      return {QColor(0xff, 0xff, 0xff), QColor(0xb4, 0xd0, 0xf0), QColor(0x17, 0x4c, 0x88), QColor(0x06, 0x5c, 0xb8),
              WithAlpha(Qt::white, 230)};
    case kPressed:
      return {QColor(0x84, 0x9e, 0xbf), QColor(0xc9, 0xd8, 0xea), QColor(0x12, 0x24, 0x3b), QColor(0x0d, 0x1d, 0x31),
              WithAlpha(QColor(0x0a, 0x1a, 0x30), 90)};
    case kNormal:
    default:
      return {QColor(0xee, 0xf4, 0xfb), QColor(0x9a, 0xb2, 0xd0), QColor(0x1d, 0x36, 0x57), QColor(0x19, 0x30, 0x4e),
              WithAlpha(Qt::white, 190)};
  }
}

// Only over and pressed turn red with a white cross; a close key at rest looks like the other
// keys.
Face CloseFace(State s) {
  switch (s) {
    case kOver:
      return {QColor(0xff, 0xb8, 0xac), QColor(0xd6, 0x4a, 0x3c), QColor(0x74, 0x1a, 0x12), Qt::white, WithAlpha(Qt::white, 200)};
    case kPressed:
      return {QColor(0xa8, 0x34, 0x29), QColor(0xe0, 0x7a, 0x6c), QColor(0x4e, 0x10, 0x0b), Qt::white, WithAlpha(QColor(0x30, 0, 0), 90)};
    case kNormal:
    default:
      return FaceFor(kNormal);
  }
}

// A rounded metal key filling the picture.
void Key(QPainter& p, QSizeF size, double radius, const Face& f, State s) {
  // The rect is inset by half a pixel so the 1-pixel border lands on whole pixels.
  const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  fill.setColorAt(0, f.top);
  fill.setColorAt(1, f.bottom);
  p.setPen(QPen(f.border, 1));
  p.setBrush(fill);
  p.drawRoundedRect(r, radius, radius);
  // A lit upper rim when raised, a shadowed one when pressed in.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(f.highlight, 1));
  p.save();
  p.setClipRect(QRectF(0, 0, size.width(), size.height() / 2));
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), std::max(0.0, radius - 1), std::max(0.0, radius - 1));
  p.restore();
  // This translation stays on the painter after Key returns, so the glyph the caller draws next
  // shifts 0.6 down-right on a pressed key.
  if (s == kPressed) p.translate(0.6, 0.6);
}

// Sets a solid glyph-coloured fill with no pen, for the filled shapes that follow.
void Glyph(QPainter& p, const Face& f) {
  p.setPen(Qt::NoPen);
  p.setBrush(f.glyph);
}

void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c) { p.drawPolygon(QPolygonF() << a << b << c); }

void DrawMenuKnob(QPainter& p, State s) {
  const Face f = FaceFor(s);
  QRadialGradient fill(QPointF(6.5, 5.5), 11);
  fill.setColorAt(0, f.top);
  fill.setColorAt(1, s == kPressed ? f.top.darker(115) : f.bottom.darker(108));
  // For a pressed knob, both stops are set again to bottom then top, which inverts the shading.
  if (s == kPressed) {
    fill.setColorAt(0, f.bottom);
    fill.setColorAt(1, f.top);
  }
  p.setPen(QPen(f.border, 1));
  p.setBrush(fill);
  p.drawEllipse(QRectF(0.5, 0.5, 16, 16));
  p.setPen(QPen(f.highlight, 1));
  p.setBrush(Qt::NoBrush);
  // From 30° to 150° in sixteenths of a degree: the upper arc of the knob.
  p.drawArc(QRectF(1.5, 1.5, 14, 14), 30 * 16, 120 * 16);
  if (s == kPressed) p.translate(0.6, 0.6);
  p.setPen(QPen(f.glyph, 1.4, Qt::SolidLine, Qt::RoundCap));
  for (double y : {5.8, 8.5, 11.2}) p.drawLine(QPointF(5.3, y), QPointF(11.7, y));
}

void DrawWindowKey(QPainter& p, Look look, State s) {
  // Only Look::Close takes the red faces; minimise and restore use the usual ones.
  const Face f = look == Look::Close ? CloseFace(s) : FaceFor(s);
  Key(p, QSizeF(10, 8), 2.5, f, s);
  p.setPen(QPen(f.glyph, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  switch (look) {
    case Look::Minimise:
      p.setPen(QPen(f.glyph, 1.5, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(2.5, 5.25), QPointF(7.5, 5.25));
      break;
    case Look::Restore:
      p.setPen(QPen(f.glyph, 1));
      p.drawRect(QRectF(2.5, 2.5, 5, 3));
      break;
    // Look::Close arrives here and draws a cross.
    default:
      p.drawLine(QPointF(3.3, 2.4), QPointF(6.7, 5.6));
      p.drawLine(QPointF(6.7, 2.4), QPointF(3.3, 5.6));
      break;
  }
}

void DrawMute(QPainter& p, State s) {
  const Face f = FaceFor(s);
  Key(p, QSizeF(17, 16), 4, f, s);
  Glyph(p, f);
  QPolygonF speaker;
  speaker << QPointF(3.5, 6.2) << QPointF(5.8, 6.2) << QPointF(8.8, 3.4) << QPointF(8.8, 12.6) << QPointF(5.8, 9.8)
          << QPointF(3.5, 9.8);
  p.drawPolygon(speaker);
  p.setBrush(Qt::NoBrush);
  // The sound waves turn a brighter blue under the mouse, while the speaker keeps the glyph
  // colour.
  p.setPen(QPen(s == kOver ? QColor(0x12, 0x8c, 0xe6) : f.glyph, 1.1, Qt::SolidLine, Qt::RoundCap));
  // Both arcs run from -50° to +50°, so they open to the right of the speaker.
  p.drawArc(QRectF(7.0, 5.3, 4.6, 5.4), -50 * 16, 100 * 16);
  p.drawArc(QRectF(6.6, 3.2, 7.6, 9.6), -50 * 16, 100 * 16);
}

void DrawToggle(QPainter& p, Look look, State s) {
  const Face f = FaceFor(s);
  Key(p, QSizeF(22, 9), 3, f, s);
  // An indicator lamp, lit while the mouse is over or the key is down.
  const QColor lamp = s == kNormal ? QColor(0x2c, 0x4c, 0x70) : s == kOver ? QColor(0x3c, 0xc8, 0xff) : QColor(0x8c, 0xf2, 0xff);
  QRadialGradient glow(QPointF(4.5, 4.5), 2.2);
  // The centre of the glow is made lighter than its edge (120% at rest, 140% otherwise), so the
  // lamp looks rounded.
  glow.setColorAt(0, lamp.lighter(s == kNormal ? 120 : 140));
  glow.setColorAt(1, lamp);
  p.setPen(QPen(QColor(0x10, 0x22, 0x38), 0.8));
  p.setBrush(glow);
  p.drawEllipse(QPointF(4.5, 4.5), 1.8, 1.8);
  p.setPen(QPen(f.glyph, 1.1, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  switch (look) {
    case Look::ToggleFunction:  // search
      p.drawEllipse(QPointF(12.4, 3.9), 2.0, 2.0);
      p.drawLine(QPointF(13.9, 5.4), QPointF(15.9, 7.2));
      break;
    case Look::ToggleVideo:  // a screen with a play mark
      p.setPen(QPen(f.glyph, 1));
      p.drawRect(QRectF(9.5, 1.8, 8, 5.4));
      Glyph(p, f);
      Triangle(p, QPointF(12.6, 3.1), QPointF(12.6, 5.9), QPointF(15.0, 4.5));
      break;
    default:  // a list
      p.setPen(QPen(f.glyph, 1, Qt::SolidLine, Qt::FlatCap));
      for (double y : {2.5, 4.5, 6.5}) {
        p.drawLine(QPointF(9, y), QPointF(10, y));
        p.drawLine(QPointF(11.5, y), QPointF(17.5, y));
      }
      break;
  }
}

void DrawTransport(QPainter& p, Look look, State s) {
  const Face f = FaceFor(s);
  Key(p, QSizeF(15, 13), 3.5, f, s);
  Glyph(p, f);
  switch (look) {
    case Look::Previous:
      p.drawRect(QRectF(3.2, 3.5, 1.5, 6));
      Triangle(p, QPointF(8.2, 3.5), QPointF(8.2, 9.5), QPointF(4.8, 6.5));
      Triangle(p, QPointF(11.8, 3.5), QPointF(11.8, 9.5), QPointF(8.4, 6.5));
      break;
    case Look::Next:
      Triangle(p, QPointF(3.2, 3.5), QPointF(3.2, 9.5), QPointF(6.6, 6.5));
      Triangle(p, QPointF(6.8, 3.5), QPointF(6.8, 9.5), QPointF(10.2, 6.5));
      p.drawRect(QRectF(10.3, 3.5, 1.5, 6));
      break;
    case Look::Stop:
      p.drawRoundedRect(QRectF(4.5, 3.5, 6, 6), 0.8, 0.8);
      break;
    case Look::Play:
      Triangle(p, QPointF(5.0, 3.0), QPointF(5.0, 10.0), QPointF(11.0, 6.5));
      break;
    // Look::Open falls here, the last transport look in kElements.
    default:  // open: an eject mark
      Triangle(p, QPointF(3.5, 7.2), QPointF(11.5, 7.2), QPointF(7.5, 3.0));
      p.drawRect(QRectF(3.5, 8.4, 8, 1.6));
      break;
  }
}

// The groove a thumb runs along.
void DrawGroove(QPainter& p, QSize size, State s) {
  const QRectF r(0, 0, size.width(), size.height());
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  fill.setColorAt(0, s == kNormal ? QColor(0x06, 0x10, 0x1d) : QColor(0x08, 0x18, 0x2c));
  fill.setColorAt(1, s == kNormal ? QColor(0x25, 0x47, 0x6d) : QColor(0x2a, 0x62, 0x9c));
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(r, 2, 2);
  // The light line on the bottom row lights the groove's lower edge; it is stronger in the over
  // and pressed pictures.
  p.setPen(QPen(WithAlpha(QColor(0xcc, 0xe4, 0xff), s == kNormal ? 90 : 140), 1));
  p.drawLine(QPointF(2, size.height() - 0.5), QPointF(size.width() - 2, size.height() - 0.5));
}

// Thumbs move over the window, so they carry no background: their corners
// are the cut colour and their edge is drawn pixel-exact.
QImage DrawThumb(QSize size, State s) {
  const int w = size.width(), h = size.height();
  QImage img(size, QImage::Format_RGB32);
  const Face f = FaceFor(s);
  for (int y = 0; y < h; ++y) {
    // Each row gets one colour from top to bottom; a pressed thumb runs the other way. For h = 7,
    // row 3 is at t = 0.5.
    const QColor c = Mix(s == kPressed ? f.bottom : f.top, s == kPressed ? f.top : f.bottom, y / double(h - 1));
    for (int x = 0; x < w; ++x) img.setPixel(x, y, c.rgb());
  }
  QPainter p(&img);
  p.setPen(f.border);
  // The four sides stop one pixel short of each corner, and the corners are cut afterwards, which
  // rounds the thumb.
  p.drawLine(1, 0, w - 2, 0);
  p.drawLine(1, h - 1, w - 2, h - 1);
  p.drawLine(0, 1, 0, h - 2);
  p.drawLine(w - 1, 1, w - 1, h - 2);
  p.setPen(s == kPressed ? WithAlpha(QColor(0x0a, 0x1a, 0x30), 80) : WithAlpha(Qt::white, 200));
  p.drawLine(1, 1, w - 2, 1);
  // For w = 21, mid is 10: grip lines are at columns 7, 10 and 13, each with a light line just to
  // its right.
  const int mid = w / 2;
  for (int dx : {-3, 0, 3}) {
    p.setPen(f.border.lighter(130));
    p.drawLine(mid + dx, 2, mid + dx, h - 3);
    p.setPen(WithAlpha(Qt::white, 170));
    p.drawLine(mid + dx + 1, 2, mid + dx + 1, h - 3);
  }
  // The painter must end before setPixel writes to the same image.
  p.end();
  for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) img.setPixel(corner, kCut);
  return img;
}

QImage DrawElement(const ElementSpec& e, const QImage& background, State s) {
  const QSize size(e.width, e.height);
  // Thumbs move, so they do not take a patch of the background.
  if (e.look == Look::Thumb) return DrawThumb(size, s);
  // Fixed elements are drawn over the background they cover, so their soft
  // edges blend into the window exactly.
  QImage img = background.copy(QRect(QPoint(e.left, e.top), size)).convertToFormat(QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  switch (e.look) {
    case Look::MenuKnob: DrawMenuKnob(p, s); break;
    case Look::Minimise:
    case Look::Restore:
    case Look::Close: DrawWindowKey(p, e.look, s); break;
    case Look::Mute: DrawMute(p, s); break;
    case Look::Groove: DrawGroove(p, size, s); break;
    case Look::ToggleFunction:
    case Look::ToggleVideo:
    case Look::TogglePlaylist: DrawToggle(p, e.look, s); break;
    default: DrawTransport(p, e.look, s); break;
  }
  return img;
}

// No picture may hold the section separator. A hit can only fall in pixel
// data; moving one colour byte by one is invisible.
std::string WithoutSeparator(std::string bmp) {
  // The search resumes at the changed byte, so a fresh match starting there is still caught. Each
  // match loses the low bit of its first byte, which changes one colour value by one.
  for (std::size_t hit = bmp.find(kSkinSeparator); hit != std::string::npos; hit = bmp.find(kSkinSeparator, hit)) {
    bmp[hit] = static_cast<char>(bmp[hit] ^ 1);
  }
  return bmp;
}

}  // namespace

BlueMetalSkin DrawBlueMetalSkin() {
  // Drawn once, here; the header and every fixed element's pictures use this same image.
  const QImage background = DrawBackground();

  BlueMetalSkin skin;
  SkinHeader& h = skin.header;
  h.magic = std::string(kSkinMagic);
  h.formatNumber = 1;
  h.formatSubNumber = 1;
  h.writer = "Lumelo make_builtin_skin";
  h.name = "蓝色金属";
  h.transparentColour = kCutColour;
  h.reserved = 1000;
  h.windowWidth = kWidth;
  h.windowHeight = kHeight;
  h.hasGrip = false;
  h.gripTag = 0;
  h.hasMenuColours = false;
  h.reservedFlag = true;
  h.background = WithoutSeparator(EncodeBmp24(background));

  for (const ElementSpec& spec : kElements) {
    SkinElement e;
    e.tag = spec.tag;
    e.name = spec.name;
    e.kind = spec.kind;
    e.left = spec.left;
    e.top = spec.top;
    e.width = spec.width;
    e.height = spec.height;
    e.anchorLeft = true;
    e.anchorTop = true;
    e.anchorRight = false;
    e.anchorBottom = false;
    e.trackTag = spec.trackTag;
    e.displayTag = 0;
    e.minimum = 0;
    e.maximum = 100;
    e.current = 61;
    e.placementCode = 2;
    // The pictures are pushed in normal, over, pressed order, each numbered kSkinImageNormal plus
    // its State value.
    for (State s : {kNormal, kOver, kPressed}) {
      e.images.push_back({kSkinImageNormal + static_cast<int>(s), WithoutSeparator(EncodeBmp24(DrawElement(spec, background, s)))});
    }
    skin.elements.push_back(std::move(e));
  }
  return skin;
}

}  // namespace lumelo
