// Shapes of the classic drawing interface expressed as Qt paths.
#pragma once

#include "skin/drawing_types.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <span>
#include <vector>

namespace lumelo {

// The region with no limits, as the classic interface bounds it.
inline constexpr float kInfiniteRegionOrigin = -4194304.0f;
inline constexpr float kInfiniteRegionSize = 8388608.0f;
QPainterPath InfiniteRegionPath();
bool IsInfiniteRegion(const QPainterPath& path);

std::vector<QPointF> ToQPoints(std::span<const PointF> points);

// Cardinal spline through the points drawn as cubic Bézier segments: segment
// i runs from point i to point i + 1 with its tangents from the neighbours,
// scaled by tension (0 gives straight lines, 0.5 the usual smooth curve).
// Open: segments [offset, offset + segments), ends use their own point as
// the missing neighbour. Closed: every point, wrapping around.
QPainterPath CardinalSplinePath(std::span<const QPointF> points, int offset, int segments, float tension);
QPainterPath ClosedCardinalSplinePath(std::span<const QPointF> points, float tension);

// Arc or pie of the ellipse inside `rect`. Angles are degrees clockwise
// from the x-axis and name the actual direction of the point on the ellipse
// (not the ellipse parameter); a sweep beyond a full turn is one full turn.
QPainterPath ArcPath(const QRectF& rect, double startAngle, double sweepAngle);
QPainterPath PiePath(const QRectF& rect, double startAngle, double sweepAngle);

// Combines two shapes by a CombineMode; false for an unknown mode.
bool CombinePaths(const QPainterPath& current, const QPainterPath& incoming, int combineMode, QPainterPath& out);

// Validates a point or rectangle count against its array: kAll (-1) means
// the whole array; anything else must be 0..size.
bool ResolveCount(int count, std::size_t size, int& resolved);

}  // namespace lumelo
