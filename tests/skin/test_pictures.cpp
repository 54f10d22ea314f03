/*
 * Builds test pictures in memory: images encoded into any format Qt can write, solid ARGB images,
 * and a hand-made animated GIF with a four-colour palette. Two pixel readers serve comparisons.
 * MakeGif writes each frame's LZW codes through BitWriter, with a clear code before every two
 * pixels so codes never widen past 3 bits. It then cuts the frame data into length-prefixed
 * sub-blocks of at most 255 bytes.
 */
#include "test_pictures.h"

#include <QBuffer>

namespace lumelo::test {

std::string EncodeImage(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  // Building from pointer and size keeps zero bytes that binary formats contain.
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QImage SolidImage(int w, int h, QRgb argb) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(QColor::fromRgba(argb));
  return image;
}

namespace {

// Codes of fixed width, least significant bit first, as GIF packs them.
struct BitWriter {
  // Holds the bits not yet written, lowest first. put(4,3) then put(1,3) leaves pending = 4 | 1<<3
  // = 12 with bits 6, and no byte is written yet.
  std::string bytes;
  std::uint32_t pending = 0;
  int bits = 0;
  void put(unsigned code, int width) {
    pending |= code << bits;
    bits += width;
    while (bits >= 8) {
      bytes.push_back(static_cast<char>(pending & 0xFF));
      pending >>= 8;
      bits -= 8;
    }
  }
  // The last partial byte is written with its high bits zero.
  void flush() {
    if (bits > 0) bytes.push_back(static_cast<char>(pending & 0xFF));
    pending = 0;
    bits = 0;
  }
};

// Writes the low byte of v and then the next one, the order GIF uses; higher bits are dropped.
void Le16(std::string& s, int v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

std::string MakeGif(int w, int h, const std::vector<std::uint32_t>& palette, const std::vector<GifFrame>& frames) {
  std::string s = "GIF89a";
  Le16(s, w);
  Le16(s, h);
  // A size field of 1 means 2^(1+1) = 4 entries, so exactly four colours follow.
  s.push_back(static_cast<char>(0x80 | 0x10 | 0x01));  // global table of 4 colours
  s.push_back(0);
  s.push_back(0);
  for (int i = 0; i < 4; ++i) {
    // Colours are 0xRRGGBB, and slots past the end of the palette are written as black.
    const std::uint32_t c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
    s.push_back(static_cast<char>((c >> 16) & 0xFF));
    s.push_back(static_cast<char>((c >> 8) & 0xFF));
    s.push_back(static_cast<char>(c & 0xFF));
  }
  s += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop forever
  for (const GifFrame& f : frames) {
    s += "\x21\xF9\x04";
    s.push_back(0x04);  // keep the frame when the next one comes
    // The delay is in hundredths of a second.
    Le16(s, f.delay);
    s.push_back(0);
    s.push_back(0);
    s.push_back(0x2C);
    Le16(s, 0);
    Le16(s, 0);
    Le16(s, w);
    Le16(s, h);
    s.push_back(0);
    s.push_back(2);  // minimum code size: 3-bit codes, clear = 4, end = 5
    // A clear code before every pair of pixels keeps the code width at 3 bits.
    BitWriter out;
    // Four pixels a, b, c, d give the codes 4 a b 4 c d followed by the end code 5. That is 21
    // bits, which makes three bytes.
    for (std::size_t i = 0; i < f.indices.size(); ++i) {
      if (i % 2 == 0) out.put(4, 3);
      out.put(f.indices[i], 3);
    }
    out.put(5, 3);
    out.flush();
    // Each sub-block starts with its length; the zero pushed after the loop ends the frame data.
    for (std::size_t i = 0; i < out.bytes.size(); i += 255) {
      const std::size_t n = std::min<std::size_t>(255, out.bytes.size() - i);
      s.push_back(static_cast<char>(n));
      s += out.bytes.substr(i, n);
    }
    s.push_back(0);
  }
  // The trailer byte ends the file.
  s.push_back(0x3B);
  return s;
}

QRgb PixelAt(const QImage& image, int x, int y) { return image.pixelColor(x, y).rgba(); }

// The rectangle is clipped to the image, so parts outside it are ignored and an empty overlap
// counts 0. The comparison covers all four channels, alpha included.
int CountDiffering(const QImage& image, const QRect& rect, QRgb background) {
  int n = 0;
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (PixelAt(image, x, y) != background) ++n;
  return n;
}

}  // namespace lumelo::test
