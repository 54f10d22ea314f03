// A drawing surface: the drawing layer's graphics object.
//
// Owns one QPainter, open on an image or, during that widget's paint event,
// on a widget. Every call returns a Status (0 = Ok): InvalidParameter for a
// missing handle or argument, ObjectBusy while the painter is lent out by
// getDC, WrongState once the image under it was released. Coordinates are
// world units (pixels before any transform); angles are degrees clockwise;
// clipping is kept in device pixels, as the classic interface does. Pens,
// paths (also used as regions) and matrices are handles the caller owns;
// brushes, fonts and images are layer objects. Attaching releases (ends)
// the held painter first; a failed create leaves the object empty.
// UI thread only; text needs the application object.
#pragma once

#include "skin/drawing_types.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QTransform>

#include <memory>
#include <span>
#include <string_view>

class QWidget;

namespace lumelo {

class BrushObject;
class FontObject;
class ImageObject;

class GraphicsObject {
 public:
  // Count argument meaning "the whole array".
  static constexpr int kAll = -1;

  GraphicsObject() = default;
  ~GraphicsObject() = default;
  GraphicsObject(const GraphicsObject&) = delete;
  GraphicsObject& operator=(const GraphicsObject&) = delete;

  // Ends and frees the painter; InvalidParameter when there is none.
  Status deleteGraphics();
  // Ends the held painter, then holds `painter` with default settings.
  void attach(std::unique_ptr<QPainter> painter);
  // A painter on the image (ObjectBusy when another one paints it,
  // InvalidParameter for an indexed image, which cannot be drawn on).
  Status fromImage(ImageObject& image);
  // A painter on the widget; Qt allows this only inside its paint event,
  // elsewhere the call fails with Win32Error.
  Status fromWindow(QWidget* window);
  QPainter* handle() const { return painter_.get(); }

  Status drawCurve(const QPen* pen, std::span<const PointF> points, int count = kAll, int offset = 0,
                   int segments = kAll, float tension = 0.5f);
  Status drawLines(const QPen* pen, std::span<const PointF> points, int count = kAll);
  Status drawLine(const QPen* pen, float x1, float y1, float x2, float y2);
  // SmoothingMode values 0..5; 2, 4 and 5 antialias shapes.
  Status setSmoothingMode(int mode);
  Status getSmoothingMode(int& mode) const;
  // TextRenderingHint values 0..5; 1 and 2 draw text without antialiasing.
  Status setTextRenderingHint(int hint);
  Status getTextRenderingHint(int& hint) const;
  // GBK text with its top-left at (x, y), no layout box: the text is not
  // wrapped and line breaks start new lines. Empty text draws nothing.
  Status drawString(std::string_view text, float x, float y, const FontObject& font, const BrushObject& brush);
  // Lends the painter out for plain drawing; other calls answer ObjectBusy
  // until releaseDC gets the same painter back.
  Status getDC(QPainter*& dc);
  Status releaseDC(QPainter* dc);
  Status fillRectangle(const BrushObject& brush, float x, float y, float width, float height);
  // Fills the whole clip area with the colour, replacing what is there.
  Status clear(Argb color);
  Status drawClosedCurve(const QPen* pen, std::span<const PointF> points, int count = kAll, float tension = 0.5f);
  Status drawArc(const QPen* pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
  Status drawBezier(const QPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
  // 1 + 3n points.
  Status drawBeziers(const QPen* pen, std::span<const PointF> points, int count = kAll);
  Status drawRectangle(const QPen* pen, float x, float y, float width, float height);
  Status drawRectangles(const QPen* pen, std::span<const RectF> rects, int count = kAll);
  Status drawEllipse(const QPen* pen, float x, float y, float width, float height);
  Status drawPie(const QPen* pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
  Status drawPolygon(const QPen* pen, std::span<const PointF> points, int count = kAll);
  Status fillRectangles(const BrushObject& brush, std::span<const RectF> rects, int count = kAll);
  Status fillPolygon(const BrushObject& brush, std::span<const PointF> points, int count, int fillMode);
  Status fillEllipse(const BrushObject& brush, float x, float y, float width, float height);
  Status fillPie(const BrushObject& brush, float x, float y, float width, float height, float startAngle,
                 float sweepAngle);
  Status fillClosedCurve(const BrushObject& brush, std::span<const PointF> points, int count, float tension,
                         int fillMode);
  Status drawPath(const QPen* pen, const QPainterPath* path);
  Status fillPath(const BrushObject& brush, const QPainterPath* path);
  Status fillRegion(const BrushObject& brush, const QPainterPath* region);
  // The image at its size in pixels.
  Status drawImage(const ImageObject& image, float x, float y);
  // The image scaled into the rectangle (negative sizes mirror it).
  Status drawImageRect(const ImageObject& image, float x, float y, float width, float height);
  // The image onto the parallelogram with these upper-left, upper-right and
  // lower-left corners.
  Status drawImagePoints(const ImageObject& image, float x1, float y1, float x2, float y2, float x3, float y3);
  // A part of the image at (x, y), unscaled; the source is in UnitPixel.
  Status drawImagePointRect(const ImageObject& image, float x, float y, float srcX, float srcY, float srcWidth,
                            float srcHeight, int srcUnit);
  // Clip setters take a CombineMode (default replace).
  Status setClipGraphics(const GraphicsObject& other, int combineMode = CombineModeReplace);
  Status setClipRect(float x, float y, float width, float height, int combineMode = CombineModeReplace);
  Status setClipPath(const QPainterPath* path, int combineMode = CombineModeReplace);
  Status setClipRegion(const QPainterPath* region, int combineMode = CombineModeReplace);
  // A device-pixel region.
  Status setClipHrgn(const QRegion* region, int combineMode = CombineModeReplace);
  Status resetClip();
  Status translateClip(float dx, float dy);
  // Writes the clip, in world units, into the caller's region.
  Status getClip(QPainterPath* region) const;
  // Bounds in world units; with no clip, the infinite region's bounds.
  Status clipBounds(RectF& bounds) const;
  Status isClipEmpty(bool& empty) const;
  Status visibleClipBounds(RectF& bounds) const;
  Status isVisibleClipEmpty(bool& empty) const;
  Status isVisiblePoint(float x, float y, bool& visible) const;
  Status isVisibleRect(float x, float y, float width, float height, bool& visible) const;
  Status setWorldTransform(const QTransform* matrix);
  Status getWorldTransform(QTransform* matrix) const;
  Status resetWorldTransform();
  // Transform changes take a MatrixOrder (default prepend: the new step
  // applies before the current transform).
  Status translateWorldTransform(float dx, float dy, int order = MatrixOrderPrepend);
  Status scaleWorldTransform(float sx, float sy, int order = MatrixOrderPrepend);
  Status rotateWorldTransform(float angle, int order = MatrixOrderPrepend);
  Status multiplyWorldTransform(const QTransform* matrix, int order = MatrixOrderPrepend);
  Status dpiX(float& dpi) const;
  Status dpiY(float& dpi) const;

 private:
  Status ready() const;
  void applyDefaults();
  QPainterPath deviceClip() const;
  void setDeviceClip(const QPainterPath& clip);
  Status combineClip(const QPainterPath& deviceShape, int combineMode);
  Status stroke(const QPen* pen, const QPainterPath& path);
  Status fill(const BrushObject& brush, const QPainterPath& path);
  Status changeTransform(const QTransform& step, int order);

  std::unique_ptr<QPainter> painter_;
  int smoothingMode_ = SmoothingModeDefault;
  int textRenderingHint_ = TextRenderingHintSystemDefault;
  bool dcLent_ = false;
};

}  // namespace lumelo
