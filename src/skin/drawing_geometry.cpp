/*
 * Builds QPainterPath shapes for the classic interface's calls: the unbounded region, cardinal
 * splines, elliptical arcs and pies, and region combination. It also converts points and validates
 * counts. The spline builders share AddSplineSegment, and ArcPath and PiePath share QtArc.
 */
#include "skin/drawing_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace lumelo {

QPainterPath InfiniteRegionPath() {
  QPainterPath p;
  p.addRect(QRectF(kInfiniteRegionOrigin, kInfiniteRegionOrigin, kInfiniteRegionSize, kInfiniteRegionSize));
  return p;
}

bool IsInfiniteRegion(const QPainterPath& path) {
  const QRectF r = path.boundingRect();
  // Any path whose bounds reach the whole square counts as infinite, not only one built by
  // InfiniteRegionPath.
  return r.left() <= kInfiniteRegionOrigin && r.top() <= kInfiniteRegionOrigin &&
         r.width() >= kInfiniteRegionSize && r.height() >= kInfiniteRegionSize;
}

std::vector<QPointF> ToQPoints(std::span<const PointF> points) {
  std::vector<QPointF> out;
  out.reserve(points.size());
  for (const PointF& p : points) out.emplace_back(p.x, p.y);
  return out;
}

namespace {

void AddSplineSegment(QPainterPath& path, const QPointF& before, const QPointF& from, const QPointF& to,
                      const QPointF& after, float tension) {
  // Each control point lies a third of the tension along the neighbour-to-neighbour chord. Tension
  // 0 puts both on the endpoints, giving a straight line, and tension 0.5 gives k = 1/6.
  const double k = tension / 3.0;
  path.cubicTo(from + k * (to - before), to - k * (after - from), to);
}

}  // namespace

QPainterPath CardinalSplinePath(std::span<const QPointF> pts, int offset, int segments, float tension) {
  QPainterPath path;
  const int n = static_cast<int>(pts.size());
  // Segment i needs point i + 1, so the last segment must end by point n - 1. For example, n = 4,
  // offset 1 and segments 2 draws 1→2 and 2→3, and the clamped after-neighbour of the last segment
  // is point 3 itself.
  if (n < 2 || offset < 0 || segments < 1 || offset + segments > n - 1) return path;
  path.moveTo(pts[offset]);
  for (int i = offset; i < offset + segments; ++i) {
    const QPointF& before = pts[std::max(i - 1, 0)];
    const QPointF& after = pts[std::min(i + 2, n - 1)];
    AddSplineSegment(path, before, pts[i], pts[i + 1], after, tension);
  }
  return path;
}

QPainterPath ClosedCardinalSplinePath(std::span<const QPointF> pts, float tension) {
  QPainterPath path;
  const int n = static_cast<int>(pts.size());
  if (n < 2) return path;
  path.moveTo(pts[0]);
  // The modulo keeps neighbour indices in range, and i = n - 1 draws the closing segment back to
  // point 0.
  for (int i = 0; i < n; ++i)
    AddSplineSegment(path, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n], tension);
  path.closeSubpath();
  return path;
}

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// Ellipse parameter (degrees) of the point lying in direction `angle`; it
// stays within the same quadrant, so whole turns are kept.
double ParameterOfDirection(double angle, double a, double b) {
  if (a <= 0 || b <= 0) return angle;
  const double rad = angle / kDegrees;
  // A point at parameter t is (a cos t, b sin t), so tan(angle) = (b/a) tan t. For example, a = 2,
  // b = 1 and angle 45 give t ≈ 63.4.
  const double t = std::atan2(a * std::sin(rad), b * std::cos(rad)) * kDegrees;
  // atan2 only answers -180..180, so the difference is folded into (-180, 180] and added back; on
  // a circle, 450 stays 450 rather than 90.
  double diff = std::fmod(t - angle, 360.0);
  if (diff > 180) diff -= 360;
  if (diff <= -180) diff += 360;
  return angle + diff;
}

// Qt counts angles counter-clockwise from the x-axis; ours run clockwise.
void QtArc(const QRectF& rect, double start, double sweep, double& qtStart, double& qtSweep) {
  sweep = std::clamp(sweep, -360.0, 360.0);
  const double a = rect.width() / 2, b = rect.height() / 2;
  const double t0 = ParameterOfDirection(start, a, b);
  const double t1 = std::abs(sweep) >= 360.0 ? t0 + sweep : ParameterOfDirection(start + sweep, a, b);
  qtStart = -t0;
  // Negating turns clockwise degrees into Qt's counter-clockwise ones; a circle with start 0 and
  // sweep 90 gives qtStart 0 and qtSweep -90.
  qtSweep = -(t1 - t0);
}

}  // namespace

QPainterPath ArcPath(const QRectF& rect, double startAngle, double sweepAngle) {
  double s = 0, w = 0;
  QtArc(rect, startAngle, sweepAngle, s, w);
  QPainterPath path;
  // The path starts on the arc itself, so arcTo adds no connecting line.
  path.arcMoveTo(rect, s);
  path.arcTo(rect, s, w);
  return path;
}

QPainterPath PiePath(const QRectF& rect, double startAngle, double sweepAngle) {
  double s = 0, w = 0;
  QtArc(rect, startAngle, sweepAngle, s, w);
  QPainterPath path;
  // Starting at the centre makes arcTo draw the first radius, and closeSubpath draws the second.
  path.moveTo(rect.center());
  path.arcTo(rect, s, w);
  path.closeSubpath();
  return path;
}

bool CombinePaths(const QPainterPath& current, const QPainterPath& incoming, int mode, QPainterPath& out) {
  switch (mode) {
    case CombineModeReplace: out = incoming; return true;
    case CombineModeIntersect: out = current.intersected(incoming); return true;
    case CombineModeUnion: out = current.united(incoming); return true;
    case CombineModeXor: out = current.united(incoming).subtracted(current.intersected(incoming)); return true;
    case CombineModeExclude: out = current.subtracted(incoming); return true;
    case CombineModeComplement: out = incoming.subtracted(current); return true;
    default: return false;
  }
}

bool ResolveCount(int count, std::size_t size, int& resolved) {
  if (count == -1) {
    // kAll takes the whole array, but an array too large for int fails rather than wrapping.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    resolved = static_cast<int>(size);
    return true;
  }
  // For example, size 5 accepts 0..5 and rejects 6; resolved is left untouched on failure.
  if (count < 0 || static_cast<std::size_t>(count) > size) return false;
  resolved = count;
  return true;
}

}  // namespace lumelo
