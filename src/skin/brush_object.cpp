/*
 * Keeps a drawing-layer brush as a BrushDefinition (def_) together with the QBrush built from it
 * (brush_). Factory methods validate their input. On failure they empty the object with
 * attach(QBrush()) and return InvalidParameter; on success they pass a fresh definition to hold.
 * Setters first check the brush type with require, change one field of def_, and call rebuild so
 * brush_ follows def_. Getters read only def_. Painting goes through fillPath, which clips clamped
 * brushes to BrushPaintArea and uses brushFor to pin hatch cells to device pixels.
 */
#include "skin/brush_object.h"

#include "skin/drawing_geometry.h"
#include "skin/image_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumelo {
namespace {

bool Finite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Wrap modes are treated as a range starting at WrapModeTile. Clamp lies beyond WrapModeTileFlipXY
// and is accepted only when clampAllowed is set, as it is for textures and path gradients but not
// line gradients.
bool ValidWrap(int wrapMode, bool clampAllowed) {
  return wrapMode >= WrapModeTile && wrapMode <= (clampAllowed ? WrapModeClamp : WrapModeTileFlipXY);
}

// Checks a blend's positions: from 0 to 1, never decreasing.
bool ValidPositions(std::span<const float> positions, int n) {
  // The ends must be exactly 0 and 1, and there must be at least two entries. Equal neighbours are
  // allowed. The span must hold at least n values, which ResolvePairCount checks first.
  if (n < 2 || positions[0] != 0.0f || positions[n - 1] != 1.0f) return false;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(positions[i])) return false;
    if (i > 0 && positions[i] < positions[i - 1]) return false;
  }
  return true;
}

// Count of a pair of parallel arrays.
bool ResolvePairCount(int count, std::size_t a, std::size_t b, int& n) {
  // With kAll both arrays must be the same length. Otherwise the shorter length goes to
  // ResolveCount.
  if (count == BrushObject::kAll && a != b) return false;
  return ResolveCount(count, std::min(a, b), n);
}

// Rises smoothly from 0 to 1 over 0..1 (a normal curve's integral).
double BellRise(double u) {
  // Normalised so that BellRise(0) = 0, BellRise(0.5) = 0.5 and BellRise(1) = 1. k sets the
  // steepness around the middle.
  constexpr double k = 2.0;
  return (std::erf(k * (2 * u - 1)) + std::erf(k)) / (2 * std::erf(k));
}

}  // namespace

Status BrushObject::deleteBrush() {
  // Deleting leaves an empty default definition behind, through attach.
  if (!handle()) return InvalidParameter;
  attach(QBrush());
  return Ok;
}

void BrushObject::attach(QBrush brush) {
  brush_ = QBrush();
  // attach adopts the given QBrush as it is. def_ is derived from it, but brush_ is not rebuilt,
  // so painting uses the exact brush passed in. NoBrush yields the default definition.
  def_ = brush.style() == Qt::NoBrush ? BrushDefinition{} : DefinitionFromQBrush(brush);
  brush_ = std::move(brush);
}

void BrushObject::rebuild() { brush_ = BuildBrush(def_); }

Status BrushObject::hold(const BrushDefinition& definition) {
  // Resets the object first, then takes the definition and rebuilds from it. It always succeeds.
  attach(QBrush());
  def_ = definition;
  rebuild();
  return Ok;
}

Status BrushObject::require(int type) const {
  // Callers use `if (Status s = require(...)) return s;`, which passes any status that converts to
  // true straight back, leaving def_ untouched.
  return handle() && def_.type == type ? Ok : InvalidParameter;
}

Status BrushObject::solidFill(Argb color) {
  BrushDefinition s;
  s.type = BrushTypeSolidColor;
  s.color = color;
  return hold(s);
}

Status BrushObject::cloneBrush(BrushObject& target) const {
  if (!handle()) return InvalidParameter;
  // Cloning onto itself changes nothing. Otherwise def_ and brush_ are copied directly without a
  // rebuild, so an attached QBrush is kept verbatim.
  if (&target == this) return Ok;
  target.attach(QBrush());
  target.def_ = def_;
  target.brush_ = brush_;
  return Ok;
}

Status BrushObject::brushType(int& type) const {
  if (!handle()) return InvalidParameter;
  type = def_.type;
  return Ok;
}

Status BrushObject::setSolidColor(Argb color) {
  if (Status s = require(BrushTypeSolidColor)) return s;
  def_.color = color;
  rebuild();
  return Ok;
}

Status BrushObject::getSolidColor(Argb& color) const {
  if (Status s = require(BrushTypeSolidColor)) return s;
  color = def_.color;
  return Ok;
}

// ---- hatch --------------------------------------------------------------------

Status BrushObject::hatchBrush(int style, Argb fore, Argb back) {
  // An out-of-range style empties this object before failing. Setters, by contrast, leave the
  // brush unchanged on bad input.
  if (style < 0 || style >= kHatchStyleCount) {
    attach(QBrush());
    return InvalidParameter;
  }
  BrushDefinition s;
  s.type = BrushTypeHatchFill;
  s.hatchStyle = style;
  s.color = fore;
  s.hatchBack = back;
  return hold(s);
}

Status BrushObject::hatchStyle(int& style) const {
  if (Status s = require(BrushTypeHatchFill)) return s;
  style = def_.hatchStyle;
  return Ok;
}

Status BrushObject::hatchForegroundColor(Argb& color) const {
  if (Status s = require(BrushTypeHatchFill)) return s;
  color = def_.color;
  return Ok;
}

Status BrushObject::hatchBackgroundColor(Argb& color) const {
  if (Status s = require(BrushTypeHatchFill)) return s;
  color = def_.hatchBack;
  return Ok;
}

// ---- linear gradients ---------------------------------------------------------

Status BrushObject::lineBrush(const PointF& p1, const PointF& p2, Argb c1, Argb c2, int wrapMode) {
  // Coinciding points would give a zero-length gradient, so they are rejected. Clamp is not
  // allowed here.
  if (!Finite({p1.x, p1.y, p2.x, p2.y}) || p1 == p2 || !ValidWrap(wrapMode, false)) {
    attach(QBrush());
    return InvalidParameter;
  }
  BrushDefinition s;
  s.type = BrushTypeLinearGradient;
  s.start = QPointF(p1.x, p1.y);
  s.end = QPointF(p2.x, p2.y);
  s.lineColors[0] = c1;
  s.lineColors[1] = c2;
  s.wrapMode = wrapMode;
  // The rectangle spanned by the points; a flat one is made square about the line.
  float w = std::abs(p2.x - p1.x), h = std::abs(p2.y - p1.y);
  float x = std::min(p1.x, p2.x), y = std::min(p1.y, p2.y);
  // Example: p1 = (0,5) and p2 = (10,5) give w = 10 and h = 0. h becomes 10 and y becomes 0, so
  // the rectangle is (0, 0, 10, 10).
  if (w == 0) {
    w = h;
    x -= w / 2;
  } else if (h == 0) {
    h = w;
    y -= h / 2;
  }
  s.lineRect = {x, y, w, h};
  return hold(s);
}

namespace {

// The matrix gives x' = width*x + x and y' = height*y + y, so (0,0) lands on the corner and (1,1)
// on the opposite corner.
QTransform UnitSquareOnto(const RectF& r) { return QTransform(r.width, 0, 0, r.height, r.x, r.y); }

// The gradient line across `corners` in direction `angle`: colour 1 where
// the first corner is met, colour 2 where the last one is.
void GradientLineAcross(const QPolygonF& corners, double angle, QPointF& start, QPointF& end) {
  // The angle is in degrees. Corners are projected on the direction. The line passes through the
  // box centre and runs from the lowest projection to the highest. Example: unit square at 0°
  // gives start (0, 0.5) and end (1, 0.5).
  const double rad = angle * std::numbers::pi / 180.0;
  const QPointF d(std::cos(rad), std::sin(rad));
  double lo = 0, hi = 0;
  for (int i = 0; i < corners.size(); ++i) {
    const double p = QPointF::dotProduct(corners[i], d);
    if (i == 0 || p < lo) lo = p;
    if (i == 0 || p > hi) hi = p;
  }
  const QPointF c = corners.boundingRect().center();
  const double pc = QPointF::dotProduct(c, d);
  start = c + d * (lo - pc);
  end = c + d * (hi - pc);
}

}  // namespace

Status BrushObject::lineBrushFromRect(const RectF& rect, Argb c1, Argb c2, int mode, int wrapMode) {
  if (!Finite({rect.x, rect.y, rect.width, rect.height}) || rect.width <= 0 || rect.height <= 0 ||
      mode < LinearGradientModeHorizontal || mode > LinearGradientModeBackwardDiagonal || !ValidWrap(wrapMode, false)) {
    attach(QBrush());
    return InvalidParameter;
  }
  // mode indexes these directly, from LinearGradientModeHorizontal on. The entries run left to
  // right, top to bottom, top-left to bottom-right, and top-right to bottom-left, all in the unit
  // square, which base then stretches onto rect.
  static const QPointF kStart[] = {{0, 0}, {0, 0}, {0, 0}, {1, 0}};
  static const QPointF kEnd[] = {{1, 0}, {0, 1}, {1, 1}, {0, 1}};
  BrushDefinition s;
  s.type = BrushTypeLinearGradient;
  s.start = kStart[mode];
  s.end = kEnd[mode];
  s.base = UnitSquareOnto(rect);
  s.lineRect = rect;
  s.lineColors[0] = c1;
  s.lineColors[1] = c2;
  s.wrapMode = wrapMode;
  return hold(s);
}

Status BrushObject::lineBrushFromRectWithAngle(const RectF& rect, Argb c1, Argb c2, float angle, bool angleScalable,
                                               int wrapMode) {
  if (!Finite({rect.x, rect.y, rect.width, rect.height, angle}) || rect.width <= 0 || rect.height <= 0 ||
      !ValidWrap(wrapMode, false)) {
    attach(QBrush());
    return InvalidParameter;
  }
  BrushDefinition s;
  s.type = BrushTypeLinearGradient;
  // When scalable, the angle is taken in the unit square, so stretching onto a non-square rect
  // changes the visible angle. Otherwise the line is found on the real rectangle in world units,
  // and base stays the identity.
  if (angleScalable) {
    GradientLineAcross(QPolygonF(QRectF(0, 0, 1, 1)), angle, s.start, s.end);
    s.base = UnitSquareOnto(rect);
  } else {
    GradientLineAcross(QPolygonF(QRectF(rect.x, rect.y, rect.width, rect.height)), angle, s.start, s.end);
  }
  s.lineRect = rect;
  s.lineColors[0] = c1;
  s.lineColors[1] = c2;
  s.wrapMode = wrapMode;
  return hold(s);
}

Status BrushObject::setLineColors(Argb c1, Argb c2) {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  // Only the end colours change. The current factor blend keeps applying between them, unless a
  // preset blend is set, which still wins.
  def_.lineColors[0] = c1;
  def_.lineColors[1] = c2;
  rebuild();
  return Ok;
}

Status BrushObject::getLineColors(Argb& c1, Argb& c2) const {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  c1 = def_.lineColors[0];
  c2 = def_.lineColors[1];
  return Ok;
}

Status BrushObject::lineRect(RectF& rect) const {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  rect = def_.lineRect;
  return Ok;
}

Status BrushObject::setLineGammaCorrection(bool useGamma) {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  def_.gammaCorrection = useGamma;
  rebuild();
  return Ok;
}

Status BrushObject::getLineGammaCorrection(bool& useGamma) const {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  useGamma = def_.gammaCorrection;
  return Ok;
}

Status BrushObject::lineBlendCount(int& count) const {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  // This counts the factor blend even while a preset blend overrides it.
  count = static_cast<int>(def_.blendFactors.size());
  return Ok;
}

Status BrushObject::setLineBlend(std::span<const float> factors, std::span<const float> positions, int count) {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  int n = 0;
  // A NaN factor fails the negated range test below as well.
  if (!ResolvePairCount(count, factors.size(), positions.size(), n) || !ValidPositions(positions, n)) return InvalidParameter;
  for (int i = 0; i < n; ++i)
    if (!(factors[i] >= 0.0f && factors[i] <= 1.0f)) return InvalidParameter;
  def_.blendFactors.assign(factors.begin(), factors.begin() + n);
  def_.blendPositions.assign(positions.begin(), positions.begin() + n);
  // Presets are cleared because GradientStops prefers them, and would otherwise hide the new
  // factor blend.
  def_.presetColors.clear();
  def_.presetPositions.clear();
  rebuild();
  return Ok;
}

Status BrushObject::getLineBlend(std::vector<float>& factors, std::vector<float>& positions, int count) const {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  // count is the caller's capacity, and kAll skips the check. The output vectors are replaced
  // whole.
  if (count != kAll && count < static_cast<int>(def_.blendFactors.size())) return InsufficientBuffer;
  factors = def_.blendFactors;
  positions = def_.blendPositions;
  return Ok;
}

Status BrushObject::linePresetBlendCount(int& count) const {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  count = static_cast<int>(def_.presetColors.size());
  return Ok;
}

// The factor blend is kept and will return if the presets are ever cleared.
Status BrushObject::setLinePresetBlend(std::span<const Argb> colors, std::span<const float> positions, int count) {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  int n = 0;
  if (!ResolvePairCount(count, colors.size(), positions.size(), n) || !ValidPositions(positions, n)) return InvalidParameter;
  def_.presetColors.assign(colors.begin(), colors.begin() + n);
  def_.presetPositions.assign(positions.begin(), positions.begin() + n);
  rebuild();
  return Ok;
}

Status BrushObject::getLinePresetBlend(std::vector<Argb>& colors, std::vector<float>& positions, int count) const {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  if (def_.presetColors.empty()) return WrongState;
  if (count != kAll && count < static_cast<int>(def_.presetColors.size())) return InsufficientBuffer;
  colors = def_.presetColors;
  positions = def_.presetPositions;
  return Ok;
}

Status BrushObject::setLineSigmaBlend(float focus, float scale) {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  if (!(focus >= 0 && focus <= 1 && scale >= 0 && scale <= 1)) return InvalidParameter;
  // One side samples the rise toward the peak at focus, and the other the fall after it. The peak
  // sample is shared. Example: focus 0.5 gives 33 points. Focus 0 gives only the 17-point fall,
  // starting at scale.
  constexpr int kSteps = 16;  // samples on each side of the peak
  std::vector<float> factors, positions;
  if (focus > 0)
    for (int i = 0; i <= kSteps; ++i) {
      const double u = static_cast<double>(i) / kSteps;
      positions.push_back(static_cast<float>(u * focus));
      factors.push_back(static_cast<float>(scale * BellRise(u)));
    }
  if (focus < 1)
    for (int i = focus > 0 ? 1 : 0; i <= kSteps; ++i) {
      const double u = static_cast<double>(i) / kSteps;
      positions.push_back(static_cast<float>(focus + u * (1 - focus)));
      factors.push_back(static_cast<float>(scale * BellRise(1 - u)));
    }
  // Rounding in focus + u*(1 - focus) may miss the exact 0 and 1 that ValidPositions demands, so
  // both ends are forced to those values.
  positions.front() = 0.0f;
  positions.back() = 1.0f;
  return setLineBlend(factors, positions);
}

Status BrushObject::setLineLinearBlend(float focus, float scale) {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  if (!(focus >= 0 && focus <= 1 && scale >= 0 && scale <= 1)) return InvalidParameter;
  std::vector<float> factors, positions;
  // A focus at an end gives a single ramp from scale to 0, or from 0 to scale. Any other focus
  // gives a triangle peaking at focus.
  if (focus == 0) {
    factors = {scale, 0};
    positions = {0, 1};
  } else if (focus == 1) {
    factors = {0, scale};
    positions = {0, 1};
  } else {
    factors = {0, scale, 0};
    positions = {0, focus, 1};
  }
  return setLineBlend(factors, positions);
}

Status BrushObject::setLineWrapMode(int wrapMode) {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  if (!ValidWrap(wrapMode, false)) return InvalidParameter;
  def_.wrapMode = wrapMode;
  rebuild();
  return Ok;
}

Status BrushObject::getLineWrapMode(int& wrapMode) const {
  if (Status s = require(BrushTypeLinearGradient)) return s;
  wrapMode = def_.wrapMode;
  return Ok;
}

// ---- textures -------------------------------------------------------------------

Status BrushObject::texture(const ImageObject& image, int wrapMode) {
  const QImage* picture = image.handle();
  if (!picture || !ValidWrap(wrapMode, true)) {
    attach(QBrush());
    return InvalidParameter;
  }
  BrushDefinition s;
  s.type = BrushTypeTextureFill;
  // The texture deep copy must stay; without it the brush would follow later drawing on the image.
  s.texture = picture->copy();  // a deep copy: the image may still be drawn on
  s.wrapMode = wrapMode;
  return hold(s);
}

Status BrushObject::textureFromPart(const ImageObject& image, int wrapMode, float x, float y, float w, float h) {
  const QImage* picture = image.handle();
  // The part must lie inside the picture, checked in float. It is truncated to int when cut, so x
  // = 1.7 starts at pixel 1.
  if (!picture || !ValidWrap(wrapMode, true) || !Finite({x, y, w, h}) || x < 0 || y < 0 || w < 1 || h < 1 ||
      x + w > picture->width() || y + h > picture->height()) {
    attach(QBrush());
    return InvalidParameter;
  }
  BrushDefinition s;
  s.type = BrushTypeTextureFill;
  s.texture = picture->copy(QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)));
  s.wrapMode = wrapMode;
  return hold(s);
}

Status BrushObject::setTextureWrapMode(int wrapMode) {
  if (Status s = require(BrushTypeTextureFill)) return s;
  if (!ValidWrap(wrapMode, true)) return InvalidParameter;
  def_.wrapMode = wrapMode;
  rebuild();
  return Ok;
}

Status BrushObject::getTextureWrapMode(int& wrapMode) const {
  if (Status s = require(BrushTypeTextureFill)) return s;
  wrapMode = def_.wrapMode;
  return Ok;
}

Status BrushObject::textureImage(ImageObject& image) const {
  if (Status s = require(BrushTypeTextureFill)) return s;
  // The caller gets a copy, so editing it cannot alter the brush.
  image.attach(def_.texture.copy());
  return Ok;
}

// ---- brush transforms -----------------------------------------------------------

Status BrushObject::transformOf(int type, QTransform* out) const {
  if (Status s = require(type)) return s;
  if (!out) return InvalidParameter;
  *out = def_.transform;
  return Ok;
}

Status BrushObject::setTransformOf(int type, const QTransform& matrix) {
  if (Status s = require(type)) return s;
  // A singular matrix is rejected and the old transform stays.
  if (!matrix.isInvertible()) return InvalidParameter;
  def_.transform = matrix;
  rebuild();
  return Ok;
}

Status BrushObject::changeTransformOf(int type, const QTransform& step, int order) {
  if (Status s = require(type)) return s;
  // Prepend puts the step before the current transform, because QTransform products apply the left
  // factor first. Append applies the step after it.
  if (order == MatrixOrderPrepend) return setTransformOf(type, step * def_.transform);
  if (order == MatrixOrderAppend) return setTransformOf(type, def_.transform * step);
  return InvalidParameter;
}

Status BrushObject::setTextureTransform(const QTransform* m) {
  return m ? setTransformOf(BrushTypeTextureFill, *m) : InvalidParameter;
}
Status BrushObject::getTextureTransform(QTransform* m) const { return transformOf(BrushTypeTextureFill, m); }
Status BrushObject::resetTextureTransform() { return setTransformOf(BrushTypeTextureFill, QTransform()); }
Status BrushObject::multiplyTextureTransform(const QTransform* m, int order) {
  return m ? changeTransformOf(BrushTypeTextureFill, *m, order) : InvalidParameter;
}
Status BrushObject::translateTextureTransform(float dx, float dy, int order) {
  return changeTransformOf(BrushTypeTextureFill, QTransform::fromTranslate(dx, dy), order);
}
Status BrushObject::scaleTextureTransform(float sx, float sy, int order) {
  return changeTransformOf(BrushTypeTextureFill, QTransform::fromScale(sx, sy), order);
}
Status BrushObject::rotateTextureTransform(float angle, int order) {
  // QTransform::rotate takes degrees.
  return changeTransformOf(BrushTypeTextureFill, QTransform().rotate(angle), order);
}

Status BrushObject::setLineTransform(const QTransform* m) {
  return m ? setTransformOf(BrushTypeLinearGradient, *m) : InvalidParameter;
}
Status BrushObject::getLineTransform(QTransform* m) const { return transformOf(BrushTypeLinearGradient, m); }
Status BrushObject::resetLineTransform() { return setTransformOf(BrushTypeLinearGradient, QTransform()); }
Status BrushObject::multiplyLineTransform(const QTransform* m, int order) {
  return m ? changeTransformOf(BrushTypeLinearGradient, *m, order) : InvalidParameter;
}
Status BrushObject::translateLineTransform(float dx, float dy, int order) {
  return changeTransformOf(BrushTypeLinearGradient, QTransform::fromTranslate(dx, dy), order);
}
Status BrushObject::scaleLineTransform(float sx, float sy, int order) {
  return changeTransformOf(BrushTypeLinearGradient, QTransform::fromScale(sx, sy), order);
}
Status BrushObject::rotateLineTransform(float angle, int order) {
  return changeTransformOf(BrushTypeLinearGradient, QTransform().rotate(angle), order);
}

Status BrushObject::getPathGradientTransform(QTransform* m) const { return transformOf(BrushTypePathGradient, m); }
Status BrushObject::setPathGradientTransform(const QTransform* m) {
  return m ? setTransformOf(BrushTypePathGradient, *m) : InvalidParameter;
}
Status BrushObject::resetPathGradientTransform() { return setTransformOf(BrushTypePathGradient, QTransform()); }
Status BrushObject::multiplyPathGradientTransform(const QTransform* m, int order) {
  return m ? changeTransformOf(BrushTypePathGradient, *m, order) : InvalidParameter;
}
Status BrushObject::translatePathGradientTransform(float dx, float dy, int order) {
  return changeTransformOf(BrushTypePathGradient, QTransform::fromTranslate(dx, dy), order);
}
Status BrushObject::scalePathGradientTransform(float sx, float sy, int order) {
  return changeTransformOf(BrushTypePathGradient, QTransform::fromScale(sx, sy), order);
}
Status BrushObject::rotatePathGradientTransform(float angle, int order) {
  return changeTransformOf(BrushTypePathGradient, QTransform().rotate(angle), order);
}

// ---- path gradients -------------------------------------------------------------

namespace {

QPolygonF PolygonOfPath(const QPainterPath& path) {
  QPolygonF polygon = path.toFillPolygon();
  // The closing point that toFillPolygon repeats is dropped. Edges already wrap from the last
  // point to the first, so it would only add a zero-length edge.
  if (polygon.size() > 1 && polygon.front() == polygon.back()) polygon.removeLast();
  return polygon;
}

bool FinitePolygon(const QPolygonF& polygon) {
  return std::all_of(polygon.begin(), polygon.end(),
                     [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); });
}

}  // namespace

Status BrushObject::pathGradientFromPolygon(const QPolygonF& polygon, int wrapMode) {
  // At least two finite points are needed. The centre defaults to the boundary's centroid.
  if (polygon.size() < 2 || !FinitePolygon(polygon) || !ValidWrap(wrapMode, true)) {
    attach(QBrush());
    return InvalidParameter;
  }
  BrushDefinition s;
  s.type = BrushTypePathGradient;
  s.boundary = polygon;
  s.centerPoint = PolygonCentroid(polygon);
  s.wrapMode = wrapMode;
  return hold(s);
}

Status BrushObject::pathGradient(std::span<const PointF> points, int count, int wrapMode) {
  int n = 0;
  if (!ResolveCount(count, points.size(), n)) {
    attach(QBrush());
    return InvalidParameter;
  }
  QPolygonF polygon;
  for (int i = 0; i < n; ++i) polygon.append(QPointF(points[i].x, points[i].y));
  return pathGradientFromPolygon(polygon, wrapMode);
}

Status BrushObject::pathGradientFromPath(const QPainterPath* path) {
  if (!path) {
    attach(QBrush());
    return InvalidParameter;
  }
  // A path always gives a clamped gradient.
  return pathGradientFromPolygon(PolygonOfPath(*path), WrapModeClamp);
}

Status BrushObject::setPathGradientCenterColor(Argb color) {
  if (Status s = require(BrushTypePathGradient)) return s;
  def_.centerColor = color;
  rebuild();
  return Ok;
}

Status BrushObject::getPathGradientCenterColor(Argb& color) const {
  if (Status s = require(BrushTypePathGradient)) return s;
  color = def_.centerColor;
  return Ok;
}

Status BrushObject::setPathGradientPath(const QPainterPath* path) {
  if (Status s = require(BrushTypePathGradient)) return s;
  if (!path) return InvalidParameter;
  const QPolygonF polygon = PolygonOfPath(*path);
  if (polygon.size() < 2 || !FinitePolygon(polygon)) return InvalidParameter;
  // The centre point is kept as it was, so it may now lie outside the new boundary.
  def_.boundary = polygon;
  rebuild();
  return Ok;
}

Status BrushObject::getPathGradientPath(QPainterPath* path) const {
  if (Status s = require(BrushTypePathGradient)) return s;
  if (!path) return InvalidParameter;
  *path = QPainterPath();
  path->addPolygon(def_.boundary);
  // Closing the subpath makes the returned path include the edge back to the first point.
  path->closeSubpath();
  return Ok;
}

Status BrushObject::setPathGradientCenterPoint(const PointF& point) {
  if (Status s = require(BrushTypePathGradient)) return s;
  if (!Finite({point.x, point.y})) return InvalidParameter;
  def_.centerPoint = QPointF(point.x, point.y);
  rebuild();
  return Ok;
}

Status BrushObject::getPathGradientCenterPoint(PointF& point) const {
  if (Status s = require(BrushTypePathGradient)) return s;
  point = {static_cast<float>(def_.centerPoint.x()), static_cast<float>(def_.centerPoint.y())};
  return Ok;
}

Status BrushObject::pathGradientRect(RectF& rect) const {
  if (Status s = require(BrushTypePathGradient)) return s;
  // This box is also the raster extent and, when clamped, the clip area.
  const QRectF r = def_.boundary.boundingRect();
  rect = {static_cast<float>(r.x()), static_cast<float>(r.y()), static_cast<float>(r.width()),
          static_cast<float>(r.height())};
  return Ok;
}

Status BrushObject::setPathGradientWrapMode(int wrapMode) {
  if (Status s = require(BrushTypePathGradient)) return s;
  if (!ValidWrap(wrapMode, true)) return InvalidParameter;
  def_.wrapMode = wrapMode;
  rebuild();
  return Ok;
}

Status BrushObject::getPathGradientWrapMode(int& wrapMode) const {
  if (Status s = require(BrushTypePathGradient)) return s;
  wrapMode = def_.wrapMode;
  return Ok;
}

// ---- painting -------------------------------------------------------------------

QBrush BrushObject::brushFor(const QPainter& painter) const {
  QBrush brush = brush_;
  // Hatches keep their 8-pixel cells whatever the world transform.
  if (def_.type == BrushTypeHatchFill) brush.setTransform(painter.worldTransform().inverted());
  return brush;
}

void BrushObject::fillPath(QPainter& painter, const QPainterPath& path) const {
  // save and restore keep the clip from leaking into later drawing. IntersectClip honours any clip
  // the painter already has. The area is in world units, as the clip path is.
  painter.save();
  if (const auto area = BrushPaintArea(def_)) {
    QPainterPath clip;
    clip.addPolygon(*area);
    painter.setClipPath(clip, Qt::IntersectClip);
  }
  painter.fillPath(path, brushFor(painter));
  painter.restore();
}

}  // namespace lumelo
