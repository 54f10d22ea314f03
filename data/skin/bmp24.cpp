/*
 * Turns a QImage into the bytes of an uncompressed 24-bit BMP file. Put16 and Put32 append
 * little-endian header fields. EncodeBmp24 first converts the image to RGB32 so every scan line
 * can be read as QRgb. It then writes the 14-byte file header and the 40-byte info header,
 * followed by the rows.
 */
#include "bmp24.h"

#include <cstdint>

namespace lumelo {
namespace {

// Low byte first, as every BMP header field is little-endian.
void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeBmp24(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const auto width = static_cast<std::uint32_t>(rgb.width());
  const auto height = static_cast<std::uint32_t>(rgb.height());
  // Each row is rounded up to a multiple of four bytes: width 5 gives 15 bytes, padded to 16.
  const std::uint32_t stride = (width * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = stride * height;
  constexpr std::uint32_t kHeaderBytes = 14 + 40;

  std::string out;
  out.reserve(kHeaderBytes + pixelBytes);
  out += "BM";
  Put32(out, kHeaderBytes + pixelBytes);
  Put32(out, 0);
  Put32(out, kHeaderBytes);
  Put32(out, 40);
  Put32(out, width);
  Put32(out, height);
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, pixelBytes);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // A positive height in the header means rows are stored bottom row first.
  for (int y = rgb.height() - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (std::uint32_t x = 0; x < width; ++x) {
      // BMP stores each pixel as blue, green, red.
      out.push_back(static_cast<char>(qBlue(line[x])));
      out.push_back(static_cast<char>(qGreen(line[x])));
      out.push_back(static_cast<char>(qRed(line[x])));
    }
    out.append(stride - width * 3, '\0');
  }
  return out;
}

}  // namespace lumelo
