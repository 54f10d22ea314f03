// Small pictures made by the tests: image-file bytes and pixel helpers.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace lumelo::test {

// Encodes with Qt's writer ("PNG", "BMP", "JPEG").
std::string EncodeImage(const QImage& image, const char* format);

// A w x h picture of one colour (ARGB).
QImage SolidImage(int w, int h, QRgb argb);

// An animated GIF: every frame w x h of palette indices (4 colours, 0xRRGGBB),
// each with its delay in hundredths of a second.
struct GifFrame {
  std::vector<std::uint8_t> indices;
  int delay = 0;
};
std::string MakeGif(int w, int h, const std::vector<std::uint32_t>& palette, const std::vector<GifFrame>& frames);

// Colours of an image as ARGB, composed over nothing (straight alpha).
QRgb PixelAt(const QImage& image, int x, int y);

// Number of pixels inside `rect` whose colour differs from `background`.
int CountDiffering(const QImage& image, const QRect& rect, QRgb background);

}  // namespace lumelo::test
