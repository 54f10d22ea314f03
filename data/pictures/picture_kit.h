// The drawing vocabulary of the built-in pictures: the blue-metal palette of
// the built-in skin and the few shapes every picture is made of (brushed
// metal, a recess, a dark display well, a metal key, an embossed glyph).
// Everything here is deterministic, so a picture is the same on every build.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>

namespace lumelo::pictures {

// ---- palette ----
inline const QColor kMetalTop(0x9c, 0xbb, 0xdf);
inline const QColor kMetalMiddle(0x6a, 0x93, 0xc4);
inline const QColor kMetalBottom(0x3e, 0x68, 0x9a);
inline const QColor kRim(0x13, 0x25, 0x3e);          // outermost edge of a window or a badge
inline const QColor kShadow(0x0c, 0x1c, 0x30);       // the dark side of a recess
inline const QColor kLight(0xf2, 0xf8, 0xff);        // the lit side of a recess
inline const QColor kGlyph(0x19, 0x30, 0x4e);        // a symbol on metal or on a raised key
inline const QColor kGlyphOver(0x06, 0x5c, 0xb8);    // the same under the mouse
inline const QColor kWellTop(0x08, 0x14, 0x24);      // inside a display window
inline const QColor kWellBottom(0x12, 0x2c, 0x49);
inline const QColor kDisplayText(0x8c, 0xd8, 0xff);  // lettering inside a display window
inline const QColor kLamp(0x3c, 0xc8, 0xff);         // a lit indicator
inline const QColor kLampHot(0x8c, 0xf2, 0xff);

// The four looks of a button; their order is the order of an image button's pictures.
enum class State { kNormal, kOver, kPressed, kDisabled };

QColor Mix(const QColor& a, const QColor& b, double t);
QColor WithAlpha(QColor c, int alpha);

// A small fixed-seed generator for the brushing.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  double next();  // in [-1, 1)

 private:
  std::uint32_t state_;
};

// Blue metal brushed along x over `area`, lighter at the top; `t0` and `t1`
// say which part of the skin's top-to-bottom shading the area shows, so a
// strip that is only the bottom of a panel keeps the panel's colours.
void BrushMetal(QImage& image, const QRect& area, std::uint32_t seed, double t0 = 0, double t1 = 1);

QPainterPath Rounded(const QRectF& r, double radius);

// A shape pressed into the metal: shadow above-left, light below-right.
void Recess(QPainter& p, const QPainterPath& shape, const QColor& fillTop, const QColor& fillBottom);
// A dark display window with faint scan lines and a gloss at its top.
void DisplayWell(QPainter& p, const QPainterPath& shape);
// A groove cut across the metal.
void EngravedLine(QPainter& p, QPointF a, QPointF b);
// A rectangular window edge: dark outline, lit bevel above-left, shade below-right.
void WindowRim(QPainter& p, const QRectF& r);

// A raised metal key filling `r`, in the look of `state`; a disabled key is
// flat and grey-blue. Returns the colour its symbol takes.
QColor Key(QPainter& p, const QRectF& r, double radius, State state);
// A round key of the same kind.
QColor RoundKey(QPainter& p, const QRectF& r, State state);

// Fills `shape` in `colour` with a light emboss one pixel below it, as the
// skin draws symbols on metal. `emboss` is that light's alpha (0: none).
void EmbossedFill(QPainter& p, const QPainterPath& shape, const QColor& colour, int emboss = 120);
// Strokes `path` the same way.
QPainterPath Stroked(const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::RoundCap,
                     Qt::PenJoinStyle join = Qt::RoundJoin);

// An image of `size`, fully transparent, ready to paint on.
QImage Transparent(QSize size);

}  // namespace lumelo::pictures
