/*
 * Implements the drawing surface over one QPainter. Each call first checks ready(), which also
 * reports a painter lent out by getDC as busy. Shapes are built as QPainterPaths and pass through
 * stroke or fill, which leave the painter's pen and brush as they were. Clipping is read and
 * written in device pixels through deviceClip and setDeviceClip, and world-unit arguments are
 * mapped through the current world transform. Transform changes go through changeTransform, which
 * refuses any result that cannot be inverted, because the clip queries invert it.
 */
#include "skin/graphics_object.h"

#include "skin/brush_object.h"
#include "skin/drawing_geometry.h"
#include "skin/font_object.h"
#include "skin/image_object.h"
#include "skin/qt_text.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <cmath>

namespace lumelo {
namespace {

bool Finite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Checks only the first n points, the count after ResolveCount.
bool FinitePoints(std::span<const PointF> points, int n) {
  for (int i = 0; i < n; ++i)
    if (!Finite({points[i].x, points[i].y})) return false;
  return true;
}

QRectF Rect(float x, float y, float w, float h) { return QRectF(x, y, w, h); }

float DeviceDpi(const QPaintDevice* device, bool horizontal) {
  // A QImage keeps its resolution in dots per metre, and 0.0254 m make an inch, so 3780 dots per
  // metre give about 96 dpi.
  if (device->devType() == QInternal::Image) {
    const auto* image = static_cast<const QImage*>(device);
    return static_cast<float>((horizontal ? image->dotsPerMeterX() : image->dotsPerMeterY()) * 0.0254);
  }
  // Other devices report their logical DPI.
  return static_cast<float>(horizontal ? device->logicalDpiX() : device->logicalDpiY());
}

}  // namespace

// ---- lifetime -------------------------------------------------------------------

Status GraphicsObject::deleteGraphics() {
  if (!painter_) return InvalidParameter;
  attach(nullptr);
  return Ok;
}

void GraphicsObject::attach(std::unique_ptr<QPainter> painter) {
  // Ending the old painter first releases its device before the new painter takes over.
  painter_.reset();  // ends the old painter
  painter_ = std::move(painter);
  // The stored modes return to their defaults to match the hints that applyDefaults sets.
  smoothingMode_ = SmoothingModeDefault;
  textRenderingHint_ = TextRenderingHintSystemDefault;
  dcLent_ = false;
  // An inactive painter gets no render hints.
  if (painter_ && painter_->isActive()) applyDefaults();
}

void GraphicsObject::applyDefaults() {
  // A new surface draws shapes without antialiasing, text antialiased and
  // scaled pictures with bilinear filtering.
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

Status GraphicsObject::fromImage(ImageObject& image) {
  QImage* target = image.handle();
  if (!target) {
    attach(nullptr);
    return InvalidParameter;
  }
  if (target->paintingActive()) {
    attach(nullptr);
    return ObjectBusy;
  }
  // Depth 1 covers the monochrome formats, which are refused like the indexed ones.
  if (target->colorCount() > 0 || target->depth() == 1) {
    attach(nullptr);
    return InvalidParameter;
  }
  auto painter = std::make_unique<QPainter>();
  // begin can still fail, for example on a null image.
  if (!painter->begin(target)) {
    attach(nullptr);
    return GenericError;
  }
  attach(std::move(painter));
  return Ok;
}

Status GraphicsObject::fromWindow(QWidget* window) {
  if (!window) {
    attach(nullptr);
    return InvalidParameter;
  }
  // Qt lets a widget be painted only from its paint event.
  if (!window->testAttribute(Qt::WA_WState_InPaintEvent)) {
    attach(nullptr);
    // The same status is used when begin fails on the widget.
    return Win32Error;
  }
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(window)) {
    attach(nullptr);
    return Win32Error;
  }
  attach(std::move(painter));
  return Ok;
}

Status GraphicsObject::ready() const {
  // Order matters: a missing painter comes before a lent one, and a lent one before an inactive
  // one.
  if (!painter_) return InvalidParameter;
  if (dcLent_) return ObjectBusy;
  if (!painter_->isActive()) return WrongState;
  return Ok;
}

// ---- strokes and fills ------------------------------------------------------------

Status GraphicsObject::stroke(const QPen* pen, const QPainterPath& path) {
  if (Status s = ready()) return s;
  if (!pen) return InvalidParameter;
  // save and restore keep the pen and NoBrush from leaking into later calls or into a lent
  // painter.
  painter_->save();
  painter_->setPen(*pen);
  // With NoBrush, closed paths are outlined only, never filled.
  painter_->setBrush(Qt::NoBrush);
  painter_->drawPath(path);
  painter_->restore();
  return Ok;
}

Status GraphicsObject::fill(const BrushObject& brush, const QPainterPath& path) {
  if (Status s = ready()) return s;
  if (!brush.handle()) return InvalidParameter;
  brush.fillPath(*painter_, path);
  return Ok;
}

Status GraphicsObject::drawCurve(const QPen* pen, std::span<const PointF> points, int count, int offset, int segments,
                                 float tension) {
  int n = 0;
  if (!ResolveCount(count, points.size(), n) || !FinitePoints(points, n) || !Finite({tension})) return InvalidParameter;
  // Resolved after the count, so kAll covers every segment between the n points.
  if (segments == kAll) segments = n - 1;
  // With 5 points, offset 1 and 3 segments pass (1 + 3 ≤ 4), but 4 segments are refused.
  if (n < 2 || offset < 0 || segments < 1 || offset + segments > n - 1) return InvalidParameter;
  const auto qpoints = ToQPoints(points.first(n));
  return stroke(pen, CardinalSplinePath(qpoints, offset, segments, tension));
}

Status GraphicsObject::drawLines(const QPen* pen, std::span<const PointF> points, int count) {
  int n = 0;
  if (!ResolveCount(count, points.size(), n) || n < 2 || !FinitePoints(points, n)) return InvalidParameter;
  const auto qpoints = ToQPoints(points.first(n));
  // The path starts at the first point, and each further point adds one straight segment.
  QPainterPath path(qpoints[0]);
  for (int i = 1; i < n; ++i) path.lineTo(qpoints[i]);
  return stroke(pen, path);
}

Status GraphicsObject::drawLine(const QPen* pen, float x1, float y1, float x2, float y2) {
  const PointF points[] = {{x1, y1}, {x2, y2}};
  // With the default kAll count, both points are used.
  return drawLines(pen, points);
}

Status GraphicsObject::drawClosedCurve(const QPen* pen, std::span<const PointF> points, int count, float tension) {
  int n = 0;
  if (!ResolveCount(count, points.size(), n) || n < 2 || !FinitePoints(points, n) || !Finite({tension}))
    return InvalidParameter;
  const auto qpoints = ToQPoints(points.first(n));
  return stroke(pen, ClosedCardinalSplinePath(qpoints, tension));
}

Status GraphicsObject::drawArc(const QPen* pen, float x, float y, float w, float h, float start, float sweep) {
  if (!Finite({x, y, w, h, start, sweep})) return InvalidParameter;
  return stroke(pen, ArcPath(Rect(x, y, w, h), start, sweep));
}

Status GraphicsObject::drawBezier(const QPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                  float y4) {
  const PointF points[] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  return drawBeziers(pen, points);
}

Status GraphicsObject::drawBeziers(const QPen* pen, std::span<const PointF> points, int count) {
  int n = 0;
  // Each curve after the first point takes three more points: 4 points make one curve and 7 make
  // two.
  if (!ResolveCount(count, points.size(), n) || n < 4 || (n - 1) % 3 != 0 || !FinitePoints(points, n))
    return InvalidParameter;
  const auto q = ToQPoints(points.first(n));
  QPainterPath path(q[0]);
  // For i = 1 the loop uses points 1 to 3 as control, control and end; for i = 4 it uses points 4
  // to 6.
  for (int i = 1; i + 2 < n; i += 3) path.cubicTo(q[i], q[i + 1], q[i + 2]);
  return stroke(pen, path);
}

Status GraphicsObject::drawRectangle(const QPen* pen, float x, float y, float w, float h) {
  const RectF rect[] = {{x, y, w, h}};
  return drawRectangles(pen, rect);
}

Status GraphicsObject::drawRectangles(const QPen* pen, std::span<const RectF> rects, int count) {
  int n = 0;
  // Every rectangle is checked before anything is drawn, so one non-finite rectangle draws none of
  // them.
  if (!ResolveCount(count, rects.size(), n)) return InvalidParameter;
  QPainterPath path;
  for (int i = 0; i < n; ++i) {
    const RectF& r = rects[i];
    if (!Finite({r.x, r.y, r.width, r.height})) return InvalidParameter;
    // A rectangle with zero or negative width or height adds no outline.
    if (r.width > 0 && r.height > 0) path.addRect(Rect(r.x, r.y, r.width, r.height));
  }
  return stroke(pen, path);
}

Status GraphicsObject::drawEllipse(const QPen* pen, float x, float y, float w, float h) {
  if (!Finite({x, y, w, h})) return InvalidParameter;
  QPainterPath path;
  path.addEllipse(Rect(x, y, w, h));
  return stroke(pen, path);
}

Status GraphicsObject::drawPie(const QPen* pen, float x, float y, float w, float h, float start, float sweep) {
  if (!Finite({x, y, w, h, start, sweep})) return InvalidParameter;
  return stroke(pen, PiePath(Rect(x, y, w, h), start, sweep));
}

Status GraphicsObject::drawPolygon(const QPen* pen, std::span<const PointF> points, int count) {
  int n = 0;
  if (!ResolveCount(count, points.size(), n) || n < 2 || !FinitePoints(points, n)) return InvalidParameter;
  const auto q = ToQPoints(points.first(n));
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(q.begin(), q.end())));
  // Closing the subpath makes the outline run back to the first point.
  path.closeSubpath();
  return stroke(pen, path);
}

Status GraphicsObject::fillRectangle(const BrushObject& brush, float x, float y, float w, float h) {
  const RectF rect[] = {{x, y, w, h}};
  return fillRectangles(brush, rect);
}

Status GraphicsObject::fillRectangles(const BrushObject& brush, std::span<const RectF> rects, int count) {
  int n = 0;
  if (!ResolveCount(count, rects.size(), n)) return InvalidParameter;
  QPainterPath path;
  for (int i = 0; i < n; ++i) {
    const RectF& r = rects[i];
    if (!Finite({r.x, r.y, r.width, r.height})) return InvalidParameter;
    // A rectangle with no area fills nothing.
    if (r.width > 0 && r.height > 0) path.addRect(Rect(r.x, r.y, r.width, r.height));
  }
  return fill(brush, path);
}

Status GraphicsObject::fillPolygon(const BrushObject& brush, std::span<const PointF> points, int count, int fillMode) {
  int n = 0;
  if (!ResolveCount(count, points.size(), n) || n < 2 || !FinitePoints(points, n) ||
      (fillMode != FillModeAlternate && fillMode != FillModeWinding))
    return InvalidParameter;
  const auto q = ToQPoints(points.first(n));
  QPainterPath path;
  // Alternate maps to Qt's odd-even rule and Winding to Qt's non-zero rule.
  path.setFillRule(fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
  path.addPolygon(QPolygonF(QList<QPointF>(q.begin(), q.end())));
  path.closeSubpath();
  return fill(brush, path);
}

Status GraphicsObject::fillEllipse(const BrushObject& brush, float x, float y, float w, float h) {
  if (!Finite({x, y, w, h})) return InvalidParameter;
  QPainterPath path;
  path.addEllipse(Rect(x, y, w, h));
  return fill(brush, path);
}

Status GraphicsObject::fillPie(const BrushObject& brush, float x, float y, float w, float h, float start,
                               float sweep) {
  if (!Finite({x, y, w, h, start, sweep})) return InvalidParameter;
  return fill(brush, PiePath(Rect(x, y, w, h), start, sweep));
}

Status GraphicsObject::fillClosedCurve(const BrushObject& brush, std::span<const PointF> points, int count,
                                       float tension, int fillMode) {
  int n = 0;
  if (!ResolveCount(count, points.size(), n) || n < 2 || !FinitePoints(points, n) || !Finite({tension}) ||
      (fillMode != FillModeAlternate && fillMode != FillModeWinding))
    return InvalidParameter;
  const auto q = ToQPoints(points.first(n));
  QPainterPath path = ClosedCardinalSplinePath(q, tension);
  // The fill rule is set after the spline path is built, so it overrides whatever rule that path
  // came with.
  path.setFillRule(fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
  return fill(brush, path);
}

Status GraphicsObject::drawPath(const QPen* pen, const QPainterPath* path) {
  if (!path) return InvalidParameter;
  return stroke(pen, *path);
}

Status GraphicsObject::fillPath(const BrushObject& brush, const QPainterPath* path) {
  if (!path) return InvalidParameter;
  return fill(brush, *path);
}

Status GraphicsObject::fillRegion(const BrushObject& brush, const QPainterPath* region) {
  if (!region) return InvalidParameter;
  return fill(brush, *region);
}

Status GraphicsObject::clear(Argb color) {
  if (Status s = ready()) return s;
  const QPaintDevice* device = painter_->device();
  painter_->save();
  // Resetting the transform makes the rectangle cover the device's pixels whatever the world
  // transform is.
  painter_->resetTransform();  // the clip stays, in device pixels
  // Source mode writes the colour, alpha included, instead of blending, so a transparent colour
  // erases.
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  // The value is read as a QRgb, with alpha in the top byte.
  painter_->fillRect(QRectF(0, 0, device->width(), device->height()), QColor::fromRgba(color));
  painter_->restore();
  return Ok;
}

// ---- quality settings and text ---------------------------------------------------

Status GraphicsObject::setSmoothingMode(int mode) {
  if (Status s = ready()) return s;
  if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8) return InvalidParameter;
  // Stored because the painter's antialiasing hint is a single flag and cannot tell which of the
  // six modes was set.
  smoothingMode_ = mode;
  painter_->setRenderHint(QPainter::Antialiasing, mode == SmoothingModeHighQuality ||
                                                      mode == SmoothingModeAntiAlias ||
                                                      mode == SmoothingModeAntiAlias8x8);
  return Ok;
}

Status GraphicsObject::getSmoothingMode(int& mode) const {
  if (Status s = ready()) return s;
  mode = smoothingMode_;
  return Ok;
}

Status GraphicsObject::setTextRenderingHint(int hint) {
  if (Status s = ready()) return s;
  if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit) return InvalidParameter;
  textRenderingHint_ = hint;
  painter_->setRenderHint(QPainter::TextAntialiasing, hint != TextRenderingHintSingleBitPerPixelGridFit &&
                                                          hint != TextRenderingHintSingleBitPerPixel);
  return Ok;
}

Status GraphicsObject::getTextRenderingHint(int& hint) const {
  if (Status s = ready()) return s;
  hint = textRenderingHint_;
  return Ok;
}

Status GraphicsObject::drawString(std::string_view text, float x, float y, const FontObject& font,
                                  const BrushObject& brush) {
  if (Status s = ready()) return s;
  if (!qGuiApp) return GdiplusNotInitialized;
  if (!font.handle() || !brush.handle() || !Finite({x, y})) return InvalidParameter;
  QString string = QStringFromGbk(text);
  if (string.isEmpty()) return Ok;  // length 0: nothing to draw
  // Turns Windows line ends into single newlines, so each pair makes one line break.
  string.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

  // A copy, so the hint-driven changes below never touch the caller's FontObject.
  QFont qfont = *font.handle();
  const bool aliased = textRenderingHint_ == TextRenderingHintSingleBitPerPixelGridFit ||
                       textRenderingHint_ == TextRenderingHintSingleBitPerPixel;
  // Antialiasing is turned off in the font itself, in addition to the painter's TextAntialiasing
  // hint.
  if (aliased) qfont.setStyleStrategy(QFont::NoAntialias);
  switch (textRenderingHint_) {
    case TextRenderingHintSingleBitPerPixelGridFit:
    case TextRenderingHintAntiAliasGridFit:
    // Grid-fit hints ask for full hinting, the others for none; the system default leaves the
    // font's own preference.
    case TextRenderingHintClearTypeGridFit: qfont.setHintingPreference(QFont::PreferFullHinting); break;
    case TextRenderingHintSingleBitPerPixel:
    case TextRenderingHintAntiAlias: qfont.setHintingPreference(QFont::PreferNoHinting); break;
    default: break;
  }
  painter_->save();
  painter_->setFont(qfont);
  // Qt draws text with the pen, so the brush becomes a pen; width 0 is a cosmetic pen.
  painter_->setPen(QPen(brush.brushFor(*painter_), 0));
  // A layout box of no size: the text starts at its corner and is not cut.
  painter_->drawText(QRectF(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, string);
  painter_->restore();
  return Ok;
}

Status GraphicsObject::getDC(QPainter*& dc) {
  if (Status s = ready()) return s;
  dc = painter_.get();
  // From here until releaseDC, every call that checks ready() answers ObjectBusy.
  dcLent_ = true;
  return Ok;
}

Status GraphicsObject::releaseDC(QPainter* dc) {
  // Only the painter handed out by getDC ends the loan.
  if (!painter_ || !dcLent_ || dc != painter_.get()) return InvalidParameter;
  dcLent_ = false;
  return Ok;
}

// ---- pictures ---------------------------------------------------------------------

Status GraphicsObject::drawImage(const ImageObject& image, float x, float y) {
  if (Status s = ready()) return s;
  if (!image.handle() || !Finite({x, y})) return InvalidParameter;
  // The image is drawn at its own size in pixels, scaled only by the world transform.
  painter_->drawImage(QPointF(x, y), *image.handle());
  return Ok;
}

Status GraphicsObject::drawImageRect(const ImageObject& image, float x, float y, float w, float h) {
  if (Status s = ready()) return s;
  if (!image.handle() || !Finite({x, y, w, h})) return InvalidParameter;
  // A zero width or height draws nothing and still reports Ok.
  if (w == 0 || h == 0) return Ok;
  if (w > 0 && h > 0) {
    painter_->drawImage(QRectF(x, y, w, h), *image.handle());
    return Ok;
  }
  // Negative sizes mirror the picture about the rectangle's corner.
  return drawImagePoints(image, x, y, x + w, y, x, y + h);
}

Status GraphicsObject::drawImagePoints(const ImageObject& image, float x1, float y1, float x2, float y2, float x3,
                                       float y3) {
  if (Status s = ready()) return s;
  const QImage* picture = image.handle();
  if (!picture || !Finite({x1, y1, x2, y2, x3, y3})) return InvalidParameter;
  const double iw = picture->width(), ih = picture->height();
  // Image pixel (u, v) maps to (x1, y1) + u/iw·(x2−x1, y2−y1) + v/ih·(x3−x1, y3−y1), so (iw, 0)
  // lands on the second corner and (0, ih) on the third. A 100×50 image with corners (0,0),
  // (200,0) and (0,100) is drawn at twice its size.
  const QTransform onto((x2 - x1) / iw, (y2 - y1) / iw, (x3 - x1) / ih, (y3 - y1) / ih, x1, y1);
  painter_->save();
  // Combined with the current world transform, so the corners are in world units.
  painter_->setWorldTransform(onto, true);
  painter_->drawImage(QPointF(0, 0), *picture);
  painter_->restore();
  return Ok;
}

Status GraphicsObject::drawImagePointRect(const ImageObject& image, float x, float y, float srcX, float srcY,
                                          float srcW, float srcH, int srcUnit) {
  if (Status s = ready()) return s;
  if (!image.handle() || !Finite({x, y, srcX, srcY, srcW, srcH})) return InvalidParameter;
  // Other source units answer NotImplemented before anything is drawn.
  if (srcUnit != UnitPixel && srcUnit != UnitWorld) return NotImplemented;
  // A source rectangle with no area draws nothing and reports Ok.
  if (srcW <= 0 || srcH <= 0) return Ok;
  painter_->drawImage(QPointF(x, y), *image.handle(), QRectF(srcX, srcY, srcW, srcH));
  return Ok;
}

// ---- clipping --------------------------------------------------------------------

QPainterPath GraphicsObject::deviceClip() const {
  // Without clipping, the clip is the infinite region.
  if (!painter_->hasClipping()) return InfiniteRegionPath();
  // Qt holds the clip path in logical coordinates; mapping it through the world transform gives
  // device pixels.
  return painter_->worldTransform().map(painter_->clipPath());
}

void GraphicsObject::setDeviceClip(const QPainterPath& clip) {
  const QTransform world = painter_->worldTransform();
  // With an identity transform, Qt takes the path as device pixels; the world transform is put
  // back afterwards.
  painter_->setWorldTransform(QTransform());
  // An infinite result turns clipping off instead of storing a huge path.
  if (IsInfiniteRegion(clip)) painter_->setClipping(false);
  else painter_->setClipPath(clip, Qt::ReplaceClip);
  painter_->setWorldTransform(world);
}

Status GraphicsObject::combineClip(const QPainterPath& deviceShape, int combineMode) {
  if (Status s = ready()) return s;
  QPainterPath combined;
  // Fails when CombinePaths refuses the combine mode; the current clip is then left unchanged.
  if (!CombinePaths(deviceClip(), deviceShape, combineMode, combined)) return InvalidParameter;
  setDeviceClip(combined);
  return Ok;
}

Status GraphicsObject::setClipGraphics(const GraphicsObject& other, int combineMode) {
  // The other surface's clip is already in device pixels and is combined unchanged; combineClip
  // then checks this surface.
  if (Status s = other.ready()) return s;
  return combineClip(other.deviceClip(), combineMode);
}

Status GraphicsObject::setClipRect(float x, float y, float w, float h, int combineMode) {
  if (Status s = ready()) return s;
  if (!Finite({x, y, w, h})) return InvalidParameter;
  QPainterPath path;
  // Normalizing flips negative sizes: (10, 10, -5, 5) becomes (5, 10, 5, 5).
  path.addRect(Rect(x, y, w, h).normalized());
  // The rectangle is mapped through the world transform into device pixels before it is combined.
  return combineClip(painter_->worldTransform().map(path), combineMode);
}

Status GraphicsObject::setClipPath(const QPainterPath* path, int combineMode) {
  if (Status s = ready()) return s;
  if (!path) return InvalidParameter;
  return combineClip(painter_->worldTransform().map(*path), combineMode);
}

Status GraphicsObject::setClipRegion(const QPainterPath* region, int combineMode) {
  return setClipPath(region, combineMode);
}

Status GraphicsObject::setClipHrgn(const QRegion* region, int combineMode) {
  if (Status s = ready()) return s;
  if (!region) return InvalidParameter;
  QPainterPath path;
  // A QRegion is already in device pixels, so no world transform is applied.
  path.addRegion(*region);
  return combineClip(path, combineMode);
}

Status GraphicsObject::resetClip() {
  if (Status s = ready()) return s;
  painter_->setClipping(false);
  return Ok;
}

Status GraphicsObject::translateClip(float dx, float dy) {
  if (Status s = ready()) return s;
  if (!Finite({dx, dy})) return InvalidParameter;
  if (!painter_->hasClipping()) return Ok;  // the infinite region stays where it is
  const QTransform world = painter_->worldTransform();
  // The shift is applied in world units: under a 2× scale, dx = 5 moves the clip 10 device pixels.
  const QPainterPath worldClip = world.inverted().map(deviceClip()).translated(dx, dy);
  setDeviceClip(world.map(worldClip));
  return Ok;
}

Status GraphicsObject::getClip(QPainterPath* region) const {
  if (Status s = ready()) return s;
  if (!region) return InvalidParameter;
  *region = painter_->hasClipping() ? painter_->worldTransform().inverted().map(deviceClip()) : InfiniteRegionPath();
  return Ok;
}

namespace {

RectF ToRectF(const QRectF& r) {
  return {static_cast<float>(r.x()), static_cast<float>(r.y()), static_cast<float>(r.width()),
          static_cast<float>(r.height())};
}

}  // namespace

Status GraphicsObject::clipBounds(RectF& bounds) const {
  QPainterPath clip;
  if (Status s = getClip(&clip)) return s;
  // With no clip, this gives the bounds of the infinite region.
  bounds = ToRectF(clip.boundingRect());
  return Ok;
}

Status GraphicsObject::isClipEmpty(bool& empty) const {
  if (Status s = ready()) return s;
  // A surface without clipping is never empty.
  empty = painter_->hasClipping() && deviceClip().boundingRect().isEmpty();
  return Ok;
}

Status GraphicsObject::visibleClipBounds(RectF& bounds) const {
  if (Status s = ready()) return s;
  const QPaintDevice* device = painter_->device();
  QPainterPath visible;
  // The visible area is the device rectangle cut by the clip, then mapped back to world units.
  visible.addRect(0, 0, device->width(), device->height());
  visible = visible.intersected(deviceClip());
  bounds = ToRectF(painter_->worldTransform().inverted().map(visible).boundingRect());
  return Ok;
}

Status GraphicsObject::isVisibleClipEmpty(bool& empty) const {
  RectF bounds;
  if (Status s = visibleClipBounds(bounds)) return s;
  // A zero or negative width or height counts as empty.
  empty = !(bounds.width > 0 && bounds.height > 0);
  return Ok;
}

Status GraphicsObject::isVisiblePoint(float x, float y, bool& visible) const {
  if (Status s = ready()) return s;
  if (!Finite({x, y})) return InvalidParameter;
  const QPaintDevice* device = painter_->device();
  const QPointF p = painter_->worldTransform().map(QPointF(x, y));
  // The point is tested in device pixels, against both the device rectangle and the clip.
  visible = QRectF(0, 0, device->width(), device->height()).contains(p) && deviceClip().contains(p);
  return Ok;
}

Status GraphicsObject::isVisibleRect(float x, float y, float w, float h, bool& visible) const {
  if (Status s = ready()) return s;
  if (!Finite({x, y, w, h})) return InvalidParameter;
  const QPaintDevice* device = painter_->device();
  QPainterPath visibleArea;
  visibleArea.addRect(0, 0, device->width(), device->height());
  visibleArea = visibleArea.intersected(deviceClip());
  QPainterPath rect;
  // Normalized so a negative width or height still tests the same area.
  rect.addRect(Rect(x, y, w, h).normalized());
  visible = visibleArea.intersects(painter_->worldTransform().map(rect));
  return Ok;
}

// ---- world transform --------------------------------------------------------------

Status GraphicsObject::setWorldTransform(const QTransform* matrix) {
  if (Status s = ready()) return s;
  // A singular matrix is refused, because the clip queries invert the world transform.
  if (!matrix || !matrix->isInvertible()) return InvalidParameter;
  painter_->setWorldTransform(*matrix);
  return Ok;
}

Status GraphicsObject::getWorldTransform(QTransform* matrix) const {
  if (Status s = ready()) return s;
  if (!matrix) return InvalidParameter;
  *matrix = painter_->worldTransform();
  return Ok;
}

Status GraphicsObject::resetWorldTransform() {
  if (Status s = ready()) return s;
  painter_->resetTransform();
  return Ok;
}

Status GraphicsObject::changeTransform(const QTransform& step, int order) {
  if (Status s = ready()) return s;
  if (order != MatrixOrderPrepend && order != MatrixOrderAppend) return InvalidParameter;
  const QTransform current = painter_->worldTransform();
  // In Qt, a * b applies a first. Prepending a translate of 10 under a 2× scale moves points 20
  // device pixels; appending it moves them 10.
  const QTransform next = order == MatrixOrderPrepend ? step * current : current * step;
  // The transform is left unchanged when the product is singular, for example after a scale by 0.
  if (!next.isInvertible()) return InvalidParameter;
  painter_->setWorldTransform(next);
  return Ok;
}

Status GraphicsObject::translateWorldTransform(float dx, float dy, int order) {
  if (!Finite({dx, dy})) return InvalidParameter;
  return changeTransform(QTransform::fromTranslate(dx, dy), order);
}

Status GraphicsObject::scaleWorldTransform(float sx, float sy, int order) {
  if (!Finite({sx, sy})) return InvalidParameter;
  return changeTransform(QTransform::fromScale(sx, sy), order);
}

Status GraphicsObject::rotateWorldTransform(float angle, int order) {
  if (!Finite({angle})) return InvalidParameter;
  // Qt rotates in degrees with y pointing down, so a positive angle turns clockwise on screen.
  return changeTransform(QTransform().rotate(angle), order);
}

Status GraphicsObject::multiplyWorldTransform(const QTransform* matrix, int order) {
  if (!matrix) return InvalidParameter;
  return changeTransform(*matrix, order);
}

Status GraphicsObject::dpiX(float& dpi) const {
  if (Status s = ready()) return s;
  dpi = DeviceDpi(painter_->device(), true);
  return Ok;
}

Status GraphicsObject::dpiY(float& dpi) const {
  if (Status s = ready()) return s;
  dpi = DeviceDpi(painter_->device(), false);
  return Ok;
}

}  // namespace lumelo
