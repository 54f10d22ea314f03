// A fill: the drawing layer's brush object (solid, hatch, texture, linear
// gradient, path gradient).
//
// Owns one QBrush (Qt::NoBrush means "no brush") and the values the classic
// interface reports for it (colours, blends, wrap mode, transforms), kept
// beside the QBrush and rebuilt into it on every change. Calls of one kind
// of brush on another kind answer InvalidParameter. Colours are ARGB, angles
// degrees clockwise, transforms change in a MatrixOrder (default prepend).
// Attaching releases the held brush first; a failed create leaves the object
// empty. UI thread only.
#pragma once

#include "skin/brush_definition.h"
#include "skin/drawing_types.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <span>
#include <vector>

namespace lumelo {

class ImageObject;

class BrushObject {
 public:
  static constexpr int kAll = -1;

  BrushObject() = default;
  ~BrushObject() = default;
  BrushObject(const BrushObject&) = delete;
  BrushObject& operator=(const BrushObject&) = delete;

  Status deleteBrush();
  Status solidFill(Argb color);
  // The held brush, or null when there is none.
  const QBrush* handle() const { return brush_.style() == Qt::NoBrush ? nullptr : &brush_; }
  // Releases the held brush, then holds `brush` (Qt::NoBrush leaves it empty).
  void attach(QBrush brush);
  // `target` receives a copy of this brush.
  Status cloneBrush(BrushObject& target) const;
  Status brushType(int& type) const;
  Status setSolidColor(Argb color);
  Status getSolidColor(Argb& color) const;

  // An 8 x 8 pattern (style 0..52), aligned to device pixels.
  Status hatchBrush(int style, Argb foreColor, Argb backColor);
  Status hatchStyle(int& style) const;
  Status hatchForegroundColor(Argb& color) const;
  Status hatchBackgroundColor(Argb& color) const;

  // Linear gradients: colour 1 at the start, colour 2 at the end. Wrap modes
  // 0..3 (clamp is not allowed for them).
  Status lineBrush(const PointF& point1, const PointF& point2, Argb color1, Argb color2, int wrapMode = WrapModeTile);
  // LinearGradientMode 0..3 across the rectangle.
  Status lineBrushFromRect(const RectF& rect, Argb color1, Argb color2, int mode, int wrapMode = WrapModeTile);
  // At `angle` degrees; a scalable angle is taken in the rectangle's own
  // proportions, so it stretches with the rectangle.
  Status lineBrushFromRectWithAngle(const RectF& rect, Argb color1, Argb color2, float angle, bool angleScalable,
                                    int wrapMode = WrapModeTile);
  Status setLineColors(Argb color1, Argb color2);
  Status getLineColors(Argb& color1, Argb& color2) const;
  Status lineRect(RectF& rect) const;
  Status setLineGammaCorrection(bool useGamma);
  Status getLineGammaCorrection(bool& useGamma) const;
  // Blend: factors (0 = colour 1, 1 = colour 2) at positions from 0 to 1;
  // the first position is 0 and the last 1. A new brush has {0, 1} at {0, 1}.
  Status lineBlendCount(int& count) const;
  Status setLineBlend(std::span<const float> factors, std::span<const float> positions, int count = kAll);
  // `count` (when given) is the room the caller has: InsufficientBuffer if short.
  Status getLineBlend(std::vector<float>& factors, std::vector<float>& positions, int count = kAll) const;
  // Preset blend: colours at positions from 0 to 1; 0 while none is set.
  Status linePresetBlendCount(int& count) const;
  Status setLinePresetBlend(std::span<const Argb> colors, std::span<const float> positions, int count = kAll);
  Status getLinePresetBlend(std::vector<Argb>& colors, std::vector<float>& positions, int count = kAll) const;
  // A bell-shaped (normal curve) or triangular blend peaking at `focus` with
  // the factor `scale`; both 0..1.
  Status setLineSigmaBlend(float focus, float scale);
  Status setLineLinearBlend(float focus, float scale);
  Status setLineWrapMode(int wrapMode);
  Status getLineWrapMode(int& wrapMode) const;

  // Textures: the image's current frame, copied. Wrap modes 0..4.
  Status texture(const ImageObject& image, int wrapMode = WrapModeTile);
  Status textureFromPart(const ImageObject& image, int wrapMode, float x, float y, float width, float height);
  Status setTextureWrapMode(int wrapMode);
  Status getTextureWrapMode(int& wrapMode) const;
  // `image` receives a copy of the texture picture.
  Status textureImage(ImageObject& image) const;
  Status setTextureTransform(const QTransform* matrix);
  Status getTextureTransform(QTransform* matrix) const;
  Status resetTextureTransform();
  Status multiplyTextureTransform(const QTransform* matrix, int order = MatrixOrderPrepend);
  Status translateTextureTransform(float dx, float dy, int order = MatrixOrderPrepend);
  Status scaleTextureTransform(float sx, float sy, int order = MatrixOrderPrepend);
  Status rotateTextureTransform(float angle, int order = MatrixOrderPrepend);

  Status setLineTransform(const QTransform* matrix);
  Status getLineTransform(QTransform* matrix) const;
  Status resetLineTransform();
  Status multiplyLineTransform(const QTransform* matrix, int order = MatrixOrderPrepend);
  Status translateLineTransform(float dx, float dy, int order = MatrixOrderPrepend);
  Status scaleLineTransform(float sx, float sy, int order = MatrixOrderPrepend);
  Status rotateLineTransform(float angle, int order = MatrixOrderPrepend);

  // Path gradients: the centre colour (default black) fades to white at the
  // boundary; the centre defaults to the boundary's centroid; by default
  // (wrap mode 4, clamp) nothing is painted outside the boundary.
  Status pathGradient(std::span<const PointF> points, int count = kAll, int wrapMode = WrapModeClamp);
  Status pathGradientFromPath(const QPainterPath* path);
  Status setPathGradientCenterColor(Argb color);
  Status getPathGradientCenterColor(Argb& color) const;
  Status getPathGradientTransform(QTransform* matrix) const;
  Status setPathGradientTransform(const QTransform* matrix);
  Status resetPathGradientTransform();
  Status multiplyPathGradientTransform(const QTransform* matrix, int order = MatrixOrderPrepend);
  Status translatePathGradientTransform(float dx, float dy, int order = MatrixOrderPrepend);
  Status scalePathGradientTransform(float sx, float sy, int order = MatrixOrderPrepend);
  Status rotatePathGradientTransform(float angle, int order = MatrixOrderPrepend);
  Status setPathGradientPath(const QPainterPath* path);
  Status getPathGradientPath(QPainterPath* path) const;
  Status setPathGradientCenterPoint(const PointF& point);
  Status getPathGradientCenterPoint(PointF& point) const;
  Status pathGradientRect(RectF& rect) const;
  Status setPathGradientWrapMode(int wrapMode);
  Status getPathGradientWrapMode(int& wrapMode) const;

  // For GraphicsObject: fills `path` (world units) on an active painter,
  // keeping hatches on device pixels and clamped brushes inside their area.
  void fillPath(QPainter& painter, const QPainterPath& path) const;
  // The brush to stroke text with on that painter.
  QBrush brushFor(const QPainter& painter) const;

 private:
  Status require(int type) const;
  void rebuild();
  Status hold(const BrushDefinition& definition);
  Status transformOf(int type, QTransform* out) const;
  Status setTransformOf(int type, const QTransform& matrix);
  Status changeTransformOf(int type, const QTransform& step, int order);
  Status pathGradientFromPolygon(const QPolygonF& polygon, int wrapMode);

  QBrush brush_;
  BrushDefinition def_;
};

}  // namespace lumelo
