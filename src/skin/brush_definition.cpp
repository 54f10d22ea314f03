/*
 * Converts a BrushDefinition into the QBrush that paints it, and a plain QBrush back into a
 * definition. BuildBrush handles each brush type differently. A solid colour becomes a colour
 * brush. A hatch becomes an 8 x 8 image whose pixels come from HatchBit. A texture is optionally
 * mirrored into a larger tile. A linear gradient gets its stops from GradientStops. A path
 * gradient is rasterised pixel by pixel and mapped back onto its boundary's box by a transform.
 * BrushPaintArea gives the area a clamped brush may cover so the caller can clip to it.
 * PolygonCentroid supplies the default path-gradient centre. Apart from function-local constant
 * tables, no state is shared.
 */
#include "skin/brush_definition.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace lumelo {
namespace {

// ---- hatch patterns -------------------------------------------------------

int Bayer8(int x, int y) {
  // Ordered-dither threshold 0..63, built from the 2 x 2 matrix by doubling.
  int v = 0;
  // Each pass appends one base-4 digit, the 2 x 2 Bayer entry for that bit pair, so three passes
  // give 0..63. Bit 0 is handled first and ends up as the most significant digit. Example (x=1,
  // y=0): bit 0 gives 2, then 2*4+0=8, then 8*4+0=32.
  for (int bit = 0; bit < 3; ++bit) {
    const int bx = (x >> bit) & 1, by = (y >> bit) & 1;  // low bits weigh most
    v = v * 4 + ((bx ^ by) << 1 | by);
  }
  return v;
}

// Non-negative remainder, needed because x - y is negative for half of the cells. Example: Mod(-3,
// 4) = ((-3 % 4) + 4) % 4 = 1.
int Mod(int a, int m) { return ((a % m) + m) % m; }

// Answers whether cell (x, y) of the 8 x 8 cell, with both in 0..7, takes the foreground colour.
// Any style without a case, including out-of-range values, is all background.
bool HatchBit(int style, int x, int y) {
  // Coverage percentages for the dithered styles 6..17, in style order. These are used by the
  // default branch.
  static constexpr int kPercent[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
  // Hand-drawn rows for the figurative styles; bit 7 is the left pixel.
  static constexpr std::array<std::uint8_t, 8> kSmallConfetti = {0x80, 0x04, 0x40, 0x02, 0x20, 0x01, 0x10, 0x08};
  static constexpr std::array<std::uint8_t, 8> kLargeConfetti = {0xC1, 0xC0, 0x0C, 0x0D, 0x60, 0x60, 0x06, 0x16};
  static constexpr std::array<std::uint8_t, 8> kWeave = {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51};
  static constexpr std::array<std::uint8_t, 8> kPlaid = {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0};
  static constexpr std::array<std::uint8_t, 8> kDivot = {0x00, 0x08, 0x04, 0x08, 0x00, 0x80, 0x40, 0x80};
  static constexpr std::array<std::uint8_t, 8> kShingle = {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01};
  static constexpr std::array<std::uint8_t, 8> kTrellis = {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99};
  static constexpr std::array<std::uint8_t, 8> kSphere = {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8};
  static constexpr std::array<int, 8> kWave = {1, 0, 0, 1, 2, 3, 3, 2};
  // Reads bit (7 - x) of row y, so x = 0 takes the top bit of each byte.
  auto rows = [x, y](const std::array<std::uint8_t, 8>& r) { return ((r[y] >> (7 - x)) & 1) != 0; };
  switch (style) {
    case 0: return y == 0;                                      // horizontal
    case 1: return x == 0;                                      // vertical
    case 2: return x == y;                                      // forward diagonal
    case 3: return x + y == 7;                                  // backward diagonal
    case 4: return x == 0 || y == 0;                            // cross
    case 5: return x == y || x + y == 7;                        // diagonal cross
    case 18: return Mod(x - y, 4) == 0;                         // light downward diagonal
    case 19: return Mod(x + y, 4) == 3;                         // light upward diagonal
    case 20: return Mod(x - y, 4) <= 1;                         // dark downward diagonal
    case 21: return Mod(x + y, 4) >= 2;                         // dark upward diagonal
    case 22: return Mod(x - y, 8) <= 2;                         // wide downward diagonal
    case 23: return Mod(x + y, 8) >= 5;                         // wide upward diagonal
    case 24: return x % 4 == 0;                                 // light vertical
    case 25: return y % 4 == 0;                                 // light horizontal
    case 26: return x % 2 == 0;                                 // narrow vertical
    case 27: return y % 2 == 0;                                 // narrow horizontal
    case 28: return x % 4 <= 1;                                 // dark vertical
    case 29: return y % 4 <= 1;                                 // dark horizontal
    case 30: return y < 4 && Mod(x - y, 4) == 0;                // dashed downward diagonal
    case 31: return y < 4 && Mod(x + y, 4) == 3;                // dashed upward diagonal
    case 32: return (y == 0 && x < 4) || (y == 4 && x >= 4);    // dashed horizontal
    case 33: return (x == 0 && y < 4) || (x == 4 && y >= 4);    // dashed vertical
    case 34: return rows(kSmallConfetti);
    case 35: return rows(kLargeConfetti);
    // The tent x, then 7 - x, peaks at value 3 for x = 3 and 4. y % 4 repeats it twice down the
    // cell. Example: x = 5 gives 2, so rows 2 and 6 are set.
    case 36: return y % 4 == (x < 4 ? x : 7 - x);               // zig-zag
    // kWave gives, for each column, the one row that is set.
    case 37: return y == kWave[x];                              // wave
    case 38: return x + y == 7 || (y >= 4 && x == y - 4);       // diagonal brick
    case 39: return y == 0 || y == 4 || (x == 0 && y < 4) || (x == 4 && y > 4);  // horizontal brick
    case 40: return rows(kWeave);
    case 41: return rows(kPlaid);
    case 42: return rows(kDivot);
    case 43: return (y == 0 && x % 2 == 0) || (x == 0 && y % 2 == 0);  // dotted grid
    case 44: return x % 2 == 0 && (Mod(x + y, 8) == 0 || Mod(x - y, 8) == 4);  // dotted diamond
    case 45: return rows(kShingle);
    case 46: return rows(kTrellis);
    case 47: return rows(kSphere);
    case 48: return x % 4 == 0 || y % 4 == 0;                  // small grid
    case 49: return (((x >> 1) + (y >> 1)) & 1) == 0;          // small checker board
    case 50: return (((x >> 2) + (y >> 2)) & 1) == 0;          // large checker board
    // Manhattan distance from (4, 4). The outline is exactly 4 away, and the solid diamond at 85
    // takes everything within 3.
    case 51: return std::abs(x - 4) + std::abs(y - 4) == 4;    // outlined diamond
    case 52: return std::abs(x - 4) + std::abs(y - 4) <= 3;    // solid diamond
    default:
      // Rounds the percentage of 64 cells to a threshold, and sets the cells whose Bayer value is
      // below it. Example: 50% gives (3200+50)/100 = 32 of 64 cells, and 5% gives 3 cells.
      if (style >= 6 && style <= 17) return Bayer8(x, y) < (kPercent[style - 6] * 64 + 50) / 100;
      return false;
  }
}

// ---- colours --------------------------------------------------------------

QColor Color(Argb c) { return QColor::fromRgba(c); }

// Mixes each 8-bit field independently, alpha included, and rounds to the nearest integer.
// Example: 0xFF000000 to 0xFFFFFFFF at t = 0.5 gives 127.5 per colour channel, rounded to 128, so
// 0xFF808080.
Argb Lerp(Argb a, Argb b, double t) {
  Argb out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= static_cast<Argb>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// Interpolation in linear light (gamma 2.2) for gamma-corrected gradients.
Argb LerpLinearLight(Argb a, Argb b, double t) {
  // Alpha comes from the plain mix. The loop stops at shift 24, so only the three colour channels
  // go through the power curve.
  Argb out = Lerp(a, b, t) & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    // Each channel is decoded to 0..1 and raised to 2.2, then mixed, then raised to 1/2.2. Black
    // to white at t = 0.5 gives 0.5^(1/2.2) ≈ 0.73, which is 186 rather than 128.
    const double ca = std::pow(((a >> shift) & 0xFF) / 255.0, 2.2), cb = std::pow(((b >> shift) & 0xFF) / 255.0, 2.2);
    out |= static_cast<Argb>(std::lround(std::pow(ca + (cb - ca) * t, 1 / 2.2) * 255)) << shift;
  }
  return out;
}

// A preset blend wins whenever it has colours. Otherwise each blend factor mixes lineColors[0]
// toward lineColors[1] at its own position. Positions are indexed by the colour or factor count,
// so the paired vectors must be the same length, which BrushObject's setters keep.
QGradientStops GradientStops(const BrushDefinition& s) {
  std::vector<std::pair<double, Argb>> stops;
  if (!s.presetColors.empty()) {
    for (std::size_t i = 0; i < s.presetColors.size(); ++i) stops.emplace_back(s.presetPositions[i], s.presetColors[i]);
  } else {
    for (std::size_t i = 0; i < s.blendFactors.size(); ++i)
      stops.emplace_back(s.blendPositions[i], Lerp(s.lineColors[0], s.lineColors[1], s.blendFactors[i]));
  }
  // A single stop is repeated at 1.0, so the gradient has two stops of the same colour.
  if (stops.size() == 1) stops.emplace_back(1.0, stops.front().second);
  QGradientStops out;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    // QGradient interpolates linearly between stops. Seven extra stops, at eighths of each span,
    // approximate the linear-light curve. Example: stops at 0 and 1 gain stops at 0.125 through
    // 0.875.
    if (s.gammaCorrection && i > 0) {
      constexpr int kSteps = 8;
      const auto& [p0, c0] = stops[i - 1];
      const auto& [p1, c1] = stops[i];
      for (int k = 1; k < kSteps; ++k) {
        const double t = static_cast<double>(k) / kSteps;
        out.append({p0 + (p1 - p0) * t, Color(LerpLinearLight(c0, c1, t))});
      }
    }
    // QGradient only takes stop positions in 0..1, so the stop's own position is clamped.
    out.append({std::clamp(stops[i].first, 0.0, 1.0), Color(stops[i].second)});
  }
  return out;
}

// ---- textures ---------------------------------------------------------------

QImage TiledTexture(const QImage& image, int wrapMode) {
  // The flip modes build a tile twice as wide and/or twice as high, holding mirrored copies, so
  // plain repetition of the tile looks mirrored. Tile and Clamp return the image unchanged;
  // clamping is done by clipping to BrushPaintArea.
  const bool flipX = wrapMode == WrapModeTileFlipX || wrapMode == WrapModeTileFlipXY;
  const bool flipY = wrapMode == WrapModeTileFlipY || wrapMode == WrapModeTileFlipXY;
  if (!flipX && !flipY) return image;
  // The tile is cleared to transparent. CompositionMode_Source then copies each copy's pixels,
  // alpha included, instead of blending them.
  const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage tile(src.width() * (flipX ? 2 : 1), src.height() * (flipY ? 2 : 1), QImage::Format_ARGB32_Premultiplied);
  tile.fill(0);
  QPainter p(&tile);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, src);
  if (flipX) p.drawImage(src.width(), 0, src.mirrored(true, false));
  if (flipY) p.drawImage(0, src.height(), src.mirrored(false, true));
  if (flipX && flipY) p.drawImage(src.width(), src.height(), src.mirrored(true, true));
  return tile;
}

// ---- path gradients -------------------------------------------------------

// Largest side of the raster a path gradient is drawn into.
constexpr double kPathGradientRaster = 512;

// Where along the ray from the centre through `p` the boundary lies, as the
// fraction of that distance that `p` covers (0 at the centre, 1 on the edge).
double PathGradientPosition(const QPolygonF& poly, const QPointF& c, const QPointF& p) {
  // A point at the centre is position 0, which is pure centre colour.
  const QPointF d = p - c;
  if (std::abs(d.x()) < 1e-12 && std::abs(d.y()) < 1e-12) return 0;
  double best = -1;
  const int n = static_cast<int>(poly.size());
  for (int i = 0; i < n; ++i) {
    // Solves c + s*d = q0 + u*e for each edge. s counts how many times the distance to p reaches
    // that edge, and u is where the crossing lies on the edge.
    const QPointF q0 = poly[i], q1 = poly[(i + 1) % n], e = q1 - q0;
    const double den = d.x() * e.y() - d.y() * e.x();
    // Edges parallel to the ray have no crossing.
    if (std::abs(den) < 1e-12) continue;
    const QPointF w = q0 - c;
    const double s = (w.x() * e.y() - w.y() * e.x()) / den;  // along the ray
    const double u = (w.x() * d.y() - w.y() * d.x()) / den;  // along the edge
    // Only crossings on the edge itself (u in 0..1) that lie at or beyond p (s ≥ 1) count. The
    // nearest such crossing is the boundary.
    if (u < -1e-9 || u > 1 + 1e-9 || s < 1 - 1e-9) continue;
    if (best < 0 || s < best) best = s;
  }
  // Position is 1/s. Example: centre (0,0), edge at x = 10, p = (5,0) gives s = 2, so 0.5. With no
  // crossing, for instance p outside the polygon, the result is 1, the surround colour.
  return best <= 0 ? 1.0 : std::min(1.0, 1.0 / best);
}

// Scale only ever shrinks, so the larger side is at most 512 pixels. Example: a 2048 x 1024 box
// gives scale 0.25 and a 512 x 256 image. Each pixel is sampled at its centre, mapped back to
// world units. Pixels outside the boundary stay transparent. The Lerp result is stored as the
// pixel's QRgb, the same packing Color() hands to QColor::fromRgba.
QImage PathGradientImage(const BrushDefinition& s, double& scale) {
  const QRectF box = s.boundary.boundingRect();
  scale = std::min(1.0, kPathGradientRaster / std::max({box.width(), box.height(), 1.0}));
  const int w = std::max(1, static_cast<int>(std::ceil(box.width() * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(box.height() * scale)));
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(0);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const QPointF p(box.x() + (x + 0.5) / scale, box.y() + (y + 0.5) / scale);
      if (!s.boundary.containsPoint(p, Qt::OddEvenFill)) continue;
      line[x] = Lerp(s.centerColor, s.surroundColor, PathGradientPosition(s.boundary, s.centerPoint, p));
    }
  }
  return image;
}

// Undoes the sampling of PathGradientImage. Pixel coordinates are divided by the scale and then
// offset by the box origin, because QTransform products apply the left factor first.
QTransform PathGradientBase(const BrushDefinition& s, double scale) {
  const QRectF box = s.boundary.boundingRect();
  return QTransform::fromScale(1 / scale, 1 / scale) * QTransform::fromTranslate(box.x(), box.y());
}

}  // namespace

// Writes the two Argb values directly as the pixels of each cell.
QImage HatchPatternImage(int style, Argb fore, Argb back) {
  QImage image(8, 8, QImage::Format_ARGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) image.setPixel(x, y, HatchBit(style, x, y) ? fore : back);
  return image;
}

// Hatch brushes get no transform here; BrushObject::brushFor sets one at paint time.
QBrush BuildBrush(const BrushDefinition& s) {
  switch (s.type) {
    case BrushTypeSolidColor: return QBrush(Color(s.color));
    case BrushTypeHatchFill: return QBrush(HatchPatternImage(s.hatchStyle, s.color, s.hatchBack));
    case BrushTypeTextureFill: {
      QBrush brush(TiledTexture(s.texture, s.wrapMode));
      brush.setTransform(s.transform);
      return brush;
    }
    case BrushTypeLinearGradient: {
      QLinearGradient gradient(s.start, s.end);
      gradient.setStops(GradientStops(s));
      // Along a line gradient only a flip in its own direction shows.
      gradient.setSpread(s.wrapMode == WrapModeTileFlipX || s.wrapMode == WrapModeTileFlipXY
                             ? QGradient::ReflectSpread
                             : QGradient::RepeatSpread);
      QBrush brush(gradient);
      // The base maps gradient space to world units first, then the caller's transform applies.
      brush.setTransform(s.base * s.transform);
      return brush;
    }
    case BrushTypePathGradient: {
      double scale = 1;
      // PathGradientImage sets scale, and the next statement's PathGradientBase reads it, so these
      // two steps must stay in this order.
      QBrush brush(TiledTexture(PathGradientImage(s, scale), s.wrapMode));
      brush.setTransform(PathGradientBase(s, scale) * s.transform);
      return brush;
    }
    // An unknown type gives an empty brush, which paints nothing.
    default: return QBrush();
  }
}

std::optional<QPolygonF> BrushPaintArea(const BrushDefinition& s) {
  // Only clamped brushes need a clip. Line gradients never reach here with Clamp, because
  // BrushObject rejects that mode for them.
  if (s.wrapMode != WrapModeClamp) return std::nullopt;
  // The texture covers its own pixel rectangle, and the path gradient covers its boundary's box,
  // the extent of its raster. Both are moved by the caller's transform.
  if (s.type == BrushTypeTextureFill) return s.transform.map(QPolygonF(QRectF(s.texture.rect())));
  if (s.type == BrushTypePathGradient) return s.transform.map(QPolygonF(s.boundary.boundingRect()));
  return std::nullopt;
}

// Shoelace formula: area accumulates twice the signed area, hence the divisor 3*area. Example:
// square (0,0),(2,0),(2,2),(0,2) gives area 8 and cx 24, so x = 1. Winding direction cancels out.
QPointF PolygonCentroid(const QPolygonF& poly) {
  double area = 0, cx = 0, cy = 0;
  const int n = static_cast<int>(poly.size());
  for (int i = 0; i < n; ++i) {
    const QPointF a = poly[i], b = poly[(i + 1) % n];
    const double cross = a.x() * b.y() - b.x() * a.y();
    area += cross;
    cx += (a.x() + b.x()) * cross;
    cy += (a.y() + b.y()) * cross;
  }
  // Degenerate polygons, such as two points or collinear points, fall back to the vertex mean. An
  // empty polygon gives (0, 0).
  if (std::abs(area) < 1e-9) {
    QPointF mean;
    for (const QPointF& p : poly) mean += p;
    return n > 0 ? mean / n : mean;
  }
  return QPointF(cx / (3 * area), cy / (3 * area));
}

BrushDefinition DefinitionFromQBrush(const QBrush& brush) {
  BrushDefinition s;
  s.transform = brush.transform();
  switch (brush.style()) {
    case Qt::SolidPattern:
      s.type = BrushTypeSolidColor;
      s.color = brush.color().rgba();
      break;
    case Qt::LinearGradientPattern: {
      const auto* g = static_cast<const QLinearGradient*>(brush.gradient());
      s.type = BrushTypeLinearGradient;
      s.start = g->start();
      s.end = g->finalStop();
      // lineRect is the box spanned by the two gradient points.
      s.lineRect = {static_cast<float>(std::min(s.start.x(), s.end.x())),
                    static_cast<float>(std::min(s.start.y(), s.end.y())),
                    static_cast<float>(std::abs(s.end.x() - s.start.x())),
                    static_cast<float>(std::abs(s.end.y() - s.start.y()))};
      const QGradientStops stops = g->stops();
      if (!stops.isEmpty()) {
        s.lineColors[0] = stops.front().second.rgba();
        s.lineColors[1] = stops.back().second.rgba();
      }
      // With more than two stops, all of them become a preset blend. Two or fewer rely only on the
      // end colours and the default factor blend.
      if (stops.size() > 2)
        for (const auto& [pos, color] : stops) {
          s.presetPositions.push_back(static_cast<float>(pos));
          s.presetColors.push_back(color.rgba());
        }
      // Reflect maps to WrapModeTileFlipX, which BuildBrush turns back into reflect. Every other
      // spread becomes plain tiling.
      s.wrapMode = g->spread() == QGradient::ReflectSpread ? WrapModeTileFlipX : WrapModeTile;
      break;
    }
    case Qt::TexturePattern:
      s.type = BrushTypeTextureFill;
      s.texture = brush.textureImage();
      break;
    // Radial and conical gradients become a path gradient over a circle. A conical gradient has no
    // radius, so it keeps the 100 default. The centre colour and surround colour come from the
    // first and last stops.
    case Qt::RadialGradientPattern:
    case Qt::ConicalGradientPattern: {
      s.type = BrushTypePathGradient;
      QPointF centre;
      double radius = 100;
      if (brush.style() == Qt::RadialGradientPattern) {
        const auto* g = static_cast<const QRadialGradient*>(brush.gradient());
        centre = g->center();
        radius = g->radius();
      } else {
        centre = static_cast<const QConicalGradient*>(brush.gradient())->center();
      }
      QPainterPath circle;
      circle.addEllipse(centre, radius, radius);
      s.boundary = circle.toFillPolygon();
      s.centerPoint = centre;
      const QGradientStops stops = brush.gradient()->stops();
      if (!stops.isEmpty()) {
        s.centerColor = stops.front().second.rgba();
        s.surroundColor = stops.back().second.rgba();
      }
      // Clamp makes painting clip to the circle's bounding box.
      s.wrapMode = WrapModeClamp;
      break;
    }
    default: {
      // Qt's own line and dot patterns: the nearest hatch, clear behind.
      static const std::pair<Qt::BrushStyle, int> kHatches[] = {
          {Qt::HorPattern, 0},    {Qt::VerPattern, 1},    {Qt::FDiagPattern, 2}, {Qt::BDiagPattern, 3},
          {Qt::CrossPattern, 4},  {Qt::DiagCrossPattern, 5}, {Qt::Dense7Pattern, 6}, {Qt::Dense6Pattern, 7},
          {Qt::Dense5Pattern, 11}, {Qt::Dense4Pattern, 12}, {Qt::Dense3Pattern, 13}, {Qt::Dense2Pattern, 16},
          {Qt::Dense1Pattern, 17}};
      // The dense patterns map to the nearest dither percentage; Dense4Pattern, for example, maps
      // to style 12, the 50% dither. The background 0 leaves the gaps clear. A style missing from
      // the table keeps hatchStyle 0.
      s.type = BrushTypeHatchFill;
      s.color = brush.color().rgba();
      s.hatchBack = 0;
      for (const auto& [style, hatch] : kHatches)
        if (brush.style() == style) s.hatchStyle = hatch;
      break;
    }
  }
  return s;
}

}  // namespace lumelo
