// Every remaining row of the drawing layer, called once and checked: one
// table per class. Rows used by the player's drawing are in drawing_layer_test.
#include "canvas.h"
#include "skin/drawing_geometry.h"
#include "skin/font_family_object.h"
#include "skin/font_object.h"
#include "skin/memory_stream_object.h"
#include "temp_dir.h"
#include "test_pictures.h"
#include "text/gbk.h"

#include <QIcon>
#include <QPaintEvent>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace lumelo {
namespace {

using test::Canvas;
using test::EncodeImage;
using test::SolidImage;

// Opaque ARGB colours that every pixel check compares against; pixels a test never paints are
// expected to read back as kWhite unless the Canvas is given another background.
constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00,
               kBlue = 0xFF0000FF;

// One named check in a table; the name is handed to SCOPED_TRACE so that a failing expectation
// reports which row it came from.
struct Row {
  const char* name;
  std::function<void()> check;
};

// Runs the rows in table order, each exactly once; rows of one table may capture the same object
// by reference, so a later row can rely on what an earlier row left behind, as the memory stream
// and image tables do.
void RunRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    // The trace lives only for this iteration, so a failure names just the current row; an ASSERT
    // inside a row returns only from that row's lambda, so the rows after it still run.
    SCOPED_TRACE(row.name);
    row.check();
  }
}

// Compares red, green and blue separately and ignores alpha; each channel may differ by at most
// tolerance, so 0xFF807F7F against qRgb(128, 128, 128) passes with tolerance 2, and 0x00FFFFFF
// matches opaque white.
bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Red, green / blue, black.
QImage Quad() {
  // With four distinct opaque corners, a single output pixel tells which source pixel landed
  // there, so the mirroring, cropping, tiling and texture checks below can each be decided by one
  // colour.
  QImage quad(2, 2, QImage::Format_ARGB32);
  quad.setPixel(0, 0, kRed);
  quad.setPixel(1, 0, kGreen);
  quad.setPixel(0, 1, kBlue);
  quad.setPixel(1, 1, kBlack);
  return quad;
}

// Converts registry text into the binary Guid that encoder calls take; the success flag of
// GuidFromText is dropped, so only constants that parse are passed here.
Guid G(std::string_view text) {
  Guid g{};
  GuidFromText(text, g);
  return g;
}

// Builds a closed rectangular path; the tests use it as a drawable path, as a region to fill and
// as a clip.
QPainterPath RectPath(qreal x, qreal y, qreal w, qreal h) {
  QPainterPath p;
  p.addRect(x, y, w, h);
  return p;
}

// GuidFromText and GuidToText are checked against a known constant, then against malformed input
// that must be refused.
TEST(DrawingRows, GuidsReadAndWriteTheRegistryForm) {
  Guid g{};
  // The first field is stored with its lowest byte at index 0 and its highest at index 3, while
  // index 8 takes the first byte of the fourth group in the order written.
  ASSERT_TRUE(GuidFromText(kFrameDimensionTime, g));
  EXPECT_EQ(g[0], 0x6D);  // first field little-endian
  EXPECT_EQ(g[3], 0x6A);
  EXPECT_EQ(g[8], 0x83);
  // Writing the parsed value back must reproduce the constant's text exactly, including braces,
  // separators and letter case.
  EXPECT_EQ(GuidToText(g), kFrameDimensionTime);
  // Each bad input differs from the registry form in one way: empty, one hex digit short, a plus
  // instead of a hyphen, a non-hex digit, or no braces plus trailing characters.
  for (const char* bad : {"", "{6AEDBD6D-3FB5-418A-83A6-7F45229DC87}", "{6AEDBD6D+3FB5-418A-83A6-7F45229DC872}",
                          "{6AEDBD6D-3FB5-418A-83A6-7F45229DC87G}", "6AEDBD6D-3FB5-418A-83A6-7F45229DC872XX"}) {
    EXPECT_FALSE(GuidFromText(bad, g)) << bad;
    // A failed parse must reset the output to a value-initialised Guid, even though the successful
    // parse above had filled it.
    EXPECT_EQ(g, Guid{});
  }
}

// The rows share one stream object and run as a sequence: create with data, read it, create again
// empty and write, then release.
TEST(DrawingRows, MemoryStreamObject) {
  MemoryStreamObject stream;
  RunRows({
      {"create with bytes", [&] {
         // The string_view has an explicit length of 5 around an embedded NUL, so the stream must
         // copy by length; a size of 5 and the read-back below prove the NUL and the byte after it
         // survived.
         QBuffer* s = stream.create(std::string_view("abc\0d", 5));
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(stream.stream(), s);
         EXPECT_EQ(stream.size(), 5u);
         // A fresh stream must be positioned at its start so that a reader sees the bytes without
         // seeking.
         EXPECT_EQ(s->pos(), 0);
       }},
      {"read all", [&] { EXPECT_EQ(stream.readAll(), std::string("abc\0d", 5)); }},
      {"create without bytes grows", [&] {
         // Creating again on the same object replaces the five-byte stream from the first row;
         // size dropping to 0 shows the old buffer is gone.
         QBuffer* s = stream.create();
         EXPECT_EQ(stream.size(), 0u);
         // Writing through the returned QBuffer must raise the object's reported size, so size and
         // readAll follow the live buffer rather than a count taken at creation.
         s->write("hello", 5);
         EXPECT_EQ(stream.size(), 5u);
         EXPECT_EQ(stream.readAll(), "hello");
       }},
      {"release", [&] {
         // After release the object holds no buffer: stream is null, size is 0 and readAll gives
         // an empty string.
         stream.release();
         EXPECT_EQ(stream.stream(), nullptr);
         EXPECT_EQ(stream.size(), 0u);
         EXPECT_EQ(stream.readAll(), "");
         stream.release();  // twice is harmless
       }},
  });
}

// The rows share image, which the second row loads from the PNG and later rows query, edit (a
// pixel, the resolution) and save, so the table order matters.
TEST(DrawingRows, ImageObject) {
  test::TempDir dir;
  // A 6 x 4 picture in half-transparent red; that alpha is what the flags row expects and what the
  // background-blending row relies on.
  const std::string png = EncodeImage(SolidImage(6, 4, 0x80FF0000), "PNG");
  // A Chinese file name: paths are GBK text.
  const std::string pngPath = GbkFromUtf8(dir.write(reinterpret_cast<const char*>(u8"图片.png"), png).string());
  // Empty until the load row runs; rows before that build their own objects.
  ImageObject image;
  RunRows({
      {"dispose", [] {
         // Disposing twice reports InvalidParameter the second time, since the handle is already
         // null; the same rule is checked for the brush, graphics, font and family objects.
         ImageObject i;
         i.attach(SolidImage(1, 1, kRed));
         EXPECT_EQ(i.dispose(), Ok);
         EXPECT_EQ(i.handle(), nullptr);
         EXPECT_EQ(i.dispose(), InvalidParameter);
       }},
      {"load from file", [&] {
         // The path is GBK text holding Chinese characters, so a width of 6 shows the name was
         // converted correctly and the file decoded.
         EXPECT_EQ(image.loadFromFile(pngPath), Ok);
         unsigned w = 0;
         EXPECT_EQ(image.width(w), Ok);
         EXPECT_EQ(w, 6u);
         ImageObject other;
         // A missing file gives FileNotFound and a directory gives AccessDenied; either failure
         // leaves the object with a null handle.
         EXPECT_EQ(other.loadFromFile(GbkFromUtf8((dir.path() / "missing.png").string())), FileNotFound);
         EXPECT_EQ(other.loadFromFile(GbkFromUtf8(dir.path().string())), AccessDenied);
         EXPECT_EQ(other.handle(), nullptr);
       }},
      {"bitmap from file", [&] {
         ImageObject other;
         // bitmapFromFile loads the same file into a separate object; the 4-pixel height confirms
         // the picture and keeps the shared image untouched.
         EXPECT_EQ(other.bitmapFromFile(pngPath), Ok);
         unsigned h = 0;
         EXPECT_EQ(other.height(h), Ok);
         EXPECT_EQ(h, 4u);
       }},
      {"image type", [&] {
         int type = -1;
         // A picture decoded from a PNG file must report ImageTypeBitmap.
         EXPECT_EQ(image.imageType(type), Ok);
         EXPECT_EQ(type, ImageTypeBitmap);
       }},
      {"bitmap from graphics", [] {
         Canvas canvas(10, 10);
         ImageObject i;
         // Creates a blank 5 x 3 bitmap for the given graphics; pixel (4, 2) is its last pixel and
         // must read 0, fully transparent, and its resolution is expected near 96 dpi.
         EXPECT_EQ(i.bitmapFromGraphics(5, 3, canvas.graphics), Ok);
         Argb p = 1;
         EXPECT_EQ(i.getPixel(4, 2, p), Ok);
         EXPECT_EQ(p, 0u);  // starts clear
         float dpi = 0;
         EXPECT_EQ(i.horizontalResolution(dpi), Ok);
         EXPECT_NEAR(dpi, 96, 0.1);
         // A GraphicsObject that was never created has no painter, so the call fails and the image
         // stays empty.
         GraphicsObject none;
         EXPECT_EQ(i.bitmapFromGraphics(5, 3, none), InvalidParameter);
         EXPECT_EQ(i.handle(), nullptr);
       }},
      {"bitmap from pixmap", [] {
         QPixmap pixmap(3, 3);
         pixmap.fill(Qt::red);
         ImageObject i;
         // The 3 x 3 pixmap is filled opaque red, so the centre pixel must read back exactly as
         // kRed, alpha included.
         EXPECT_EQ(i.bitmapFromPixmap(&pixmap), Ok);
         Argb p = 0;
         EXPECT_EQ(i.getPixel(1, 1, p), Ok);
         EXPECT_EQ(p, kRed);
         EXPECT_EQ(i.bitmapFromPixmap(nullptr), InvalidParameter);
       }},
      {"bitmap from icon", [] {
         QIcon icon;
         // The icon holds a 16 and a 32 pixel picture; a width of 32 shows the conversion picks
         // the larger of the two.
         icon.addPixmap(QPixmap::fromImage(SolidImage(16, 16, kRed)));
         icon.addPixmap(QPixmap::fromImage(SolidImage(32, 32, kGreen)));
         ImageObject i;
         EXPECT_EQ(i.bitmapFromIcon(&icon), Ok);
         unsigned w = 0;
         i.width(w);
         EXPECT_EQ(w, 32u);
         const QIcon empty;
         // An icon with no pixmaps gives InvalidParameter.
         EXPECT_EQ(i.bitmapFromIcon(&empty), InvalidParameter);
       }},
      {"to pixmap over a background", [&] {
         QPixmap out;
         // The half-transparent red is flattened onto opaque blue: with alpha 128/255 about 0.502,
         // red is 255 x 0.502 = 128 and blue is 255 x 0.498 = 127, giving qRgb(128, 0, 127) within
         // 2, and the result is fully opaque.
         EXPECT_EQ(image.toPixmap(out, 0xFF0000FF), Ok);
         const QRgb p = out.toImage().pixel(1, 1);
         EXPECT_TRUE(Near(p, qRgb(128, 0, 127), 2)) << std::hex << p;  // half red over blue
         EXPECT_EQ(qAlpha(p), 255);
       }},
      {"to icon", [&] {
         QIcon icon;
         // The icon built from the shared picture must offer its 6 x 4 size as its first available
         // size.
         EXPECT_EQ(image.toIcon(icon), Ok);
         EXPECT_FALSE(icon.isNull());
         EXPECT_EQ(icon.availableSizes().value(0), QSize(6, 4));
       }},
      {"set and get pixel", [&] {
         // Writes pixel (2, 1) of the shared image with an exact ARGB value and reads it back
         // unchanged, alpha included; the saved file in a later row carries this edit.
         EXPECT_EQ(image.setPixel(2, 1, 0xFF102030), Ok);
         Argb p = 0;
         EXPECT_EQ(image.getPixel(2, 1, p), Ok);
         EXPECT_EQ(p, 0xFF102030u);
         // Column 6 is one past the last column of the 6-pixel-wide image, and a negative
         // coordinate is refused the same way.
         EXPECT_EQ(image.setPixel(6, 0, 0), InvalidParameter);
         EXPECT_EQ(image.getPixel(-1, 0, p), InvalidParameter);
         ImageObject indexed;
         // An 8-bit indexed bitmap made with null data accepts getPixel but refuses setPixel with
         // an ARGB colour.
         ASSERT_EQ(indexed.bitmapFromMemory(4, 4, 0, PixelFormat8bppIndexed, nullptr), Ok);
         EXPECT_EQ(indexed.setPixel(0, 0, kRed), InvalidParameter);
         EXPECT_EQ(indexed.getPixel(0, 0, p), Ok);
       }},
      {"set resolution", [&] {
         // Horizontal and vertical resolutions are stored separately, 150 and 75 read back within
         // 0.05, and a zero resolution is refused.
         EXPECT_EQ(image.setResolution(150, 75), Ok);
         float x = 0, y = 0;
         EXPECT_EQ(image.horizontalResolution(x), Ok);
         EXPECT_EQ(image.verticalResolution(y), Ok);
         EXPECT_NEAR(x, 150, 0.05);
         EXPECT_NEAR(y, 75, 0.05);
         EXPECT_EQ(image.setResolution(0, 75), InvalidParameter);
       }},
      {"save to file", [&] {
         // A Chinese file name again exercises the GBK path conversion, this time for writing.
         const std::string path = GbkFromUtf8((dir.path() / reinterpret_cast<const char*>(u8"保存.bmp")).string());
         // Saves with the BMP encoder class id, reloads, and checks that rawFormat names the BMP
         // format, so the file really holds BMP data.
         EXPECT_EQ(image.saveToFile(path, kBmpEncoderClsid), Ok);
         ImageObject back;
         EXPECT_EQ(back.loadFromFile(path), Ok);
         Guid raw{};
         back.rawFormat(raw);
         EXPECT_EQ(GuidToText(raw), kImageFormatBmp);
         // A directory that does not exist gives Win32Error, and a class id that names no encoder
         // gives UnknownImageFormat.
         EXPECT_EQ(image.saveToFile(GbkFromUtf8((dir.path() / "no/such/dir/x.png").string()), kPngEncoderClsid),
                   Win32Error);
         EXPECT_EQ(image.saveToFile(path, "{00000000-0000-0000-0000-000000000001}"), UnknownImageFormat);
       }},
      {"encoder parameter list", [&] {
         std::vector<EncoderParameter> list;
         // The JPEG encoder lists one quality parameter of long-range type; its values are the raw
         // bytes of two 32-bit little-endian integers, 8 bytes in all.
         EXPECT_EQ(image.encoderParameterList(G(kJpegEncoderClsid), list), Ok);
         ASSERT_EQ(list.size(), 1u);
         EXPECT_EQ(GuidToText(list[0].guid), kEncoderQuality);
         EXPECT_EQ(list[0].type, EncoderParameterValueTypeLongRange);
         EXPECT_EQ(list[0].values, std::string("\0\0\0\0\x64\0\0\0", 8));  // 0 .. 100
         // The PNG encoder lists nothing, and the list must be cleared rather than keep the JPEG
         // entry from the call before.
         EXPECT_EQ(image.encoderParameterList(G(kPngEncoderClsid), list), Ok);
         EXPECT_TRUE(list.empty());
         // A format guid is not an encoder class id; passing one gives UnknownImageFormat, so the
         // two kinds of guid cannot be swapped.
         EXPECT_EQ(image.encoderParameterList(G(kImageFormatPng), list), UnknownImageFormat);
       }},
      {"dimension and bounds", [&] {
         float w = 0, h = 0;
         // dimension reports the pixel size as floats, and bounds reports a rectangle at the
         // origin with UnitPixel as its unit.
         EXPECT_EQ(image.dimension(w, h), Ok);
         EXPECT_EQ(w, 6.0f);
         EXPECT_EQ(h, 4.0f);
         RectF r;
         int unit = -1;
         EXPECT_EQ(image.bounds(r, unit), Ok);
         EXPECT_EQ(r, (RectF{0, 0, 6, 4}));
         EXPECT_EQ(unit, UnitPixel);
       }},
      {"flags and pixel format", [&] {
         unsigned flags = 0;
         // The 32-bit ARGB picture from the PNG reports alpha, RGB colour space and real pixel
         // size, while a 24-bit RGB bitmap made in memory reports only the RGB colour space.
         EXPECT_EQ(image.flags(flags), Ok);
         EXPECT_EQ(flags, ImageFlagsHasAlpha | ImageFlagsColorSpaceRGB | ImageFlagsHasRealPixelSize);
         int format = 0;
         EXPECT_EQ(image.pixelFormat(format), Ok);
         EXPECT_EQ(format, PixelFormat32bppARGB);
         ImageObject rgb;
         rgb.bitmapFromMemory(2, 2, 0, PixelFormat24bppRGB, nullptr);
         EXPECT_EQ(rgb.flags(flags), Ok);
         EXPECT_EQ(flags, ImageFlagsColorSpaceRGB);
         EXPECT_EQ(rgb.pixelFormat(format), Ok);
         EXPECT_EQ(format, PixelFormat24bppRGB);
       }},
      {"save-add needs a multi-frame encoder", [&] {
         // saveAdd and saveAddImage give NotImplemented for a loaded picture, and InvalidParameter
         // when either the object or the added image is empty.
         ImageObject other, none;
         other.attach(SolidImage(2, 2, kRed));
         EXPECT_EQ(image.saveAdd(), NotImplemented);
         EXPECT_EQ(image.saveAddImage(other), NotImplemented);
         EXPECT_EQ(none.saveAdd(), InvalidParameter);
         EXPECT_EQ(image.saveAddImage(none), InvalidParameter);
       }},
      {"every getter of an empty object", [] {
         // Each getter called on an empty object must return InvalidParameter; only the status is
         // checked, not what the output arguments hold afterwards.
         ImageObject none;
         unsigned u = 0;
         float f = 0;
         int i = 0;
         Argb a = 0;
         Guid g{};
         RectF r;
         std::vector<std::int32_t> delays;
         QPixmap pixmap;
         QIcon icon;
         EXPECT_EQ(none.width(u), InvalidParameter);
         EXPECT_EQ(none.frameCount(u), InvalidParameter);
         EXPECT_EQ(none.flags(u), InvalidParameter);
         EXPECT_EQ(none.horizontalResolution(f), InvalidParameter);
         EXPECT_EQ(none.imageType(i), InvalidParameter);
         EXPECT_EQ(none.getPixel(0, 0, a), InvalidParameter);
         EXPECT_EQ(none.rawFormat(g), InvalidParameter);
         EXPECT_EQ(none.bounds(r, i), InvalidParameter);
         EXPECT_EQ(none.frameDelays(delays), InvalidParameter);
         EXPECT_EQ(none.selectFrame(G(kFrameDimensionPage), 0), InvalidParameter);
         EXPECT_EQ(none.toPixmap(pixmap), InvalidParameter);
         EXPECT_EQ(none.toIcon(icon), InvalidParameter);
       }},
  });
}

// A widget that makes a graphics on itself inside its paint event.
class SelfPainting : public QWidget {
 public:
  // Starts as GenericError, so if the paint event never runs the test sees a failing status rather
  // than a false Ok.
  Status status = GenericError;

 protected:
  // Creates the graphics inside paintEvent, the only place the test expects fromWindow to succeed,
  // then fills a red 4 x 4 square so the grab can show the drawing reached the widget.
  void paintEvent(QPaintEvent*) override {
    GraphicsObject g;
    status = g.fromWindow(this);
    BrushObject red;
    red.solidFill(kRed);
    g.fillRectangle(red, 0, 0, 4, 4);
  }
};

// Each shape row draws on its own fresh canvas, then checks a pixel on the outline and a pixel
// that must stay white; the pen has width 0, which Qt draws as a one-pixel cosmetic pen.
TEST(DrawingRows, GraphicsObjectShapes) {
  const QPen pen(Qt::black, 0);
  // A triangle with its apex at (20, 5) and its base from (5, 35) to (35, 35), used by the curve,
  // closed-curve and polygon rows.
  const std::vector<PointF> triangle = {{5, 35}, {20, 5}, {35, 35}};
  BrushObject black;
  // One black brush shared by all the fill rows.
  ASSERT_EQ(black.solidFill(kBlack), Ok);
  RunRows({
      {"delete", [] {
         Canvas c(4, 4);
         // Deleting the graphics must end painting on the canvas bitmap as well as null the
         // handle; a second delete gives InvalidParameter.
         EXPECT_EQ(c.graphics.deleteGraphics(), Ok);
         EXPECT_EQ(c.graphics.handle(), nullptr);
         EXPECT_FALSE(c.bitmap.handle()->paintingActive());
         EXPECT_EQ(c.graphics.deleteGraphics(), InvalidParameter);
       }},
      {"from window", [] {
         // The widget is never shown; grab renders it, which runs paintEvent and lets the widget
         // record the status of its own fromWindow call.
         SelfPainting widget;
         widget.resize(8, 8);
         GraphicsObject outside;
         EXPECT_EQ(outside.fromWindow(&widget), Win32Error);  // not inside its paint event
         EXPECT_EQ(outside.fromWindow(nullptr), InvalidParameter);
         const QImage shot = widget.grab().toImage();
         EXPECT_EQ(widget.status, Ok);
         EXPECT_EQ(shot.pixel(1, 1), kRed);
       }},
      {"draw curve", [&] {
         Canvas c(40, 40);
         // A cardinal curve passes through its points, so the apex (20, 5) is black, while (20,
         // 30) lies inside the triangle and stays white.
         EXPECT_EQ(c.graphics.drawCurve(&pen, triangle), Ok);
         EXPECT_EQ(c.at(20, 5), kBlack);  // passes through its points
         EXPECT_EQ(c.at(20, 30), kWhite);
         EXPECT_EQ(c.graphics.drawCurve(&pen, triangle, GraphicsObject::kAll, 1), InvalidParameter);  // default segments too many
         // With three points there are two segments; starting at offset 1 leaves room for only
         // one, so the default segment count fails and an explicit 1 succeeds, and a count of 4 is
         // larger than the array.
         EXPECT_EQ(c.graphics.drawCurve(&pen, triangle, GraphicsObject::kAll, 1, 1), Ok);
         EXPECT_EQ(c.graphics.drawCurve(&pen, triangle, 4), InvalidParameter);  // more than the array holds
         EXPECT_EQ(c.graphics.drawCurve(nullptr, triangle), InvalidParameter);
       }},
      {"draw lines", [&] {
         Canvas c(40, 40);
         const std::vector<PointF> points = {{2, 2}, {20, 2}, {20, 20}};
         // The polyline from (2, 2) through (20, 2) to (20, 20) is not closed: (10, 10) lies on
         // the missing diagonal back to (2, 2) and must stay white.
         EXPECT_EQ(c.graphics.drawLines(&pen, points), Ok);
         EXPECT_EQ(c.at(10, 2), kBlack);
         EXPECT_EQ(c.at(20, 10), kBlack);
         EXPECT_EQ(c.at(10, 10), kWhite);
         // A count of 1 leaves a single point, which cannot make a line.
         EXPECT_EQ(c.graphics.drawLines(&pen, points, 1), InvalidParameter);
       }},
      {"draw line", [&] {
         Canvas c(40, 40);
         // A horizontal line at y 5; the pixel two rows below stays white because the width-0 pen
         // covers one pixel.
         EXPECT_EQ(c.graphics.drawLine(&pen, 5, 5, 30, 5), Ok);
         EXPECT_EQ(c.at(15, 5), kBlack);
         EXPECT_EQ(c.at(15, 7), kWhite);
       }},
      {"draw closed curve", [&] {
         Canvas c(40, 40);
         // The closed curve passes through the apex and loops round the triangle, leaving (20, 24)
         // inside it white.
         EXPECT_EQ(c.graphics.drawClosedCurve(&pen, triangle), Ok);
         EXPECT_EQ(c.at(20, 5), kBlack);
         EXPECT_EQ(c.at(20, 24), kWhite);
       }},
      {"draw arc at directions on the ellipse", [&] {
         // The ellipse box spans x 0 to 40 and y 10 to 30; sweeping from 44 to 46 degrees draws
         // only a short piece, so one small box around the direction point must be touched and one
         // around the parameter point must not.
         Canvas c(40, 40);
         // A 40 x 20 ellipse: the point in direction 45 degrees lies at (28.9, 28.9),
         // the ellipse parameter 45 would be at (34.1, 27.1).
         EXPECT_EQ(c.graphics.drawArc(&pen, 0, 10, 40, 20, 44, 2), Ok);
         const QImage px = c.pixels();
         EXPECT_GT(test::CountDiffering(px, QRect(27, 27, 4, 4), kWhite), 0);
         EXPECT_EQ(test::CountDiffering(px, QRect(33, 25, 3, 3), kWhite), 0);
       }},
      {"draw Bezier", [&] {
         Canvas c(40, 40);
         // At t = 0.5 a cubic lies at (p0 + 3 p1 + 3 p2 + p3) / 8: x = (5 + 15 + 105 + 35) / 8 =
         // 20 and y = (35 + 15 + 15 + 35) / 8 = 12.5, so one of the two rows around it must be
         // black.
         EXPECT_EQ(c.graphics.drawBezier(&pen, 5, 35, 5, 5, 35, 5, 35, 35), Ok);
         EXPECT_TRUE(c.at(20, 12) == kBlack || c.at(20, 13) == kBlack);  // its middle at (20, 12.5)
       }},
      {"draw Beziers", [&] {
         Canvas c(40, 40);
         // Seven points make two cubics sharing (20, 20), since a Bezier chain needs 1 + 3n
         // points; a count of 5 fits no such chain and is refused.
         const std::vector<PointF> seven = {{0, 20}, {5, 0}, {15, 0}, {20, 20}, {25, 39}, {35, 39}, {39, 20}};
         EXPECT_EQ(c.graphics.drawBeziers(&pen, seven), Ok);
         EXPECT_EQ(c.at(20, 20), kBlack);
         EXPECT_EQ(c.graphics.drawBeziers(&pen, seven, 5), InvalidParameter);
       }},
      {"draw rectangle", [&] {
         Canvas c(40, 40);
         // The outline runs at x 5 and at x 15, that is x plus width, with the interior left
         // white.
         EXPECT_EQ(c.graphics.drawRectangle(&pen, 5, 5, 10, 10), Ok);
         EXPECT_EQ(c.at(5, 10), kBlack);
         EXPECT_EQ(c.at(15, 10), kBlack);
         EXPECT_EQ(c.at(10, 10), kWhite);
       }},
      {"draw rectangles", [&] {
         Canvas c(40, 40);
         const std::vector<RectF> rects = {{2, 2, 5, 5}, {20, 20, 5, 5}};
         // Both rectangles are outlined in one call: (2, 4) is on the left edge of the first and
         // (25, 22) on the right edge of the second.
         EXPECT_EQ(c.graphics.drawRectangles(&pen, rects), Ok);
         EXPECT_EQ(c.at(2, 4), kBlack);
         EXPECT_EQ(c.at(25, 22), kBlack);
       }},
      {"draw ellipse", [&] {
         Canvas c(40, 40);
         // The circle spans 5 to 35, so its top is at (20, 5) and its centre stays white.
         EXPECT_EQ(c.graphics.drawEllipse(&pen, 5, 5, 30, 30), Ok);
         EXPECT_EQ(c.at(20, 5), kBlack);
         EXPECT_EQ(c.at(20, 20), kWhite);
       }},
      {"draw pie", [&] {
         Canvas c(40, 40);
         // From 0 to 90 degrees clockwise the pie covers the lower-right quarter: (27, 20) lies on
         // its horizontal radius and (20, 27) on its vertical one, while (12, 20), on the left of
         // the centre, stays white.
         EXPECT_EQ(c.graphics.drawPie(&pen, 5, 5, 30, 30, 0, 90), Ok);  // clockwise: right to bottom
         EXPECT_EQ(c.at(27, 20), kBlack);
         EXPECT_EQ(c.at(20, 27), kBlack);
         EXPECT_EQ(c.at(12, 20), kWhite);
       }},
      {"draw polygon", [&] {
         Canvas c(40, 40);
         // The polygon is closed back to its first point, drawing the base at y 35 that the open
         // curve rows never draw.
         EXPECT_EQ(c.graphics.drawPolygon(&pen, triangle), Ok);
         EXPECT_EQ(c.at(20, 35), kBlack);  // the closing edge
         EXPECT_EQ(c.at(20, 25), kWhite);
       }},
      {"fill rectangles", [&] {
         Canvas c(40, 40);
         const std::vector<RectF> rects = {{2, 2, 5, 5}, {20, 20, 5, 5}};
         // Both squares are filled, the gap between them stays white, and a count of 3 is more
         // than the two rectangles held.
         EXPECT_EQ(c.graphics.fillRectangles(black, rects), Ok);
         EXPECT_EQ(c.at(4, 4), kBlack);
         EXPECT_EQ(c.at(22, 22), kBlack);
         EXPECT_EQ(c.at(12, 12), kWhite);
         EXPECT_EQ(c.graphics.fillRectangles(black, rects, 3), InvalidParameter);
       }},
      {"fill polygon by fill mode", [&] {
         // A five-pointed star: its middle is outside by alternate filling, inside by winding.
         std::vector<PointF> star;
         // Vertices every 144 degrees from the top, radius 18 round (20, 20), so each edge skips
         // one corner and the outline is a pentagram whose top point is at (20, 2).
         for (int i = 0; i < 5; ++i) {
           const double a = (-90 + i * 144) * 3.14159265 / 180;
           star.push_back({static_cast<float>(20 + 18 * std::cos(a)), static_cast<float>(20 + 18 * std::sin(a))});
         }
         Canvas alternate(40, 40), winding(40, 40);
         EXPECT_EQ(alternate.graphics.fillPolygon(black, star, GraphicsObject::kAll, FillModeAlternate), Ok);
         EXPECT_EQ(winding.graphics.fillPolygon(black, star, GraphicsObject::kAll, FillModeWinding), Ok);
         // (20, 21) lies in the inner pentagon, wound twice by the outline, so even-odd filling
         // skips it and winding fills it; (20, 5) lies in the top point, filled by both modes.
         EXPECT_EQ(alternate.at(20, 21), kWhite);
         EXPECT_EQ(winding.at(20, 21), kBlack);
         EXPECT_EQ(alternate.at(20, 5), kBlack);
         // A fill mode of 2 is refused.
         EXPECT_EQ(winding.graphics.fillPolygon(black, star, GraphicsObject::kAll, 2), InvalidParameter);
       }},
      {"fill pie", [&] {
         Canvas c(40, 40);
         // The filled pie covers the lower-right quarter from 0 to 90 degrees, so (27, 27) is
         // black and (12, 12) in the upper-left quarter stays white.
         EXPECT_EQ(c.graphics.fillPie(black, 5, 5, 30, 30, 0, 90), Ok);
         EXPECT_EQ(c.at(27, 27), kBlack);
         EXPECT_EQ(c.at(12, 12), kWhite);
       }},
      {"fill closed curve", [&] {
         Canvas c(40, 40);
         // Filled with tension 0.5, the closed curve covers (20, 25) inside the triangle and
         // leaves the corner (2, 2) white.
         EXPECT_EQ(c.graphics.fillClosedCurve(black, triangle, GraphicsObject::kAll, 0.5f, FillModeAlternate), Ok);
         EXPECT_EQ(c.at(20, 25), kBlack);
         EXPECT_EQ(c.at(2, 2), kWhite);
       }},
      {"draw path", [&] {
         Canvas c(40, 40);
         const QPainterPath path = RectPath(5, 5, 10, 10);
         // The path is only stroked, so the edge at x 5 is black and the inside point (8, 8) stays
         // white; a null path is refused.
         EXPECT_EQ(c.graphics.drawPath(&pen, &path), Ok);
         EXPECT_EQ(c.at(5, 8), kBlack);
         EXPECT_EQ(c.at(8, 8), kWhite);
         EXPECT_EQ(c.graphics.drawPath(&pen, nullptr), InvalidParameter);
       }},
      {"fill path", [&] {
         Canvas c(40, 40);
         QPainterPath path;
         path.addEllipse(5, 5, 30, 30);
         // The circle of radius 15 round (20, 20) is filled; (6, 6) lies about 19.8 from the
         // centre, outside it, and stays white.
         EXPECT_EQ(c.graphics.fillPath(black, &path), Ok);
         EXPECT_EQ(c.at(20, 20), kBlack);
         EXPECT_EQ(c.at(6, 6), kWhite);
       }},
      {"fill region", [&] {
         Canvas c(40, 40);
         // Two disjoint squares are united into one region; both fill and the gap at (20, 20)
         // stays white.
         const QPainterPath region = RectPath(0, 0, 10, 10).united(RectPath(30, 30, 10, 10));
         EXPECT_EQ(c.graphics.fillRegion(black, &region), Ok);
         EXPECT_EQ(c.at(5, 5), kBlack);
         EXPECT_EQ(c.at(35, 35), kBlack);
         EXPECT_EQ(c.at(20, 20), kWhite);
       }},
      {"clear", [] {
         Canvas c(10, 10);
         // clear honours the clip: only the left half, x below 5, turns green.
         EXPECT_EQ(c.graphics.setClipRect(0, 0, 5, 10), Ok);
         EXPECT_EQ(c.graphics.clear(kGreen), Ok);
         EXPECT_EQ(c.at(2, 5), kGreen);
         EXPECT_EQ(c.at(7, 5), kWhite);  // only the clip area
       }},
      {"get and release DC", [&] {
         Canvas c(10, 10);
         QPainter* dc = nullptr;
         // getDC hands out the graphics' own QPainter; while it is held, drawing gives ObjectBusy,
         // and only releasing that same painter makes drawing work again, while releasing null is
         // refused.
         EXPECT_EQ(c.graphics.getDC(dc), Ok);
         EXPECT_EQ(dc, c.graphics.handle());
         EXPECT_EQ(c.graphics.fillRectangle(black, 0, 0, 2, 2), ObjectBusy);
         EXPECT_EQ(c.graphics.releaseDC(nullptr), InvalidParameter);
         EXPECT_EQ(c.graphics.releaseDC(dc), Ok);
         EXPECT_EQ(c.graphics.fillRectangle(black, 0, 0, 2, 2), Ok);
       }},
      {"draw image onto a parallelogram", [] {
         ImageObject quad;
         quad.attach(Quad());
         Canvas c(40, 40);
         // The three points give the destination's upper-left, upper-right and lower-left corners,
         // (30, 0), (10, 0) and (30, 20), so each source pixel covers 10 x 10 mirrored: (29, 0)
         // shows source (0, 0) red, (10, 0) source (1, 0) green, (29, 19) source (0, 1) blue, and
         // (35, 5) lies outside.
         EXPECT_EQ(c.graphics.drawImagePoints(quad, 30, 0, 10, 0, 30, 20), Ok);  // mirrored left to right
         EXPECT_EQ(c.at(29, 0), kRed);
         EXPECT_EQ(c.at(10, 0), kGreen);
         EXPECT_EQ(c.at(29, 19), kBlue);
         EXPECT_EQ(c.at(35, 5), kWhite);
       }},
      {"draw part of an image", [] {
         ImageObject quad;
         quad.attach(Quad());
         Canvas c(10, 10);
         // The source rectangle (1, 0, 1, 1) is the green pixel alone, drawn at (5, 5) at its own
         // size, so just one pixel changes; UnitPoint as the source unit gives NotImplemented.
         EXPECT_EQ(c.graphics.drawImagePointRect(quad, 5, 5, 1, 0, 1, 1, UnitPixel), Ok);
         EXPECT_EQ(c.at(5, 5), kGreen);
         EXPECT_EQ(c.at(6, 5), kWhite);
         EXPECT_EQ(c.graphics.drawImagePointRect(quad, 5, 5, 1, 0, 1, 1, UnitPoint), NotImplemented);
       }},
      {"draw image rect mirrors with a negative width", [] {
         ImageObject quad;
         quad.attach(Quad());
         Canvas c(10, 10);
         // x 8 with width -8 spans 0 to 8 mirrored, each source pixel 4 wide: the red left column
         // lands on the right, at (7, 0), and the green one at (0, 0).
         EXPECT_EQ(c.graphics.drawImageRect(quad, 8, 0, -8, 8), Ok);
         EXPECT_EQ(c.at(7, 0), kRed);
         EXPECT_EQ(c.at(0, 0), kGreen);
       }},
  });
}

// Each clip row paints through the clip with one large fill and checks which pixels changed; the
// transform rows read the matrix back or map points through it.
TEST(DrawingRows, GraphicsObjectClipAndTransform) {
  BrushObject black;
  ASSERT_EQ(black.solidFill(kBlack), Ok);
  // Fills the whole canvas through the clip and reports what got painted.
  auto paintedAt = [&](Canvas& c, int x, int y) {
    // The rectangle from -100 to 200 covers any canvas here even under the world shifts of 5 or 10
    // used below, so only the clip decides what turns black.
    c.graphics.fillRectangle(black, -100, -100, 300, 300);
    return c.at(x, y) == kBlack;
  };
  RunRows({
      {"set clip rect, every combine mode", [&] {
         const struct {
           int mode;
           bool left, middle, right;  // x 2, 7, 12 with clips [0,10) then [5,15)
         } cases[] = {{CombineModeReplace, false, true, true},  {CombineModeIntersect, false, true, false},
                      {CombineModeUnion, true, true, true},     {CombineModeXor, true, false, true},
                      {CombineModeExclude, true, false, false}, {CombineModeComplement, false, false, true}};
         // Each case takes a fresh canvas, sets [0, 10) as the clip, then combines [5, 15) by the
         // mode; x 2 lies only in the first, x 7 in both and x 12 only in the second, so for
         // example Xor paints 2 and 12 but not 7, and Complement paints just 12.
         for (const auto& k : cases) {
           Canvas c(20, 10);
           EXPECT_EQ(c.graphics.setClipRect(0, 0, 10, 10), Ok);
           EXPECT_EQ(c.graphics.setClipRect(5, 0, 10, 10, k.mode), Ok);
           paintedAt(c, 0, 0);
           EXPECT_EQ(c.at(2, 5) == kBlack, k.left) << "mode " << k.mode;
           EXPECT_EQ(c.at(7, 5) == kBlack, k.middle) << "mode " << k.mode;
           EXPECT_EQ(c.at(12, 5) == kBlack, k.right) << "mode " << k.mode;
         }
         Canvas c(4, 4);
         // A combine mode of 6 is refused.
         EXPECT_EQ(c.graphics.setClipRect(0, 0, 1, 1, 6), InvalidParameter);
       }},
      {"set clip from another graphics", [&] {
         Canvas a(20, 20), b(20, 20);
         a.graphics.setClipRect(0, 0, 5, 5);
         // b takes a copy of a's 5 x 5 clip, so b paints inside that square and not at (10, 10).
         EXPECT_EQ(b.graphics.setClipGraphics(a.graphics), Ok);
         EXPECT_TRUE(paintedAt(b, 2, 2));
         EXPECT_FALSE(paintedAt(b, 10, 10));
       }},
      {"set clip path", [&] {
         Canvas c(20, 20);
         QPainterPath circle;
         circle.addEllipse(0, 0, 20, 20);
         // With a circular clip the centre is painted but the corner (1, 1), outside the circle,
         // is not.
         EXPECT_EQ(c.graphics.setClipPath(&circle), Ok);
         EXPECT_TRUE(paintedAt(c, 10, 10));
         EXPECT_FALSE(paintedAt(c, 1, 1));
       }},
      {"set clip region", [&] {
         Canvas c(20, 20);
         const QPainterPath region = RectPath(10, 10, 10, 10);
         EXPECT_EQ(c.graphics.setClipRegion(&region), Ok);
         EXPECT_TRUE(paintedAt(c, 15, 15));
         EXPECT_FALSE(paintedAt(c, 5, 5));
       }},
      {"set clip to a device region", [&] {
         Canvas c(20, 20);
         c.graphics.translateWorldTransform(5, 5);  // a device region ignores the world transform
         const QRegion region(0, 0, 4, 4);
         // The region covers device pixels 0 to 4; the world shift of 5 is not applied to it, so
         // (1, 1) is painted, while (6, 6), where a shifted region would lie, is not.
         EXPECT_EQ(c.graphics.setClipHrgn(&region), Ok);
         EXPECT_TRUE(paintedAt(c, 1, 1));
         EXPECT_FALSE(paintedAt(c, 6, 6));
       }},
      {"reset clip", [&] {
         Canvas c(20, 20);
         c.graphics.setClipRect(0, 0, 2, 2);
         // Resetting removes the 2 x 2 clip, so painting reaches (15, 15) again.
         EXPECT_EQ(c.graphics.resetClip(), Ok);
         EXPECT_TRUE(paintedAt(c, 15, 15));
       }},
      {"translate clip", [&] {
         Canvas c(20, 20);
         c.graphics.setClipRect(0, 0, 5, 5);
         // Moving the 5 x 5 clip 10 to the right makes it span x 10 to 15, so (12, 2) is painted
         // and (2, 2) is not.
         EXPECT_EQ(c.graphics.translateClip(10, 0), Ok);
         EXPECT_TRUE(paintedAt(c, 12, 2));
         EXPECT_FALSE(paintedAt(c, 2, 2));
       }},
      {"get clip", [] {
         Canvas c(20, 20);
         QPainterPath clip;
         // With no clip set the clip reads back as an infinite region; after setRectangle the
         // bounding rectangle matches what was set exactly, and a null output is refused.
         EXPECT_EQ(c.graphics.getClip(&clip), Ok);
         EXPECT_TRUE(IsInfiniteRegion(clip));
         c.graphics.setClipRect(2, 3, 4, 5);
         EXPECT_EQ(c.graphics.getClip(&clip), Ok);
         EXPECT_EQ(clip.boundingRect(), QRectF(2, 3, 4, 5));
         EXPECT_EQ(c.graphics.getClip(nullptr), InvalidParameter);
       }},
      {"clip bounds", [] {
         Canvas c(20, 20);
         RectF r;
         EXPECT_EQ(c.graphics.clipBounds(r), Ok);
         // With no clip the bounds are the infinite-region constants; after a world shift of 10, a
         // clip set as (0, 0, 4, 4) reads back in world units, not at device x 10.
         EXPECT_EQ(r, (RectF{kInfiniteRegionOrigin, kInfiniteRegionOrigin, kInfiniteRegionSize, kInfiniteRegionSize}));
         c.graphics.translateWorldTransform(10, 0);
         c.graphics.setClipRect(0, 0, 4, 4);
         EXPECT_EQ(c.graphics.clipBounds(r), Ok);
         EXPECT_EQ(r, (RectF{0, 0, 4, 4}));  // in world units
       }},
      {"is clip empty", [] {
         Canvas c(20, 20);
         bool empty = true;
         // The clip starts non-empty; intersecting it with a disjoint rectangle leaves it empty.
         EXPECT_EQ(c.graphics.isClipEmpty(empty), Ok);
         EXPECT_FALSE(empty);
         c.graphics.setClipRect(0, 0, 4, 4);
         c.graphics.setClipRect(10, 10, 4, 4, CombineModeIntersect);
         EXPECT_EQ(c.graphics.isClipEmpty(empty), Ok);
         EXPECT_TRUE(empty);
       }},
      {"visible clip bounds and emptiness", [] {
         Canvas c(20, 20);
         RectF r;
         // The visible clip is the clip cut to the 20 x 20 canvas, so with no clip it is the whole
         // canvas, and a clip lying wholly beyond the canvas makes it empty.
         EXPECT_EQ(c.graphics.visibleClipBounds(r), Ok);
         EXPECT_EQ(r, (RectF{0, 0, 20, 20}));
         bool empty = true;
         EXPECT_EQ(c.graphics.isVisibleClipEmpty(empty), Ok);
         EXPECT_FALSE(empty);
         c.graphics.setClipRect(30, 30, 5, 5);
         EXPECT_EQ(c.graphics.isVisibleClipEmpty(empty), Ok);
         EXPECT_TRUE(empty);
       }},
      {"visible point and rectangle", [] {
         Canvas c(20, 20);
         c.graphics.setClipRect(0, 0, 10, 10);
         bool visible = false;
         // Against the clip 0 to 10, a rectangle at (8, 8) counts as visible because it overlaps
         // partly, while one at (12, 12) does not overlap at all.
         EXPECT_EQ(c.graphics.isVisiblePoint(5, 5, visible), Ok);
         EXPECT_TRUE(visible);
         EXPECT_EQ(c.graphics.isVisiblePoint(15, 5, visible), Ok);
         EXPECT_FALSE(visible);
         EXPECT_EQ(c.graphics.isVisibleRect(8, 8, 5, 5, visible), Ok);
         EXPECT_TRUE(visible);
         EXPECT_EQ(c.graphics.isVisibleRect(12, 12, 5, 5, visible), Ok);
         EXPECT_FALSE(visible);
       }},
      {"set, get and reset the world transform", [&] {
         Canvas c(20, 20);
         const QTransform shift = QTransform::fromTranslate(10, 0);
         // The translation is read back unchanged and moves a 2 x 2 fill from (0, 0) to (10, 0).
         EXPECT_EQ(c.graphics.setWorldTransform(&shift), Ok);
         QTransform read;
         EXPECT_EQ(c.graphics.getWorldTransform(&read), Ok);
         EXPECT_EQ(read, shift);
         c.graphics.fillRectangle(black, 0, 0, 2, 2);
         EXPECT_EQ(c.at(10, 0), kBlack);
         EXPECT_EQ(c.at(0, 0), kWhite);
         EXPECT_EQ(c.graphics.resetWorldTransform(), Ok);
         c.graphics.getWorldTransform(&read);
         EXPECT_TRUE(read.isIdentity());
         // An all-zero matrix has no inverse and is refused.
         const QTransform singular(0, 0, 0, 0, 0, 0);
         EXPECT_EQ(c.graphics.setWorldTransform(&singular), InvalidParameter);
       }},
      {"translate, scale, rotate and multiply in either order", [] {
         // Prepend applies the translation before the scale: (0, 0) goes to (5, 0), then to (10,
         // 0); Append applies it after: (0, 0) stays (0, 0) under the scale, then goes to (5, 0).
         const struct {
           int order;
           QPointF origin;  // where (0, 0) lands after scale(2) then translate(5, 0)
         } cases[] = {{MatrixOrderPrepend, {10, 0}}, {MatrixOrderAppend, {5, 0}}};
         for (const auto& k : cases) {
           Canvas c(4, 4);
           EXPECT_EQ(c.graphics.scaleWorldTransform(2, 2), Ok);
           EXPECT_EQ(c.graphics.translateWorldTransform(5, 0, k.order), Ok);
           QTransform t;
           c.graphics.getWorldTransform(&t);
           EXPECT_EQ(t.map(QPointF(0, 0)), k.origin) << k.order;
         }
         Canvas c(4, 4);
         // With y pointing down, a 90-degree rotation takes (1, 0) to (0, 1); appending a scale of
         // 3 then takes (1, 0) to (0, 3).
         EXPECT_EQ(c.graphics.rotateWorldTransform(90), Ok);
         QTransform t;
         c.graphics.getWorldTransform(&t);
         const QPointF p = t.map(QPointF(1, 0));
         EXPECT_NEAR(p.x(), 0, 1e-9);
         EXPECT_NEAR(p.y(), 1, 1e-9);  // clockwise on screen
         const QTransform m = QTransform::fromScale(3, 3);
         EXPECT_EQ(c.graphics.multiplyWorldTransform(&m, MatrixOrderAppend), Ok);
         c.graphics.getWorldTransform(&t);
         EXPECT_NEAR(t.map(QPointF(1, 0)).y(), 3, 1e-9);
         // A matrix order of 2 is refused.
         EXPECT_EQ(c.graphics.translateWorldTransform(1, 1, 2), InvalidParameter);
       }},
      {"dpi", [] {
         Canvas c(4, 4);
         float x = 0, y = 0;
         // A canvas reports about 96 dpi on both axes, matching the blank bitmap made from a
         // graphics earlier.
         EXPECT_EQ(c.graphics.dpiX(x), Ok);
         EXPECT_EQ(c.graphics.dpiY(y), Ok);
         EXPECT_NEAR(x, 96, 0.1);
         EXPECT_NEAR(y, 96, 0.1);
       }},
  });
}

// The brush rows share the 2 x 2 quad as texture source; grey is the expected midpoint of a
// black-to-white gradient.
TEST(DrawingRows, BrushObject) {
  ImageObject quad;
  quad.attach(Quad());
  const QRgb grey = qRgb(128, 128, 128);
  RunRows({
      {"delete", [] {
         BrushObject b;
         b.solidFill(kRed);
         // Deleting empties the handle, and a second delete is refused.
         EXPECT_EQ(b.deleteBrush(), Ok);
         EXPECT_EQ(b.handle(), nullptr);
         EXPECT_EQ(b.deleteBrush(), InvalidParameter);
       }},
      {"clone", [] {
         BrushObject hatch, copy;
         // The clone keeps the hatch style 5 of its source; cloning an empty brush is refused.
         hatch.hatchBrush(5, kRed, kBlue);
         EXPECT_EQ(hatch.cloneBrush(copy), Ok);
         int style = 0;
         EXPECT_EQ(copy.hatchStyle(style), Ok);
         EXPECT_EQ(style, 5);
         BrushObject none;
         EXPECT_EQ(none.cloneBrush(copy), InvalidParameter);
       }},
      {"brush type", [&] {
         BrushObject b;
         // One brush is rebuilt as each kind in turn; each make call replaces the brush before,
         // and brushType must report the latest kind.
         int type = -1;
         const struct {
           std::function<Status()> make;
           int type;
         } kinds[] = {{[&] { return b.solidFill(kRed); }, BrushTypeSolidColor},
                      {[&] { return b.hatchBrush(0, kRed, kBlue); }, BrushTypeHatchFill},
                      {[&] { return b.texture(quad); }, BrushTypeTextureFill},
                      {[&] { return b.pathGradient(std::vector<PointF>{{0, 0}, {4, 0}, {0, 4}}); }, BrushTypePathGradient},
                      {[&] { return b.lineBrush({0, 0}, {4, 0}, kRed, kBlue); }, BrushTypeLinearGradient}};
         for (const auto& k : kinds) {
           ASSERT_EQ(k.make(), Ok);
           EXPECT_EQ(b.brushType(type), Ok);
           EXPECT_EQ(type, k.type);
         }
       }},
      {"set solid colour", [] {
         BrushObject b;
         b.solidFill(kRed);
         // setSolidColor recolours an existing solid brush, so the fill comes out green, but a
         // hatch brush refuses it.
         EXPECT_EQ(b.setSolidColor(kGreen), Ok);
         Canvas c(4, 4);
         c.graphics.fillRectangle(b, 0, 0, 4, 4);
         EXPECT_EQ(c.at(1, 1), kGreen);
         BrushObject hatch;
         hatch.hatchBrush(0, kRed, kBlue);
         EXPECT_EQ(hatch.setSolidColor(kGreen), InvalidParameter);
       }},
      {"hatch brush stays on device pixels", [] {
         BrushObject b;
         EXPECT_EQ(b.hatchBrush(0, kBlack, kWhite), Ok);  // horizontal lines every 8 pixels
         int style = -1;
         Argb fore = 0, back = 0;
         EXPECT_EQ(b.hatchStyle(style), Ok);
         EXPECT_EQ(b.hatchForegroundColor(fore), Ok);
         EXPECT_EQ(b.hatchBackgroundColor(back), Ok);
         EXPECT_EQ(style, 0);
         EXPECT_EQ(fore, kBlack);
         EXPECT_EQ(back, kWhite);
         Canvas c(16, 16);
         // The world transform shifts down 3 and scales by 2, yet the lines stay on device rows 0
         // and 8, so the hatch pattern is fixed to device pixels, not to the transform.
         c.graphics.translateWorldTransform(0, 3);
         c.graphics.scaleWorldTransform(2, 2);
         EXPECT_EQ(c.graphics.fillRectangle(b, -10, -10, 40, 40), Ok);
         EXPECT_EQ(c.at(5, 0), kBlack);
         EXPECT_EQ(c.at(5, 1), kWhite);
         EXPECT_EQ(c.at(5, 8), kBlack);
         // Style 53 is refused, and the failed call leaves the brush empty rather than keeping the
         // old hatch.
         EXPECT_EQ(b.hatchBrush(53, kBlack, kWhite), InvalidParameter);
         EXPECT_EQ(b.handle(), nullptr);
       }},
      {"every hatch style is a distinct 8 x 8 pattern", [] {
         std::set<QByteArray> patterns;
         // Each style's 8 x 8 picture must hold at least one foreground pixel and fewer than 64;
         // style 12 must hold exactly 32 of 64.
         for (int style = 0; style < kHatchStyleCount; ++style) {
           const QImage image = HatchPatternImage(style, kBlack, kWhite);
           int fore = 0;
           for (int y = 0; y < 8; ++y)
             for (int x = 0; x < 8; ++x) fore += image.pixel(x, y) == kBlack;
           EXPECT_GT(fore, 0) << style;
           EXPECT_LT(fore, 64) << style;
           patterns.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
           if (style == 12) {
             EXPECT_EQ(fore, 32);  // 50 percent
           }
         }
         // The set of raw pixel bytes must keep at least 50 distinct entries, so only a few styles
         // may share a pattern.
         EXPECT_GE(patterns.size(), 50u);
       }},
      {"line brush between two points", [&] {
         BrushObject b;
         // A gradient from x 0 to 40: x 0 is near black, x 39 near white, and x 20, halfway, near
         // grey.
         EXPECT_EQ(b.lineBrush({0, 0}, {40, 0}, kBlack, kWhite), Ok);
         Canvas c(40, 4);
         c.graphics.fillRectangle(b, 0, 0, 40, 4);
         EXPECT_TRUE(Near(c.at(0, 1), kBlack, 8));
         EXPECT_TRUE(Near(c.at(39, 1), kWhite, 8));
         EXPECT_TRUE(Near(c.at(20, 1), grey, 8));
         RectF r;
         EXPECT_EQ(b.lineRect(r), Ok);
         // For the line (0, 0) to (40, 0) the rectangle is 40 wide and 40 tall, centred on the
         // line from y -20 to 20; two identical points are refused.
         EXPECT_EQ(r, (RectF{0, -20, 40, 40}));
         EXPECT_EQ(b.lineBrush({1, 1}, {1, 1}, kBlack, kWhite), InvalidParameter);
       }},
      {"line brush from a rectangle", [] {
         BrushObject b;
         // Vertical mode runs from black at the top to white at the bottom of the 8 x 40
         // rectangle; mode 4 is refused.
         EXPECT_EQ(b.lineBrushFromRect({0, 0, 8, 40}, kBlack, kWhite, LinearGradientModeVertical), Ok);
         Canvas c(8, 40);
         c.graphics.fillRectangle(b, 0, 0, 8, 40);
         EXPECT_TRUE(Near(c.at(4, 0), kBlack, 8));
         EXPECT_TRUE(Near(c.at(4, 39), kWhite, 8));
         EXPECT_EQ(b.lineBrushFromRect({0, 0, 8, 40}, kBlack, kWhite, 4), InvalidParameter);
       }},
      {"line brush at an angle", [] {
         BrushObject b;
         // At 90 degrees the gradient runs downward, so every pixel in one row matches, as (0, 20)
         // and (39, 20) do within 2.
         EXPECT_EQ(b.lineBrushFromRectWithAngle({0, 0, 40, 40}, kBlack, kWhite, 90, false), Ok);  // downwards
         Canvas c(40, 40);
         c.graphics.fillRectangle(b, 0, 0, 40, 40);
         EXPECT_TRUE(Near(c.at(20, 0), kBlack, 8));
         EXPECT_TRUE(Near(c.at(20, 39), kWhite, 8));
         EXPECT_TRUE(Near(c.at(0, 20), c.at(39, 20), 2));
       }},
      {"line colours", [] {
         BrushObject b;
         b.lineBrush({0, 0}, {4, 0}, kBlack, kWhite);
         // The colours set replace those given at creation and read back exactly.
         EXPECT_EQ(b.setLineColors(kRed, kBlue), Ok);
         Argb c1 = 0, c2 = 0;
         EXPECT_EQ(b.getLineColors(c1, c2), Ok);
         EXPECT_EQ(c1, kRed);
         EXPECT_EQ(c2, kBlue);
       }},
      {"gamma correction brightens the middle", [] {
         BrushObject b;
         b.lineBrush({0, 0}, {40, 0}, kBlack, kWhite);
         EXPECT_EQ(b.setLineGammaCorrection(true), Ok);
         bool gamma = false;
         EXPECT_EQ(b.getLineGammaCorrection(gamma), Ok);
         EXPECT_TRUE(gamma);
         Canvas c(40, 2);
         c.graphics.fillRectangle(b, 0, 0, 40, 2);
         EXPECT_GT(qRed(c.at(20, 0)), 160);  // about 186 rather than 128
       }},
      {"blend", [] {
         BrushObject b;
         b.lineBrush({0, 0}, {40, 0}, kBlack, kWhite);
         int count = 0;
         // A new line brush has a blend of 2 entries.
         EXPECT_EQ(b.lineBlendCount(count), Ok);
         EXPECT_EQ(count, 2);
         // Factors 0, 1, 0 at positions 0, 0.5, 1 run black to white at the middle and back to
         // black, so (20, 0) is near white and (0, 0) near black.
         const std::vector<float> factors = {0, 1, 0}, positions = {0, 0.5f, 1};
         EXPECT_EQ(b.setLineBlend(factors, positions), Ok);
         std::vector<float> f, p;
         EXPECT_EQ(b.getLineBlend(f, p), Ok);
         EXPECT_EQ(f, factors);
         EXPECT_EQ(p, positions);
         // A buffer count of 2 is smaller than the 3 stored entries, giving InsufficientBuffer.
         EXPECT_EQ(b.getLineBlend(f, p, 2), InsufficientBuffer);
         Canvas c(40, 2);
         c.graphics.fillRectangle(b, 0, 0, 40, 2);
         EXPECT_TRUE(Near(c.at(20, 0), kWhite, 10));
         EXPECT_TRUE(Near(c.at(0, 0), kBlack, 10));
         EXPECT_EQ(b.setLineBlend(factors, std::vector<float>{0.1f, 0.5f, 1}), InvalidParameter);  // must start at 0
         // A count of 4 is longer than the arrays, and a factor of 2 in the last call is refused.
         EXPECT_EQ(b.setLineBlend(factors, positions, 4), InvalidParameter);
         EXPECT_EQ(b.setLineBlend(std::vector<float>{0, 2}, std::vector<float>{0, 1}), InvalidParameter);
       }},
      {"preset blend", [] {
         BrushObject b;
         b.lineBrush({0, 0}, {40, 0}, kBlack, kWhite);
         int count = -1;
         // A new line brush has no preset blend: its count is 0 and reading it gives WrongState.
         EXPECT_EQ(b.linePresetBlendCount(count), Ok);
         EXPECT_EQ(count, 0);
         std::vector<Argb> colours;
         std::vector<float> positions;
         EXPECT_EQ(b.getLinePresetBlend(colours, positions), WrongState);
         const std::vector<Argb> set = {kRed, kGreen, kBlue};
         const std::vector<float> at = {0, 0.5f, 1};
         // Red, green and blue at 0, 0.5 and 1 read back as given, and the middle of the fill is
         // green.
         EXPECT_EQ(b.setLinePresetBlend(set, at), Ok);
         EXPECT_EQ(b.linePresetBlendCount(count), Ok);
         EXPECT_EQ(count, 3);
         EXPECT_EQ(b.getLinePresetBlend(colours, positions), Ok);
         EXPECT_EQ(colours, set);
         EXPECT_EQ(positions, at);
         Canvas c(40, 2);
         c.graphics.fillRectangle(b, 0, 0, 40, 2);
         EXPECT_TRUE(Near(c.at(20, 0), kGreen, 12));
       }},
      {"sigma blend", [] {
         BrushObject b;
         b.lineBrush({0, 0}, {40, 0}, kBlack, kWhite);
         // A bell-shaped blend with focus 0.5 uses more than 3 entries, peaks white in the middle
         // and rises from black on the left, so x 8 is darker than x 14; a focus of 1.5 is
         // refused.
         EXPECT_EQ(b.setLineSigmaBlend(0.5f, 1.0f), Ok);
         int count = 0;
         b.lineBlendCount(count);
         EXPECT_GT(count, 3);
         Canvas c(40, 2);
         c.graphics.fillRectangle(b, 0, 0, 40, 2);
         EXPECT_TRUE(Near(c.at(20, 0), kWhite, 16));
         EXPECT_TRUE(Near(c.at(0, 0), kBlack, 16));
         EXPECT_LT(qRed(c.at(8, 0)), qRed(c.at(14, 0)));
         EXPECT_EQ(b.setLineSigmaBlend(1.5f, 1.0f), InvalidParameter);
       }},
      {"linear blend", [] {
         BrushObject b;
         b.lineBrush({0, 0}, {40, 0}, kBlack, kWhite);
         // A focus of 0.25 and scale of 0.5 give three entries: factor 0 at 0, the peak of 0.5 at
         // 0.25, and 0 again at 1.
         EXPECT_EQ(b.setLineLinearBlend(0.25f, 0.5f), Ok);
         std::vector<float> f, p;
         b.getLineBlend(f, p);
         EXPECT_EQ(f, (std::vector<float>{0, 0.5f, 0}));
         EXPECT_EQ(p, (std::vector<float>{0, 0.25f, 1}));
       }},
      {"line wrap mode", [] {
         BrushObject b;
         b.lineBrush({0, 0}, {10, 0}, kBlack, kWhite);
         int mode = -1;
         EXPECT_EQ(b.getLineWrapMode(mode), Ok);
         EXPECT_EQ(mode, WrapModeTile);
         // Over a 10-pixel gradient, tiling makes x 12 lie 0.2 into a fresh black-to-white run,
         // about 51; TileFlipX reverses every second run, so x 12 is 0.8 of the way, about 204; a
         // line brush refuses Clamp.
         Canvas tile(40, 2);
         tile.graphics.fillRectangle(b, 0, 0, 40, 2);
         EXPECT_EQ(b.setLineWrapMode(WrapModeTileFlipX), Ok);
         Canvas flip(40, 2);
         flip.graphics.fillRectangle(b, 0, 0, 40, 2);
         EXPECT_LT(qRed(tile.at(12, 0)), 100);  // 0.2 of the way again
         EXPECT_GT(qRed(flip.at(12, 0)), 155);  // coming back: 0.8
         EXPECT_EQ(b.setLineWrapMode(WrapModeClamp), InvalidParameter);
       }},
      {"texture, wrap modes and its picture", [&] {
         BrushObject b;
         // Tiling repeats the 2 x 2 quad, so (2, 0) is red again; TileFlipX mirrors every second
         // tile, so x 2 shows green and x 3 red; Clamp paints the quad once and leaves (2, 0)
         // white; the brush's picture is 2 wide and mode 5 is refused.
         EXPECT_EQ(b.texture(quad), Ok);
         Canvas tile(4, 4);
         tile.graphics.fillRectangle(b, 0, 0, 4, 4);
         EXPECT_EQ(tile.at(2, 0), kRed);
         EXPECT_EQ(b.setTextureWrapMode(WrapModeTileFlipX), Ok);
         int mode = -1;
         EXPECT_EQ(b.getTextureWrapMode(mode), Ok);
         EXPECT_EQ(mode, WrapModeTileFlipX);
         Canvas flip(4, 4);
         flip.graphics.fillRectangle(b, 0, 0, 4, 4);
         EXPECT_EQ(flip.at(2, 0), kGreen);
         EXPECT_EQ(flip.at(3, 0), kRed);
         EXPECT_EQ(b.setTextureWrapMode(WrapModeClamp), Ok);
         Canvas clamp(4, 4);
         clamp.graphics.fillRectangle(b, 0, 0, 4, 4);
         EXPECT_EQ(clamp.at(1, 1), kBlack);
         EXPECT_EQ(clamp.at(2, 0), kWhite);  // painted once only
         ImageObject picture;
         EXPECT_EQ(b.textureImage(picture), Ok);
         unsigned w = 0;
         picture.width(w);
         EXPECT_EQ(w, 2u);
         EXPECT_EQ(b.setTextureWrapMode(5), InvalidParameter);
       }},
      {"texture from a part", [&] {
         BrushObject b;
         // The part (1, 0, 1, 1) is the green pixel, tiled over the whole fill; the part (1, 1, 2,
         // 1) runs past the 2-pixel-wide image and is refused, as is an empty image.
         EXPECT_EQ(b.textureFromPart(quad, WrapModeTile, 1, 0, 1, 1), Ok);
         Canvas c(3, 3);
         c.graphics.fillRectangle(b, 0, 0, 3, 3);
         EXPECT_EQ(c.at(2, 2), kGreen);
         EXPECT_EQ(b.textureFromPart(quad, WrapModeTile, 1, 1, 2, 1), InvalidParameter);
         ImageObject none;
         EXPECT_EQ(b.texture(none), InvalidParameter);
       }},
      {"texture transform", [&] {
         BrushObject b;
         b.texture(quad);
         QTransform t;
         EXPECT_EQ(b.getTextureTransform(&t), Ok);
         EXPECT_TRUE(t.isIdentity());
         // Shifting the texture one pixel right puts its column 1, green, at x 0; appending a
         // scale of 2 then maps the origin to (2, 0).
         EXPECT_EQ(b.translateTextureTransform(1, 0), Ok);
         Canvas c(4, 1);
         c.graphics.fillRectangle(b, 0, 0, 4, 1);
         EXPECT_EQ(c.at(0, 0), kGreen);  // shifted right by one
         EXPECT_EQ(b.scaleTextureTransform(2, 2, MatrixOrderAppend), Ok);
         EXPECT_EQ(b.getTextureTransform(&t), Ok);
         EXPECT_EQ(t.map(QPointF(0, 0)), QPointF(2, 0));
         EXPECT_EQ(b.rotateTextureTransform(90), Ok);
         const QTransform m = QTransform::fromTranslate(0, 1);
         EXPECT_EQ(b.multiplyTextureTransform(&m), Ok);
         // Reset restores the identity, and setTextureTransform replaces the matrix rather than
         // multiplying into it, so it reads back as m.
         EXPECT_EQ(b.resetTextureTransform(), Ok);
         b.getTextureTransform(&t);
         EXPECT_TRUE(t.isIdentity());
         EXPECT_EQ(b.setTextureTransform(&m), Ok);
         b.getTextureTransform(&t);
         EXPECT_EQ(t, m);
         BrushObject solid;
         solid.solidFill(kRed);
         // A texture transform call on a solid brush is refused.
         EXPECT_EQ(solid.setTextureTransform(&m), InvalidParameter);
       }},
      {"line transform", [] {
         BrushObject b;
         b.lineBrush({0, 0}, {10, 0}, kBlack, kWhite);
         // The 10-pixel gradient scaled by 4 spans 40 pixels, so x 20 is halfway grey, and the
         // transform reads back as a scale of 4 by 1.
         EXPECT_EQ(b.scaleLineTransform(4, 1), Ok);  // the gradient now spans 40 pixels
         Canvas c(40, 1);
         c.graphics.fillRectangle(b, 0, 0, 40, 1);
         EXPECT_TRUE(Near(c.at(20, 0), grey, 10));
         QTransform t;
         EXPECT_EQ(b.getLineTransform(&t), Ok);
         EXPECT_EQ(t, QTransform::fromScale(4, 1));
         EXPECT_EQ(b.translateLineTransform(1, 0), Ok);
         EXPECT_EQ(b.rotateLineTransform(10), Ok);
         const QTransform m = QTransform::fromScale(2, 2);
         EXPECT_EQ(b.multiplyLineTransform(&m), Ok);
         // setLineTransform replaces whatever translate, rotate and multiply built up, and
         // resetLineTransform returns to the identity.
         EXPECT_EQ(b.setLineTransform(&m), Ok);
         b.getLineTransform(&t);
         EXPECT_EQ(t, m);
         EXPECT_EQ(b.resetLineTransform(), Ok);
         b.getLineTransform(&t);
         EXPECT_TRUE(t.isIdentity());
       }},
      {"path gradient from points", [] {
         BrushObject b;
         // A square from 10 to 30; its centre point is the middle (20, 20), the gradient is black
         // there and white at the edge, and its rectangle is the square's bounding box.
         EXPECT_EQ(b.pathGradient(std::vector<PointF>{{10, 10}, {30, 10}, {30, 30}, {10, 30}}), Ok);
         // A red background makes pixels outside the gradient, which the default Clamp mode leaves
         // unpainted, distinct from the white edge colour.
         Canvas c(40, 40, SmoothingModeNone, TextRenderingHintAntiAliasGridFit, kRed);
         c.graphics.fillRectangle(b, 0, 0, 40, 40);
         EXPECT_TRUE(Near(c.at(20, 20), kBlack, 20));  // centre colour
         EXPECT_TRUE(Near(c.at(29, 20), kWhite, 40));  // near the boundary
         EXPECT_EQ(c.at(5, 5), kRed);                  // clamped: nothing outside
         PointF centre;
         EXPECT_EQ(b.getPathGradientCenterPoint(centre), Ok);
         EXPECT_EQ(centre, (PointF{20, 20}));
         RectF r;
         EXPECT_EQ(b.pathGradientRect(r), Ok);
         EXPECT_EQ(r, (RectF{10, 10, 20, 20}));
         int mode = -1;
         EXPECT_EQ(b.getPathGradientWrapMode(mode), Ok);
         EXPECT_EQ(mode, WrapModeClamp);
         // A single point cannot enclose an area and is refused.
         EXPECT_EQ(b.pathGradient(std::vector<PointF>{{1, 1}}), InvalidParameter);
       }},
      {"path gradient from a path, its colours, centre and path", [] {
         BrushObject b;
         QPainterPath ellipse;
         ellipse.addEllipse(0, 0, 40, 20);
         // Built from a 40 x 20 ellipse path, the gradient's rectangle matches the ellipse box
         // within half a pixel.
         EXPECT_EQ(b.pathGradientFromPath(&ellipse), Ok);
         RectF r;
         b.pathGradientRect(r);
         EXPECT_NEAR(r.width, 40, 0.5);
         EXPECT_NEAR(r.height, 20, 0.5);
         EXPECT_EQ(b.setPathGradientCenterColor(kBlue), Ok);
         Argb centreColour = 0;
         EXPECT_EQ(b.getPathGradientCenterColor(centreColour), Ok);
         EXPECT_EQ(centreColour, kBlue);
         // The centre point is moved off the middle to (10, 10), and the fill is blue, the centre
         // colour, at that point.
         EXPECT_EQ(b.setPathGradientCenterPoint({10, 10}), Ok);
         PointF centre;
         b.getPathGradientCenterPoint(centre);
         EXPECT_EQ(centre, (PointF{10, 10}));
         Canvas c(40, 20);
         c.graphics.fillRectangle(b, 0, 0, 40, 20);
         EXPECT_TRUE(Near(c.at(10, 10), kBlue, 20));
         const QPainterPath square = RectPath(0, 0, 8, 8);
         // The boundary path is replaced by an 8 x 8 square, which reads back with the same
         // bounding box; the wrap mode changes from Clamp to Tile.
         EXPECT_EQ(b.setPathGradientPath(&square), Ok);
         QPainterPath back;
         EXPECT_EQ(b.getPathGradientPath(&back), Ok);
         EXPECT_EQ(back.boundingRect(), QRectF(0, 0, 8, 8));
         EXPECT_EQ(b.setPathGradientWrapMode(WrapModeTile), Ok);
         int mode = -1;
         b.getPathGradientWrapMode(mode);
         EXPECT_EQ(mode, WrapModeTile);
         EXPECT_EQ(b.pathGradientFromPath(nullptr), InvalidParameter);
       }},
      {"path gradient transform", [] {
         BrushObject b;
         b.pathGradient(std::vector<PointF>{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
         QTransform t;
         EXPECT_EQ(b.getPathGradientTransform(&t), Ok);
         EXPECT_TRUE(t.isIdentity());
         // Shifting the 10 x 10 square 20 right moves it to x 20 to 30, so (5, 5) keeps the red
         // background and (25, 5), its new centre, is near black.
         EXPECT_EQ(b.translatePathGradientTransform(20, 0), Ok);
         Canvas c(40, 10, SmoothingModeNone, TextRenderingHintAntiAliasGridFit, kRed);
         c.graphics.fillRectangle(b, 0, 0, 40, 10);
         EXPECT_EQ(c.at(5, 5), kRed);
         EXPECT_TRUE(Near(c.at(25, 5), kBlack, 40));
         EXPECT_EQ(b.scalePathGradientTransform(2, 2), Ok);
         EXPECT_EQ(b.rotatePathGradientTransform(45), Ok);
         const QTransform m = QTransform::fromTranslate(1, 1);
         EXPECT_EQ(b.multiplyPathGradientTransform(&m), Ok);
         // Set replaces the accumulated transform; reset returns to the identity; a matrix order
         // of 7 is refused.
         EXPECT_EQ(b.setPathGradientTransform(&m), Ok);
         b.getPathGradientTransform(&t);
         EXPECT_EQ(t, m);
         EXPECT_EQ(b.resetPathGradientTransform(), Ok);
         b.getPathGradientTransform(&t);
         EXPECT_TRUE(t.isIdentity());
         EXPECT_EQ(b.multiplyPathGradientTransform(&m, 7), InvalidParameter);
       }},
      {"calls of one kind on another", [] {
         BrushObject solid;
         solid.solidFill(kRed);
         Argb a = 0, b2 = 0;
         int i = 0;
         RectF r;
         // Getters for line, hatch, texture and path-gradient brushes are each refused on a solid
         // brush.
         EXPECT_EQ(solid.getLineColors(a, b2), InvalidParameter);
         EXPECT_EQ(solid.hatchStyle(i), InvalidParameter);
         EXPECT_EQ(solid.getTextureWrapMode(i), InvalidParameter);
         EXPECT_EQ(solid.pathGradientRect(r), InvalidParameter);
       }},
  });
}

TEST(DrawingRows, FontAndFontFamilyObjects) {
  RunRows({
      {"font: delete", [] {
         FontObject f;
         // A font is created and deleted; a second delete is refused.
         ASSERT_EQ(f.create("WenQuanYi Micro Hei", 12, FontStyleRegular, UnitPixel), Ok);
         EXPECT_EQ(f.deleteFont(), Ok);
         EXPECT_EQ(f.handle(), nullptr);
         EXPECT_EQ(f.deleteFont(), InvalidParameter);
       }},
      {"font: style, size and unit", [] {
         FontObject f;
         // All four style bits survive together, the size stays 9.5 in points, and the QFont holds
         // a 9.5 point size.
         ASSERT_EQ(f.create("WenQuanYi Micro Hei", 9.5f, FontStyleBold | FontStyleItalic | FontStyleUnderline |
                                                             FontStyleStrikeout, UnitPoint), Ok);
         int style = 0, unit = 0;
         float size = 0;
         EXPECT_EQ(f.style(style), Ok);
         EXPECT_EQ(style, FontStyleBold | FontStyleItalic | FontStyleUnderline | FontStyleStrikeout);
         EXPECT_EQ(f.size(size), Ok);
         EXPECT_EQ(size, 9.5f);
         EXPECT_EQ(f.unit(unit), Ok);
         EXPECT_EQ(unit, UnitPoint);
         EXPECT_EQ(f.handle()->pointSizeF(), 9.5);
         // UnitDisplay, -1, 7 and a size of 0 are each refused, and the failed create leaves the
         // font empty.
         for (int bad : {static_cast<int>(UnitDisplay), -1, 7}) EXPECT_EQ(f.create("WenQuanYi Micro Hei", 9, 0, bad), InvalidParameter);
         EXPECT_EQ(f.create("WenQuanYi Micro Hei", 0, 0, UnitPixel), InvalidParameter);
         EXPECT_EQ(f.handle(), nullptr);
       }},
      {"font: units", [] {
         // Each case names the same size in another unit: 0.5 inch is 36 points, 150 document
         // units of 1/300 inch is 0.5 inch or 36 points, and 25.4 millimetres is one inch or 72
         // points.
         const struct {
           int unit;
           float size;
           double points;
         } cases[] = {{UnitInch, 0.5f, 36}, {UnitDocument, 150, 36}, {UnitMillimeter, 25.4f, 72}};
         for (const auto& k : cases) {
           FontObject f;
           ASSERT_EQ(f.create("WenQuanYi Micro Hei", k.size, 0, k.unit), Ok);
           EXPECT_NEAR(f.handle()->pointSizeF(), k.points, 1e-3) << k.unit;
         }
       }},
      {"font: from a DC", [] {
         Canvas c(4, 4);
         // The painter's font has a pixel size of 20; fromDC reads it back as size 20 in
         // UnitPixel.
         QFont font(QStringLiteral("WenQuanYi Micro Hei"));
         font.setPixelSize(20);
         c.graphics.handle()->setFont(font);
         FontObject f;
         EXPECT_EQ(f.fromDC(c.graphics.handle()), Ok);
         EXPECT_EQ(f.handle()->pixelSize(), 20);
         float size = 0;
         int unit = -1;
         f.size(size);
         f.unit(unit);
         EXPECT_EQ(size, 20.0f);
         EXPECT_EQ(unit, UnitPixel);
         EXPECT_EQ(f.fromDC(nullptr), InvalidParameter);
       }},
      {"font: attach", [] {
         FontObject f;
         QFont font(QStringLiteral("WenQuanYi Micro Hei"));
         font.setPointSizeF(11);
         // Attaching a QFont with a point size of 11 reports size 11; attaching nullopt empties
         // the object.
         f.attach(font);
         float size = 0;
         f.size(size);
         EXPECT_EQ(size, 11.0f);
         f.attach(std::nullopt);
         EXPECT_EQ(f.handle(), nullptr);
       }},
      {"font: height for a graphics", [] {
         FontObject f;
         ASSERT_EQ(f.create("WenQuanYi Micro Hei", 12, 0, UnitPixel), Ok);
         Canvas c(4, 4);
         float height = 0;
         // The height of a 12-pixel font on a graphics lies from 12 up to below 20; an empty
         // graphics is refused.
         EXPECT_EQ(f.height(c.graphics, height), Ok);
         EXPECT_GE(height, 12.0f);
         EXPECT_LT(height, 20.0f);
         GraphicsObject none;
         EXPECT_EQ(f.height(none, height), InvalidParameter);
       }},
      {"family: create, handle, attach, delete", [] {
         FontFamilyObject family;
         // The family name is given as Chinese text and read back as the same UTF-16 string;
         // attach replaces it, delete empties it, and an unknown name gives FontFamilyNotFound.
         EXPECT_EQ(family.createFromName("文泉驿微米黑"), Ok);
         ASSERT_NE(family.handle(), nullptr);
         EXPECT_EQ(*family.handle(), QString::fromUtf16(u"文泉驿微米黑"));
         family.attach(QStringLiteral("Noto Sans CJK SC"));
         EXPECT_EQ(*family.handle(), "Noto Sans CJK SC");
         EXPECT_EQ(family.deleteFontFamily(), Ok);
         EXPECT_EQ(family.handle(), nullptr);
         EXPECT_EQ(family.deleteFontFamily(), InvalidParameter);
         EXPECT_EQ(family.createFromName("Nowhere Sans"), FontFamilyNotFound);
       }},
  });
}

TEST(DrawingGeometry, CardinalSplinesPassThroughTheirPointsAndTensionZeroIsStraight) {
  const std::vector<QPointF> points = {{0, 0}, {10, 10}, {20, 0}, {30, 10}};
  // Three segments from offset 0 give a move plus three cubics of three elements each, 10
  // elements, and every third element is one of the input points.
  const QPainterPath curve = CardinalSplinePath(points, 0, 3, 0.5f);
  EXPECT_EQ(curve.elementCount(), 1 + 3 * 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(QPointF(curve.elementAt(i * 3)), points[i]);
  // With tension 0 the control points sit on the points they join, so each segment is a straight
  // line.
  const QPainterPath straight = CardinalSplinePath(points, 0, 3, 0.0f);
  EXPECT_EQ(QPointF(straight.elementAt(1)), points[0]);  // control points on the points
  EXPECT_EQ(QPointF(straight.elementAt(2)), points[1]);
  // Offset 1 with one segment starts at point 1 and ends, three elements later, at point 2.
  const QPainterPath middle = CardinalSplinePath(points, 1, 1, 0.5f);
  EXPECT_EQ(QPointF(middle.elementAt(0)), points[1]);
  EXPECT_EQ(QPointF(middle.elementAt(3)), points[2]);
  // Offset 2 with two segments would need point 4, past the last index 3, so the result is empty.
  EXPECT_TRUE(CardinalSplinePath(points, 2, 2, 0.5f).isEmpty());
}

TEST(DrawingGeometry, ArcAnglesNameDirectionsOnTheEllipse) {
  // The box is 40 x 20 centred on the origin; at 45 degrees the direction line y = x meets the
  // ellipse where x^2 / 400 + x^2 / 100 = 1, so x^2 = 80 and x = 8.944.
  const QRectF box(-20, -10, 40, 20);
  const struct {
    double angle;
    QPointF point;
  } cases[] = {{0, {20, 0}}, {90, {0, 10}}, {180, {-20, 0}}, {270, {0, -10}}, {45, {8.944, 8.944}}, {-45, {8.944, -8.944}}};
  for (const auto& c : cases) {
    // A sweep of 0 is replaced by a full 360 turn, which must end back at direction 0, (20, 0).
    const QPointF end = ArcPath(box, 0, c.angle == 0 ? 360 : c.angle).currentPosition();
    // Qt ends an arc within a hundredth of a pixel; the ellipse parameter
    // 45 would end at (14.1, 7.1).
    EXPECT_NEAR(end.x(), c.point.x(), 0.02) << c.angle;
    EXPECT_NEAR(end.y(), c.point.y(), 0.02) << c.angle;
  }
  // A sweep beyond a full turn is one turn.
  EXPECT_EQ(ArcPath(box, 0, 720).boundingRect().toRect(), ArcPath(box, 0, 360).boundingRect().toRect());
}

TEST(DrawingGeometry, CountsMustFitTheirArrays) {
  int n = 0;
  // -1 means the whole array, so 5; 3 fits and is kept; 6 is longer than the array and -2 is
  // refused.
  EXPECT_TRUE(ResolveCount(-1, 5, n));
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(ResolveCount(3, 5, n));
  EXPECT_EQ(n, 3);
  EXPECT_FALSE(ResolveCount(6, 5, n));
  EXPECT_FALSE(ResolveCount(-2, 5, n));
}

}  // namespace
}  // namespace lumelo
