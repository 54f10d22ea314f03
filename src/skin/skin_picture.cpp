/*
 * Converts skin-file pictures and colours for Qt. Decoding is left to LoadImageFromBytes, and
 * colours are unpacked from the Windows 0x00BBGGRR layout. A picture then becomes either a mask
 * region of the pixels that are not the cut colour or a copy with the key colour made transparent.
 * Both pixel routines compare only the low 24 bits, so alpha never affects a match.
 */
#include "skin/skin_picture.h"

#include "skin/load_image_from_bytes.h"

#include <utility>
#include <vector>

namespace lumelo {

QImage DecodeSkinPicture(std::string_view bytes) { return LoadImageFromBytes(bytes); }

QColor ColourFromSkin(std::uint32_t colour) {
  // For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

QRegion OutlineRegion(const QImage& picture, QColor cut) {
  if (picture.isNull()) return {};
  // RGB32 makes every scanline a row of QRgb words, whatever the source format.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb cutRgb = cut.rgb() & 0x00FFFFFF;
  // One band of runs per row; a row whose runs equal the row above only makes
  // that band taller, so a plain outline stays a handful of rectangles.
  std::vector<QRect> rects;
  // Index of the first rectangle of the current band; only those rectangles grow when later rows
  // repeat it.
  std::size_t bandStart = 0;
  std::vector<std::pair<int, int>> runs, previous;
  for (int y = 0; y < rgb.height(); ++y) {
    runs.clear();
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width();) {
      if ((line[x] & 0x00FFFFFF) == cutRgb) {
        ++x;
        continue;
      }
      // A run is a maximal span of pixels that are not the cut colour. For example, a 5-pixel row
      // cut at x 0 and 3 gives runs (1,2) and (4,1).
      const int start = x;
      while (x < rgb.width() && (line[x] & 0x00FFFFFF) != cutRgb) ++x;
      runs.emplace_back(start, x - start);
    }
    // A row identical to the one above, including two rows with no runs, adds one pixel of height
    // to each rectangle of the current band.
    if (y > 0 && runs == previous) {
      for (std::size_t i = bandStart; i < rects.size(); ++i) rects[i].setHeight(rects[i].height() + 1);
      continue;
    }
    bandStart = rects.size();
    for (const auto& [x, width] : runs) rects.emplace_back(x, y, width, 1);
    previous.swap(runs);
  }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

QImage WithTransparentColour(const QImage& picture, QColor key) {
  if (picture.isNull()) return picture;
  // ARGB32 is needed so that writing 0 makes the pixel fully transparent.
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb keyRgb = key.rgb() & 0x00FFFFFF;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      if ((line[x] & 0x00FFFFFF) == keyRgb) line[x] = 0;
    }
  }
  return out;
}

}  // namespace lumelo
