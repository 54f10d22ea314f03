// What a drawing-layer brush is, beyond what a QBrush can say: the values its
// getters return and from which its QBrush is built.
#pragma once

#include "skin/drawing_types.h"

#include <QBrush>
#include <QImage>
#include <QPolygonF>
#include <QTransform>

#include <optional>
#include <vector>

namespace lumelo {

struct BrushDefinition {
  int type = BrushTypeSolidColor;
  // Solid colour, or the hatch's foreground.
  Argb color = 0xFF000000;
  // Hatch.
  int hatchStyle = 0;
  Argb hatchBack = 0;
  // Linear gradient: colours 0 -> 1 along start -> end in gradient space,
  // which `base` maps to world units (identity, or the unit square onto the
  // brush rectangle).
  QPointF start, end;
  QTransform base;
  RectF lineRect;
  Argb lineColors[2] = {0xFF000000, 0xFFFFFFFF};
  bool gammaCorrection = false;
  std::vector<float> blendFactors{0.0f, 1.0f};
  std::vector<float> blendPositions{0.0f, 1.0f};
  std::vector<Argb> presetColors;  // a preset blend replaces the factor blend while set
  std::vector<float> presetPositions;
  // Texture: the picture as given (before tiling).
  QImage texture;
  // Path gradient.
  QPolygonF boundary;
  QPointF centerPoint;
  Argb centerColor = 0xFF000000;
  Argb surroundColor = 0xFFFFFFFF;
  // Shared by texture, line and path gradient.
  int wrapMode = WrapModeTile;
  QTransform transform;  // the caller's brush transform, applied after `base`
};

// Number of hatch styles (0 .. kHatchStyleCount - 1).
inline constexpr int kHatchStyleCount = 53;

// The 8 x 8 hatch pattern of a style, fore and back coloured.
QImage HatchPatternImage(int style, Argb fore, Argb back);

// The QBrush that paints as the definition says. Hatch brushes are made in device
// pixels; BrushPaintArea tells where a clamped brush may paint.
QBrush BuildBrush(const BrushDefinition& definition);

// For brushes that paint only once (clamped textures and path gradients):
// the painted area in world units before the world transform. Empty when
// the brush repeats everywhere.
std::optional<QPolygonF> BrushPaintArea(const BrushDefinition& definition);

// The definition a plain QBrush stands for (used when a QBrush is attached).
BrushDefinition DefinitionFromQBrush(const QBrush& brush);

// Default centre of a path gradient: the centroid of its boundary.
QPointF PolygonCentroid(const QPolygonF& polygon);

}  // namespace lumelo
