// The drawing layer's rows that the player's own drawing uses: playlist rows
// (bitmap, graphics, fills, pictures, text) and pictures loaded from bytes.
#include "skin/brush_object.h"
#include "skin/font_object.h"
#include "skin/graphics_object.h"
#include "skin/image_object.h"
#include "skin/load_image_from_bytes.h"
#include "canvas.h"
#include "test_pictures.h"

#include <QPainter>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace lumelo {
namespace {

using test::Canvas;
using test::CountDiffering;
using test::EncodeImage;
using test::PixelAt;
using test::SolidImage;

// Several tests compare exact pixels drawn in this family, so it must be installed where they run.
constexpr char kCjkFont[] = "WenQuanYi Micro Hei";
// QRgb values in 0xAARRGGBB order, all fully opaque.
constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Pixels whose red channel is neither 0 nor 255: the marks of antialiasing.
int GreyPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // Only red is read: black and white give 0 or 255 there, so any other value comes from
      // blending an edge.
      const int r = qRed(image.pixel(x, y));
      if (r != 0 && r != 255) ++n;
    }
  return n;
}

TEST(DrawingLayer, ColourRuleBuildsArgbFromAWindowsColour) {
  EXPECT_EQ(ArgbFromColorRef(0x00336699, 0x80), 0x80996633u);  // 0x00BBGGRR: R 99, G 66, B 33
  // Alpha 0 below still keeps all three colour bytes: the rule only places the channels and does
  // not premultiply.
  EXPECT_EQ(ArgbFromColorRef(0x00FFFFFF, 0xFF), 0xFFFFFFFFu);
  EXPECT_EQ(ArgbFromColorRef(0x000000FF, 0), 0x00FF0000u);
}

TEST(DrawingLayer, FillRectangleCoversExactlyItsPixels) {
  struct Case {
    float x, y, w, h;
    QRect covered;
  } cases[] = {
      {2, 3, 4, 5, QRect(2, 3, 4, 5)},
      {0, 0, 20, 1, QRect(0, 0, 20, 1)},
      {10, 4, 0, 5, QRect()},   // no width: nothing
      {10, 4, 5, -3, QRect()},  // negative height: nothing
  };
  // A fresh canvas for each case, so no earlier fill can show through.
  for (const Case& c : cases) {
    Canvas canvas(20, 12);
    BrushObject red;
    ASSERT_EQ(red.solidFill(kRed), Ok);
    EXPECT_EQ(canvas.graphics.fillRectangle(red, c.x, c.y, c.w, c.h), Ok);
    const QImage px = canvas.pixels();
    // Every pixel is checked, so a fill reaching one column or row too far fails; the first case
    // must cover x 2 to 5 and y 3 to 7 and nothing else.
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(PixelAt(px, x, y), c.covered.contains(x, y) ? kRed : kWhite) << c.x << "," << c.y << " at " << x << "," << y;
  }
}

TEST(DrawingLayer, FillBlendsAColourWithAlphaOverTheRow) {
  Canvas canvas(4, 4);
  BrushObject half;
  ASSERT_EQ(half.solidFill(ArgbFromColorRef(0x000000FF, 0x80)), Ok);  // red at alpha 128
  ASSERT_EQ(canvas.graphics.fillRectangle(half, 0, 0, 4, 4), Ok);
  // Red at alpha 128 over white keeps red at 255 and leaves green and blue at 255 × (255 − 128) /
  // 255 ≈ 127; the margin of 1 allows for rounding.
  const QRgb p = PixelAt(canvas.pixels(), 1, 1);
  EXPECT_EQ(qRed(p), 255);
  EXPECT_NEAR(qGreen(p), 127, 1);
  EXPECT_NEAR(qBlue(p), 127, 1);
}

TEST(DrawingLayer, DrawImageAtAPointKeepsItsSizeAndIntoARectangleScalesIt) {
  // A 2 x 2 picture: red, green / blue, black.
  QImage quad(2, 2, QImage::Format_ARGB32);
  quad.setPixel(0, 0, kRed);
  quad.setPixel(1, 0, kGreen);
  quad.setPixel(0, 1, kBlue);
  quad.setPixel(1, 1, kBlack);
  ImageObject picture;
  // Going through PNG bytes makes the picture pass through the same decoder the player's pictures
  // use.
  ASSERT_EQ(picture.loadFromBytes(EncodeImage(quad, "PNG")), Ok);

  Canvas canvas(30, 20);
  // Unscaled at (3, 2) the picture covers x 3 to 4 and y 2 to 3, which the white at (5, 2) and (3,
  // 4) bounds.
  ASSERT_EQ(canvas.graphics.drawImage(picture, 3, 2), Ok);
  // Scaled 4 times: the outer corner of each quadrant keeps its colour.
  ASSERT_EQ(canvas.graphics.drawImageRect(picture, 10, 0, 8, 8), Ok);
  const QImage px = canvas.pixels();
  EXPECT_EQ(PixelAt(px, 3, 2), kRed);
  EXPECT_EQ(PixelAt(px, 4, 2), kGreen);
  EXPECT_EQ(PixelAt(px, 3, 3), kBlue);
  EXPECT_EQ(PixelAt(px, 4, 3), kBlack);
  EXPECT_EQ(PixelAt(px, 5, 2), kWhite);
  EXPECT_EQ(PixelAt(px, 3, 4), kWhite);
  // The 8 × 8 target at x 10 gives each source pixel a 4 × 4 block over x 10 to 17 and y 0 to 7,
  // whose corners are checked, with (18, 3) and (12, 8) just outside.
  EXPECT_EQ(PixelAt(px, 10, 0), kRed);
  EXPECT_EQ(PixelAt(px, 17, 0), kGreen);
  EXPECT_EQ(PixelAt(px, 10, 7), kBlue);
  EXPECT_EQ(PixelAt(px, 17, 7), kBlack);
  EXPECT_EQ(PixelAt(px, 18, 3), kWhite);
  EXPECT_EQ(PixelAt(px, 12, 8), kWhite);

  ImageObject none;
  // An image object holding nothing is refused by both forms of drawImage.
  EXPECT_EQ(canvas.graphics.drawImage(none, 0, 0), InvalidParameter);
  EXPECT_EQ(canvas.graphics.drawImageRect(none, 0, 0, 4, 4), InvalidParameter);
}

TEST(DrawingLayer, DrawImageBlendsThePicturesAlpha) {
  ImageObject picture;
  // An alpha of zero must leave the white background untouched, which only happens if drawImage
  // blends.
  picture.attach(SolidImage(4, 4, 0x000000FF));  // fully transparent blue
  Canvas canvas(8, 8);
  ASSERT_EQ(canvas.graphics.drawImage(picture, 0, 0), Ok);
  EXPECT_EQ(PixelAt(canvas.pixels(), 1, 1), kWhite);
}

TEST(DrawingLayer, DrawStringDrawsGbkTextInTheNamedCjkFont) {
  FontObject font;
  ASSERT_EQ(font.create(kCjkFont, 12, FontStyleBold, UnitPixel), Ok);
  BrushObject black;
  ASSERT_EQ(black.solidFill(kBlack), Ok);

  Canvas canvas(90, 30);
  // drawString takes the text as GBK bytes.
  ASSERT_EQ(canvas.graphics.drawString("播放列表", 5, 5, font, black), Ok);
  const QImage drawn = canvas.pixels();

  // The same text given to Qt directly as UTF-16 gives the same pixels.
  QImage expected(90, 30, QImage::Format_RGB32);
  expected.fill(Qt::white);
  {
    QPainter p(&expected);
    QFont f = *font.handle();
    // The reference uses full hinting; equal pixels show drawString draws the same way, anchored
    // at the point's top left and unclipped.
    f.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(5, 5, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromUtf16(u"播放列表"));
  }
  EXPECT_EQ(drawn, expected);

  // Four 12-pixel characters right of and below the point; nothing above or left.
  EXPECT_GT(CountDiffering(drawn, QRect(5, 5, 50, 18), kWhite), 60);
  EXPECT_EQ(CountDiffering(drawn, QRect(0, 0, 90, 4), kWhite), 0);
  EXPECT_EQ(CountDiffering(drawn, QRect(0, 0, 4, 30), kWhite), 0);
  EXPECT_EQ(CountDiffering(drawn, QRect(60, 0, 30, 30), kWhite), 0);
}

TEST(DrawingLayer, DrawStringWithEmptyTextDrawsNothing) {
  FontObject font;
  ASSERT_EQ(font.create(kCjkFont, 12, FontStyleRegular, UnitPixel), Ok);
  BrushObject black;
  ASSERT_EQ(black.solidFill(kBlack), Ok);
  Canvas canvas(40, 20);
  EXPECT_EQ(canvas.graphics.drawString("", 2, 2, font, black), Ok);
  EXPECT_EQ(canvas.graphics.drawString(std::string("\0abc", 4), 2, 2, font, black), Ok);  // ends at the zero byte
  EXPECT_EQ(CountDiffering(canvas.pixels(), QRect(0, 0, 40, 20), kWhite), 0);
}

TEST(DrawingLayer, DrawStringEndsAtAZeroByte) {
  FontObject font;
  ASSERT_EQ(font.create(kCjkFont, 12, FontStyleRegular, UnitPixel), Ok);
  BrushObject black;
  ASSERT_EQ(black.solidFill(kBlack), Ok);
  Canvas whole(60, 20), cut(60, 20);
  ASSERT_EQ(whole.graphics.drawString("播放", 2, 2, font, black), Ok);
  // Nine bytes: two two-byte GBK characters, the zero byte, then two more characters that must not
  // be drawn.
  ASSERT_EQ(cut.graphics.drawString(std::string("播放\0列表", 9), 2, 2, font, black), Ok);
  EXPECT_EQ(whole.pixels(), cut.pixels());
}

TEST(DrawingLayer, DrawStringNeedsAFontAndABrush) {
  FontObject font, none;
  BrushObject black, noBrush;
  ASSERT_EQ(font.create(kCjkFont, 12, FontStyleRegular, UnitPixel), Ok);
  ASSERT_EQ(black.solidFill(kBlack), Ok);
  Canvas canvas(20, 20);
  // A font or brush that was never created is refused, as is a graphics with no image under it.
  EXPECT_EQ(canvas.graphics.drawString("a", 0, 0, none, black), InvalidParameter);
  EXPECT_EQ(canvas.graphics.drawString("a", 0, 0, font, noBrush), InvalidParameter);
  GraphicsObject empty;
  EXPECT_EQ(empty.drawString("a", 0, 0, font, black), InvalidParameter);
}

TEST(DrawingLayer, SmoothingModeSwitchesShapeAntialiasing) {
  const struct {
    int mode;
    bool smooth;
  } cases[] = {{SmoothingModeDefault, false},     {SmoothingModeHighSpeed, false}, {SmoothingModeNone, false},
               {SmoothingModeHighQuality, true},  {SmoothingModeAntiAlias, true},  {SmoothingModeAntiAlias8x8, true}};
  for (const auto& c : cases) {
    Canvas canvas(40, 40, c.mode);
    int read = -1;
    EXPECT_EQ(canvas.graphics.getSmoothingMode(read), Ok);
    EXPECT_EQ(read, c.mode);
    BrushObject black;
    ASSERT_EQ(black.solidFill(kBlack), Ok);
    // Fractional coordinates put the ellipse's edges across pixels, so an antialiased mode leaves
    // grey edge pixels while the others give only black and white.
    ASSERT_EQ(canvas.graphics.fillEllipse(black, 3.3f, 4.1f, 30, 25), Ok);
    EXPECT_EQ(GreyPixels(canvas.pixels()) > 0, c.smooth) << "mode " << c.mode;
  }
  Canvas canvas(4, 4);
  EXPECT_EQ(canvas.graphics.setSmoothingMode(6), InvalidParameter);
  EXPECT_EQ(canvas.graphics.setSmoothingMode(-1), InvalidParameter);
}

TEST(DrawingLayer, TextRenderingHintSwitchesTextAntialiasing) {
  const struct {
    int hint;
    bool smooth;
  } cases[] = {{TextRenderingHintSingleBitPerPixelGridFit, false}, {TextRenderingHintSingleBitPerPixel, false},
               {TextRenderingHintAntiAliasGridFit, true},          {TextRenderingHintAntiAlias, true},
               {TextRenderingHintSystemDefault, true}};
  FontObject font;
  ASSERT_EQ(font.create(kCjkFont, 13, FontStyleBold, UnitPixel), Ok);
  BrushObject black;
  ASSERT_EQ(black.solidFill(kBlack), Ok);
  for (const auto& c : cases) {
    Canvas canvas(80, 24, SmoothingModeNone, c.hint);
    int read = -1;
    EXPECT_EQ(canvas.graphics.getTextRenderingHint(read), Ok);
    EXPECT_EQ(read, c.hint);
    // At least 40 inked pixels are required so the no-grey result of the one-bit hints cannot come
    // from a blank canvas.
    ASSERT_EQ(canvas.graphics.drawString("微软雅黑", 2, 2, font, black), Ok);
    const QImage px = canvas.pixels();
    EXPECT_GT(CountDiffering(px, px.rect(), kWhite), 40) << "hint " << c.hint;
    EXPECT_EQ(GreyPixels(px) > 0, c.smooth) << "hint " << c.hint;
  }
  Canvas canvas(4, 4);
  EXPECT_EQ(canvas.graphics.setTextRenderingHint(6), InvalidParameter);
}

TEST(DrawingLayer, BitmapFromMemoryDrawsIntoTheCallersPixels) {
  // The buffer starts at zero, so any zero left afterwards marks a pixel the fill did not reach.
  std::vector<std::uint32_t> pixels(8 * 4, 0);
  ImageObject bitmap;
  // A stride of 8 × 4 = 32 bytes is exactly one row of eight 32-bit pixels.
  ASSERT_EQ(bitmap.bitmapFromMemory(8, 4, 8 * 4, PixelFormat32bppARGB, reinterpret_cast<std::uint8_t*>(pixels.data())), Ok);
  {
    // The graphics lives only in this block, so painting has ended before the caller's buffer is
    // read.
    GraphicsObject graphics;
    ASSERT_EQ(graphics.fromImage(bitmap), Ok);
    BrushObject red;
    ASSERT_EQ(red.solidFill(kRed), Ok);
    ASSERT_EQ(graphics.fillRectangle(red, 2, 1, 3, 2), Ok);
  }
  // The 3 × 2 fill at (2, 1) covers x 2 to 4 and y 1 to 2; index 1*8+2 is its top-left pixel and
  // 2*8+4 its bottom-right, while 0 and 3*8+7 are corners outside it.
  EXPECT_EQ(pixels[1 * 8 + 2], kRed);
  EXPECT_EQ(pixels[2 * 8 + 4], kRed);
  EXPECT_EQ(pixels[0], 0u);
  EXPECT_EQ(pixels[3 * 8 + 7], 0u);
  int format = 0;
  EXPECT_EQ(bitmap.pixelFormat(format), Ok);
  EXPECT_EQ(format, PixelFormat32bppARGB);
}

TEST(DrawingLayer, BitmapFromMemoryRejectsBadLayoutsAndStaysEmpty) {
  // 256 bytes is more than the largest layout asks for (4 × 4 pixels × 4 bytes = 64).
  std::vector<std::uint8_t> buffer(256);
  const struct {
    int w, h, stride, format;
    bool withPixels;
    Status expected;
  } cases[] = {
      {0, 4, 16, PixelFormat32bppRGB, true, InvalidParameter},
      {4, -1, 16, PixelFormat32bppRGB, true, InvalidParameter},
      {4, 4, 15, PixelFormat32bppRGB, true, InvalidParameter},   // not a multiple of 4
      {4, 4, 12, PixelFormat32bppRGB, true, InvalidParameter},   // shorter than a row
      {4, 4, -16, PixelFormat32bppRGB, true, NotImplemented},    // bottom-up rows
      {4, 4, 16, 0x1234, true, InvalidParameter},                // not a pixel format
      {4, 4, 16, PixelFormat4bppIndexed, false, NotImplemented}, // no Qt counterpart
      {4, 4, 12, PixelFormat24bppRGB, true, Ok},
      {4, 4, 0, PixelFormat8bppIndexed, false, Ok},
  };
  for (const auto& c : cases) {
    ImageObject bitmap;
    // Each case starts with a picture held, so the check below shows that a refused layout also
    // leaves the object empty.
    bitmap.attach(SolidImage(2, 2, kRed));
    // A 24-bit row of four pixels needs exactly 12 bytes, so stride 12 is accepted there but is
    // short for 32-bit pixels; without a buffer the 8-bit case is accepted even with stride 0.
    EXPECT_EQ(bitmap.bitmapFromMemory(c.w, c.h, c.stride, c.format, c.withPixels ? buffer.data() : nullptr), c.expected)
        << c.w << "x" << c.h << " stride " << c.stride;
    EXPECT_EQ(bitmap.handle() != nullptr, c.expected == Ok);
  }
}

// Counts the releases of pictures built over a caller's buffer.
int gReleased = 0;
// The picture is built over storage with a cleanup function that counts each release; storage must
// outlive the picture.
QImage CountedImage(std::vector<std::uint32_t>& storage) {
  storage.assign(4, 0xFF123456);
  return QImage(reinterpret_cast<uchar*>(storage.data()), 2, 2, 8, QImage::Format_ARGB32,
                [](void*) { ++gReleased; }, nullptr);
}

TEST(DrawingLayer, AttachReleasesTheHeldObjectFirst) {
  // The counter is global, so it is reset before counting.
  gReleased = 0;
  std::vector<std::uint32_t> first, second;
  {
    ImageObject image;
    image.attach(CountedImage(first));
    EXPECT_EQ(gReleased, 0);
    // Attaching a second picture releases the first before holding the new one.
    image.attach(CountedImage(second));
    EXPECT_EQ(gReleased, 1);
    EXPECT_EQ(image.loadFromBytes("not a picture"), UnknownImageFormat);  // a failed load still releases
    EXPECT_EQ(gReleased, 2);
    EXPECT_EQ(image.handle(), nullptr);
    // Attached again so that destroying the object at the end of the block gives the third
    // release.
    image.attach(CountedImage(first));
  }
  EXPECT_EQ(gReleased, 3);  // destroying the object releases it too

  // A graphics attached over another ends the old painter.
  ImageObject a, b;
  a.attach(SolidImage(4, 4, kWhite));
  b.attach(SolidImage(4, 4, kWhite));
  GraphicsObject graphics;
  ASSERT_EQ(graphics.fromImage(a), Ok);
  // fromImage opens a painter on the image, which paintingActive shows.
  EXPECT_TRUE(a.handle()->paintingActive());
  ASSERT_EQ(graphics.fromImage(b), Ok);
  EXPECT_FALSE(a.handle()->paintingActive());
  EXPECT_TRUE(b.handle()->paintingActive());
  // Releasing an image ends the painter on it; the graphics then refuses work.
  b.attach(SolidImage(4, 4, kWhite));
  BrushObject red;
  red.solidFill(kRed);
  EXPECT_EQ(graphics.fillRectangle(red, 0, 0, 1, 1), WrongState);

  BrushObject brush;
  brush.solidFill(kRed);
  // Attaching a brush replaces the solid red one, so the colour read back is blue.
  brush.attach(QBrush(Qt::blue));
  Argb colour = 0;
  EXPECT_EQ(brush.getSolidColor(colour), Ok);
  EXPECT_EQ(colour, kBlue);
}

TEST(DrawingLayer, LoadImageFromBytesDecodesThePlayersFormats) {
  const QImage red = SolidImage(6, 4, kRed);
  const struct {
    const char* format;
    int tolerance;
  } cases[] = {{"PNG", 0}, {"BMP", 0}, {"JPEG", 8}};
  for (const auto& c : cases) {
    const QImage image = LoadImageFromBytes(EncodeImage(red, c.format));
    ASSERT_FALSE(image.isNull()) << c.format;
    EXPECT_EQ(image.size(), QSize(6, 4));
    const QRgb p = PixelAt(image, 2, 2);
    EXPECT_NEAR(qRed(p), 255, c.tolerance) << c.format;
    EXPECT_NEAR(qGreen(p), 0, c.tolerance) << c.format;
  }
  // An animated GIF gives its first frame.
  const std::string gif = test::MakeGif(3, 2, {0xFF0000, 0x00FF00}, {{{0, 0, 0, 0, 0, 0}, 10}, {{1, 1, 1, 1, 1, 1}, 20}});
  const QImage first = LoadImageFromBytes(gif);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.size(), QSize(3, 2));
  EXPECT_EQ(PixelAt(first, 1, 1), kRed);
}

bool ImagePluginMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  // Any mapped file under an imageformats folder counts as a loaded Qt image plugin.
  while (std::getline(maps, line))
    if (line.find("/imageformats/") != std::string::npos) return true;
  return false;
}

// The skin's and the built-in pictures' formats are decoded by Qt itself:
// no image plugin is loaded to guess what they are.
// (Written by hand: Qt's encoders load the plugins themselves.)
TEST(DrawingLayer, PngAndBmpDecodeWithoutLoadingAnImagePlugin) {
  // The PNG is kept as base64 text, so no Qt encoder runs to make it.
  const QByteArray png = QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");
  // A 2 x 2 bitmap, 24 bits, each row padded to 8 bytes.
  std::string bmp("BM");
  // Appends a 32-bit value with its lowest byte first, as BMP headers store numbers.
  const auto le32 = [&bmp](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // The header fields in order: file size (14 + 40 header bytes = 54, plus 16 pixel bytes),
  // reserved, pixel data offset 54, info header size 40, width 2, height 2.
  le32(54 + 16), le32(0), le32(54), le32(40), le32(2), le32(2);
  bmp += std::string("\x01\x00\x18\x00", 4);  // one plane, 24 bits
  // Then no compression, 16 bytes of pixel data (two rows of 2 × 3 = 6 bytes, padded to 8), the
  // two resolution fields and two zero colour counts.
  le32(0), le32(16), le32(2835), le32(2835), le32(0), le32(0);
  bmp += std::string(16, '\x7F');
  // Checked before the decodes too: the final check only shows the decodes loaded nothing if
  // nothing was mapped at the start.
  ASSERT_FALSE(ImagePluginMapped());
  EXPECT_EQ(LoadImageFromBytes(std::string_view(png.constData(), static_cast<std::size_t>(png.size()))).size(),
            QSize(1, 1));
  EXPECT_EQ(LoadImageFromBytes(bmp).size(), QSize(2, 2));
  EXPECT_FALSE(ImagePluginMapped());
}

TEST(DrawingLayer, BytesThatDoNotDecodeGiveNoImage) {
  const std::string png = EncodeImage(SolidImage(16, 16, kRed), "PNG");
  const std::string gif = test::MakeGif(3, 2, {0xFF0000}, {{{0, 0, 0, 0, 0, 0}, 10}});
  std::string random(200, '\0');
  // The same fixed byte pattern every run, so a failure can be reproduced.
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919 + 13) & 0xFF);
  const std::string cases[] = {
      "",
      random,
      png.substr(0, png.size() / 2),  // truncated inside the image data
      png.substr(0, 8),               // the signature alone
      gif.substr(0, 13),              // header without any frame
      "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>",  // not a format the layer reads
      std::string("BM") + std::string(60, '\xFF'),                      // a bitmap header with nonsense
  };
  for (const std::string& bytes : cases) {
    EXPECT_TRUE(LoadImageFromBytes(bytes).isNull()) << bytes.size();
    ImageObject image;
    // The object form fails as well and must be left holding nothing.
    EXPECT_NE(image.loadFromBytes(bytes), Ok);
    EXPECT_EQ(image.handle(), nullptr);
  }
}

TEST(DrawingLayer, SavesPngBytesThatLoadBackAtTheSameSize) {
  ImageObject image;
  image.attach(SolidImage(7, 5, 0x80FF8000));
  // The string starts non-empty, so the signature check shows the save replaces its contents
  // rather than appending.
  std::string bytes = "old";
  ASSERT_EQ(image.saveToBytes(bytes, kPngEncoderClsid), Ok);
  // Every PNG begins with these eight signature bytes.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
  ImageObject back;
  ASSERT_EQ(back.loadFromBytes(bytes), Ok);
  unsigned w = 0, h = 0;
  EXPECT_EQ(back.width(w), Ok);
  EXPECT_EQ(back.height(h), Ok);
  EXPECT_EQ(w, 7u);
  EXPECT_EQ(h, 5u);
  Argb p = 0;
  EXPECT_EQ(back.getPixel(3, 2, p), Ok);
  // The half-alpha pixel must come back exactly, with no loss from the round trip.
  EXPECT_EQ(p, 0x80FF8000u);
  Guid raw{}, png{};
  GuidFromText(kImageFormatPng, png);
  EXPECT_EQ(back.rawFormat(raw), Ok);
  EXPECT_EQ(raw, png);

  // Lower-case class ids are accepted; unknown or malformed ones are not.
  std::string bmp;
  // The lower-case id must save bytes in the bitmap format, which begin with BM.
  EXPECT_EQ(image.saveToBytes(bmp, "{557cf400-1a04-11d3-9a73-0000f81ef32e}"), Ok);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  for (const char* clsid : {"{00000000-0000-0000-0000-000000000000}", "557CF406-1A04-11D3-9A73-0000F81EF32E", ""}) {
    std::string out = "old";
    // Each of these ids is refused, and the output is emptied rather than left holding "old".
    EXPECT_EQ(image.saveToBytes(out, clsid), UnknownImageFormat) << clsid;
    EXPECT_TRUE(out.empty());
  }
  ImageObject none;
  std::string out;
  // An object holding no image cannot be saved.
  EXPECT_EQ(none.saveToBytes(out, kPngEncoderClsid), InvalidParameter);
}

TEST(DrawingLayer, ListsTheEncodersUnderTheirClassIds) {
  std::vector<ImageCodecInfo> encoders;
  ASSERT_EQ(ImageObject::listEncoders(encoders), Ok);
  Guid png{};
  GuidFromText(kPngEncoderClsid, png);
  // The PNG encoder is found by its class id, not by its place in the list.
  const auto it = std::find_if(encoders.begin(), encoders.end(), [&](const ImageCodecInfo& e) { return e.clsid == png; });
  ASSERT_NE(it, encoders.end());
  EXPECT_EQ(it->mimeType, "image/png");
  EXPECT_EQ(it->formatDescription, "PNG");
  EXPECT_EQ(GuidToText(it->formatId), kImageFormatPng);
  // One 8-byte signature whose mask is all 0xFF, so every signature byte must match.
  EXPECT_EQ(it->sigCount, 1u);
  EXPECT_EQ(it->sigSize, 8u);
  EXPECT_EQ(it->sigPattern, std::string("\x89PNG\r\n\x1A\n", 8));
  EXPECT_EQ(it->sigMask, std::string(8, '\xFF'));
  EXPECT_TRUE(it->flags & ImageCodecFlagsEncoder);
  // Every listed encoder really saves.
  ImageObject image;
  image.attach(SolidImage(3, 3, kRed));
  // Every listed encoder must produce bytes that load back, so the list never names a format that
  // cannot be saved.
  for (const ImageCodecInfo& e : encoders) {
    std::string bytes;
    EXPECT_EQ(image.saveToBytes(bytes, GuidToText(e.clsid)), Ok) << e.formatDescription;
    EXPECT_FALSE(LoadImageFromBytes(bytes).isNull()) << e.formatDescription;
  }
}

TEST(DrawingLayer, TwoFrameGifLoadsOnFrameZeroWithItsDelays) {
  // Two 4 × 2 frames (8 palette indices each), red then green, with delays 10 and 25 that
  // frameDelays must report in order.
  const std::string gif = test::MakeGif(4, 2, {0xFF0000, 0x00FF00},
                                        {{{0, 0, 0, 0, 0, 0, 0, 0}, 10}, {{1, 1, 1, 1, 1, 1, 1, 1}, 25}});
  ImageObject image;
  ASSERT_EQ(image.loadFromBytes(gif), Ok);
  // Kept to show that selecting a frame changes the pixels without replacing the image object's
  // handle.
  const QImage* handle = image.handle();
  Argb p = 0;
  EXPECT_EQ(image.getPixel(1, 1, p), Ok);
  EXPECT_EQ(p, kRed);
  unsigned count = 0;
  EXPECT_EQ(image.frameCount(count), Ok);
  EXPECT_EQ(count, 2u);
  std::vector<std::int32_t> delays;
  EXPECT_EQ(image.frameDelays(delays), Ok);
  EXPECT_EQ(delays, (std::vector<std::int32_t>{10, 25}));
  Guid raw{};
  EXPECT_EQ(image.rawFormat(raw), Ok);
  EXPECT_EQ(GuidToText(raw), kImageFormatGif);

  Guid time{}, page{};
  GuidFromText(kFrameDimensionTime, time);
  GuidFromText(kFrameDimensionPage, page);
  EXPECT_EQ(image.selectFrame(time, 1), Ok);
  EXPECT_EQ(image.handle(), handle);  // the same image shows another frame
  EXPECT_EQ(image.getPixel(1, 1, p), Ok);
  EXPECT_EQ(p, kGreen);
  // Only frames 0 and 1 exist, and a GIF's frames are reached only through the time dimension.
  EXPECT_EQ(image.selectFrame(time, 2), InvalidParameter);
  EXPECT_EQ(image.selectFrame(page, 0), InvalidParameter);
  EXPECT_EQ(image.selectFrame(time, 0), Ok);
  EXPECT_EQ(image.getPixel(1, 1, p), Ok);
  EXPECT_EQ(p, kRed);
}

TEST(DrawingLayer, AStillPictureHasOneFrameAndNoDelays) {
  ImageObject image;
  ASSERT_EQ(image.loadFromBytes(EncodeImage(SolidImage(3, 3, kRed), "PNG")), Ok);
  unsigned count = 0;
  EXPECT_EQ(image.frameCount(count), Ok);
  EXPECT_EQ(count, 1u);
  std::vector<std::int32_t> delays;
  EXPECT_EQ(image.frameDelays(delays), PropertyNotFound);
  Guid time{}, page{};
  GuidFromText(kFrameDimensionTime, time);
  GuidFromText(kFrameDimensionPage, page);
  EXPECT_EQ(image.selectFrame(time, 0), InvalidParameter);  // as loading from bytes expects for non-GIF pictures
  // A still picture has a single page: page 0 is accepted and page 1 is out of range.
  EXPECT_EQ(image.selectFrame(page, 0), Ok);
  EXPECT_EQ(image.selectFrame(page, 1), InvalidParameter);
}

TEST(DrawingLayer, FontsAreFoundByGbkNameIncludingWindowsChineseNames) {
  const struct {
    const char* family;
    Status expected;
  } cases[] = {
      {"文泉驿微米黑", Ok},  // GBK name of an installed family
      {kCjkFont, Ok},
      {"宋体", Ok},          // stands in through an installed CJK family
      {"微软雅黑", Ok},
      {"No Such Family 42", FontFamilyNotFound},
      {"", FontFamilyNotFound},
  };
  for (const auto& c : cases) {
    FontObject font;
    EXPECT_EQ(font.create(c.family, 12, FontStyleBold, UnitPixel), c.expected) << c.family;
    // A handle exists exactly when creation succeeds; a family that is not found leaves none.
    EXPECT_EQ(font.handle() != nullptr, c.expected == Ok);
  }
  // "宋体" draws Chinese text.
  FontObject song;
  ASSERT_EQ(song.create("宋体", 12, FontStyleRegular, UnitPixel), Ok);
  BrushObject black;
  black.solidFill(kBlack);
  Canvas canvas(40, 20);
  ASSERT_EQ(canvas.graphics.drawString("正在播放", 1, 1, song, black), Ok);
  // Over 30 inked pixels show that the substituted family really drew the Chinese text.
  EXPECT_GT(CountDiffering(canvas.pixels(), QRect(0, 0, 40, 20), kWhite), 30);
}

}  // namespace
}  // namespace lumelo
