/*
 * Implements the picture object over one QImage and the memory stream it was decoded from. Loading
 * copies the bytes into stream_, decodes frame 0 and records the Qt format name in sourceFormat_.
 * That name later drives rawFormat, flags, the frame dimension, frame counting and frame
 * selection, which decode the same stored bytes again. Every creation call goes through attach,
 * which first ends any painter on the old image and clears sourceFormat_, so each failing path
 * leaves the object empty. Saving maps an encoder class id to a Qt writer format, and resolution
 * is kept in Qt's dots per meter and converted from and to dots per inch on each call.
 */
#include "skin/image_object.h"

#include "skin/graphics_object.h"
#include "skin/pixel_formats.h"
#include "skin/qt_text.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <limits>

namespace lumelo {
namespace {

// Resolution in dots per inch <-> Qt's dots per meter.
constexpr double kMetersPerInch = 0.0254;
// Rounded to the nearest whole dot per meter: 96 dpi gives 96 / 0.0254 = 3779.53, stored as 3780.
int DotsPerMeter(float dpi) { return static_cast<int>(std::lround(dpi / kMetersPerInch)); }
// Reading back need not give the value that was set: 3780 * 0.0254 = 96.012 dpi.
float DotsPerInch(int dotsPerMeter) { return static_cast<float>(dotsPerMeter * kMetersPerInch); }

// Gives new indexed images a defined palette: black and white for one bit, a 256-step grey ramp
// for eight bits; other formats are left as they are.
void SetDefaultColorTable(QImage& image) {
  if (image.format() == QImage::Format_Mono) {
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  } else if (image.format() == QImage::Format_Indexed8) {
    QList<QRgb> grey(256);
    for (int i = 0; i < 256; ++i) grey[i] = qRgb(i, i, i);
    image.setColorTable(grey);
  }
}

// A picture counts as indexed when it has a palette or one bit per pixel; setPixel refuses such
// images.
bool IsIndexed(const QImage& image) { return image.colorCount() > 0 || image.depth() == 1; }

}  // namespace

ImageObject::~ImageObject() { release(); }

void ImageObject::release() {
  // A painter still open on the image would draw into freed pixels.
  if (image_.paintingActive())
    if (QPaintEngine* engine = image_.paintEngine())
      if (QPainter* painter = engine->painter()) painter->end();
  image_ = QImage();
  // Clearing the format makes every attached image start as an in-memory picture; the loaders set
  // it again after attaching.
  sourceFormat_.clear();
}

// Unlike release, this reports InvalidParameter on an object that is already empty, so a second
// dispose fails.
Status ImageObject::dispose() {
  if (image_.isNull()) return InvalidParameter;
  release();
  return Ok;
}

void ImageObject::attach(QImage image) {
  release();
  image_ = std::move(image);
}

// Reads the buffer's whole content regardless of the stream position; empty only when no stream
// has been created yet.
QByteArray ImageObject::streamBytes() const {
  return stream_.stream() ? stream_.stream()->data() : QByteArray();
}

// Attaches the result even when decoding fails, so bytes that are no picture leave the object
// empty with the decoder's status. The format is set after attach because attach clears it.
Status ImageObject::decodeOwnStream() {
  DecodedImage decoded = DecodeImageBytes(streamBytes(), 0);
  attach(decoded.image);
  sourceFormat_ = decoded.format;
  return decoded.status;
}

// The bytes are copied into stream_, so the caller's buffer may go away; later frames are decoded
// from that copy.
Status ImageObject::loadFromBytes(std::string_view bytes) {
  stream_.create(bytes);
  return decodeOwnStream();
}

// The order of checks picks the status: an empty or missing path gives FileNotFound, while a
// directory or a file that will not open gives AccessDenied. Both leave the object empty. The file
// is read whole into stream_, so later frame reads do not touch it again.
Status ImageObject::loadFile(std::string_view path) {
  const QString name = QStringFromGbk(path);
  const QFileInfo info(name);
  if (name.isEmpty() || !info.exists()) {
    attach({});
    return FileNotFound;
  }
  QFile file(name);
  if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
    attach({});
    return AccessDenied;
  }
  const QByteArray bytes = file.readAll();
  stream_.create(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return decodeOwnStream();
}

// Both public loaders share loadFile and differ only in name.
Status ImageObject::loadFromFile(std::string_view path) { return loadFile(path); }
Status ImageObject::bitmapFromFile(std::string_view path) { return loadFile(path); }

// An encoder id that maps to no available writer format gives UnknownImageFormat. The picture is
// written into a fresh local stream and copied out only on success, so out stays empty on any
// failure.
Status ImageObject::saveToBytes(std::string& out, std::string_view encoderClsid) const {
  out.clear();
  if (image_.isNull()) return InvalidParameter;
  Guid clsid;
  GuidFromText(encoderClsid, clsid);
  const QByteArray format = QtFormatForEncoder(clsid);
  if (format.isEmpty()) return UnknownImageFormat;
  MemoryStreamObject stream;
  // create() hands back the new buffer already open read-write at position 0, which is what the
  // writer needs as its device.
  QImageWriter writer(stream.create(), format);
  if (!writer.write(image_)) return GenericError;
  out = stream.readAll();
  return Ok;
}

// Checks run image, then encoder, then path, so an unknown encoder is reported before an empty
// path. A writer DeviceError becomes Win32Error; any other write failure becomes GenericError.
Status ImageObject::saveToFile(std::string_view path, std::string_view encoderClsid) const {
  if (image_.isNull()) return InvalidParameter;
  Guid clsid;
  GuidFromText(encoderClsid, clsid);
  const QByteArray format = QtFormatForEncoder(clsid);
  if (format.isEmpty()) return UnknownImageFormat;
  const QString name = QStringFromGbk(path);
  if (name.isEmpty()) return InvalidParameter;
  QImageWriter writer(name, format);
  if (writer.write(image_)) return Ok;
  return writer.error() == QImageWriter::DeviceError ? Win32Error : GenericError;
}

// Every image held here is reported as a bitmap.
Status ImageObject::imageType(int& type) const {
  if (image_.isNull()) return InvalidParameter;
  type = ImageTypeBitmap;
  return Ok;
}

Status ImageObject::width(unsigned& w) const {
  if (image_.isNull()) return InvalidParameter;
  w = static_cast<unsigned>(image_.width());
  return Ok;
}

Status ImageObject::height(unsigned& h) const {
  if (image_.isNull()) return InvalidParameter;
  h = static_cast<unsigned>(image_.height());
  return Ok;
}

// The graphics' dpiX status is checked first and returned as it is when it fails; the size is
// checked only after that.
Status ImageObject::bitmapFromGraphics(int w, int h, const GraphicsObject& graphics) {
  float dpiX = 0, dpiY = 0;
  const Status s = graphics.dpiX(dpiX);
  if (s != Ok) {
    attach({});
    return s;
  }
  graphics.dpiY(dpiY);
  if (w <= 0 || h <= 0) {
    attach({});
    return InvalidParameter;
  }
  // Pixels start fully transparent, since 0 in premultiplied ARGB is clear black. A null QImage
  // after construction is reported as OutOfMemory.
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    attach({});
    return OutOfMemory;
  }
  image.fill(0);
  image.setDotsPerMeterX(DotsPerMeter(dpiX));
  image.setDotsPerMeterY(DotsPerMeter(dpiY));
  attach(std::move(image));
  return Ok;
}

// Validation order: unknown or unstored pixel format, then a non-positive size, then the stride
// (only with caller pixels). Example: 10 pixels at 24 bits need (10*24+7)/8 = 30 bytes per row, so
// the smallest accepted stride is 32; 28 and 30 give InvalidParameter.
Status ImageObject::bitmapFromMemory(int w, int h, int stride, int pixelFormat, std::uint8_t* scan0) {
  QImage::Format format = QImage::Format_Invalid;
  Status s = QtFormatForPixelFormat(pixelFormat, format);
  if (s == Ok && (w <= 0 || h <= 0)) s = InvalidParameter;
  if (s == Ok && scan0) {
    // Computed in 64 bits so that a large width times bits per pixel cannot overflow int before
    // the comparison.
    const long long rowBytes = (static_cast<long long>(w) * PixelFormatBits(pixelFormat) + 7) / 8;
    if (stride < 0) s = NotImplemented;  // bottom-up rows: Qt images run top-down only
    else if (stride % 4 != 0 || stride < rowBytes) s = InvalidParameter;
  }
  if (s != Ok) {
    attach({});
    return s;
  }
  // With scan0 the QImage wraps the caller's memory; without it, Qt allocates new pixels, which
  // are zeroed below.
  QImage image = scan0 ? QImage(scan0, w, h, stride, format) : QImage(w, h, format);
  if (image.isNull()) {
    attach({});
    return OutOfMemory;
  }
  // Only the colour table is set here; caller-supplied pixel values stay untouched.
  SetDefaultColorTable(image);
  if (!scan0) image.fill(0);
  attach(std::move(image));
  return Ok;
}

// Needs a QGuiApplication, because pixmaps do. For a one-bit pixmap, the first two palette entries
// replace its colour table before conversion and so decide the colours of 0 and 1 bits. The
// conversion to RGB32 drops any alpha.
Status ImageObject::bitmapFromPixmap(const QPixmap* bitmap, const QList<QRgb>* palette) {
  if (!qGuiApp) {
    attach({});
    return GdiplusNotInitialized;
  }
  if (!bitmap || bitmap->isNull()) {
    attach({});
    return InvalidParameter;
  }
  QImage image = bitmap->toImage();
  if (image.depth() == 1 && palette && palette->size() >= 2) image.setColorTable(palette->mid(0, 2));
  attach(image.convertToFormat(QImage::Format_RGB32));
  return Ok;
}

Status ImageObject::bitmapFromIcon(const QIcon* icon) {
  if (!qGuiApp) {
    attach({});
    return GdiplusNotInitialized;
  }
  if (!icon || icon->isNull()) {
    attach({});
    return InvalidParameter;
  }
  // Starts from the size the icon gives for a 256x256 request and takes any listed size with a
  // larger area. For example, listed sizes 16x16, 32x32 and 512x512 pick 512x512.
  QSize best = icon->actualSize(QSize(256, 256));
  for (const QSize& size : icon->availableSizes())
    if (size.width() * size.height() > best.width() * best.height()) best = size;
  // ARGB32 keeps the icon's transparency.
  QImage image = icon->pixmap(best).toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) {
    attach({});
    return InvalidParameter;
  }
  attach(std::move(image));
  return Ok;
}

// Draws the picture over an opaque fill whose alpha is forced to 0xFF, so a background of 0 gives
// black. The painter's scope closes before the pixmap is made, which finishes the drawing.
Status ImageObject::toPixmap(QPixmap& out, Argb background) const {
  if (!qGuiApp) return GdiplusNotInitialized;
  if (image_.isNull()) return InvalidParameter;
  QImage canvas(image_.size(), QImage::Format_RGB32);
  canvas.fill(QColor::fromRgb(background | 0xFF000000u));
  {
    QPainter painter(&canvas);
    painter.drawImage(0, 0, image_);
  }
  out = QPixmap::fromImage(canvas);
  return Ok;
}

Status ImageObject::toIcon(QIcon& out) const {
  if (!qGuiApp) return GdiplusNotInitialized;
  if (image_.isNull()) return InvalidParameter;
  out = QIcon(QPixmap::fromImage(image_));
  return Ok;
}

// Writes through QColor, so Qt converts the colour to the image's own format; indexed images are
// refused.
Status ImageObject::setPixel(int x, int y, Argb color) {
  if (image_.isNull() || !image_.valid(x, y) || IsIndexed(image_)) return InvalidParameter;
  image_.setPixelColor(x, y, QColor::fromRgba(color));
  return Ok;
}

// The colour comes back as non-premultiplied ARGB, whatever the storage format.
Status ImageObject::getPixel(int x, int y, Argb& color) const {
  if (image_.isNull() || !image_.valid(x, y)) return InvalidParameter;
  color = image_.pixelColor(x, y).rgba();
  return Ok;
}

// Rejects zero, negative, NaN (every comparison with NaN is false), infinite and values above a
// million dpi before converting.
Status ImageObject::setResolution(float dpiX, float dpiY) {
  if (image_.isNull() || !(dpiX > 0) || !(dpiY > 0) || !std::isfinite(dpiX) || !std::isfinite(dpiY) ||
      dpiX > 1e6f || dpiY > 1e6f)
    return InvalidParameter;
  image_.setDotsPerMeterX(DotsPerMeter(dpiX));
  image_.setDotsPerMeterY(DotsPerMeter(dpiY));
  return Ok;
}

// Derived from the decoder's format name; an image that was not decoded from bytes has an empty
// name and so reports the memory-bitmap id.
Status ImageObject::rawFormat(Guid& format) const {
  if (image_.isNull()) return InvalidParameter;
  format = RawFormatForQtFormat(sourceFormat_);
  return Ok;
}

Status ImageObject::encoderParameterList(const Guid& encoderClsid, std::vector<EncoderParameter>& out) const {
  out.clear();
  if (image_.isNull()) return InvalidParameter;
  return EncoderParameters(encoderClsid, out) ? Ok : UnknownImageFormat;
}

Status ImageObject::dimension(float& w, float& h) const {
  if (image_.isNull()) return InvalidParameter;
  w = static_cast<float>(image_.width());
  h = static_cast<float>(image_.height());
  return Ok;
}

Status ImageObject::bounds(RectF& r, int& unit) const {
  if (image_.isNull()) return InvalidParameter;
  r = {0, 0, static_cast<float>(image_.width()), static_cast<float>(image_.height())};
  unit = UnitPixel;
  return Ok;
}

Status ImageObject::horizontalResolution(float& dpi) const {
  if (image_.isNull()) return InvalidParameter;
  dpi = DotsPerInch(image_.dotsPerMeterX());
  return Ok;
}

Status ImageObject::verticalResolution(float& dpi) const {
  if (image_.isNull()) return InvalidParameter;
  dpi = DotsPerInch(image_.dotsPerMeterY());
  return Ok;
}

// HasRealPixelSize is set only for images decoded from a stream. The colour space is grey only for
// the two Qt greyscale formats and RGB for all others, indexed ones included.
Status ImageObject::flags(unsigned& f) const {
  if (image_.isNull()) return InvalidParameter;
  f = ImageFlagsNone;
  if (image_.hasAlphaChannel()) f |= ImageFlagsHasAlpha;
  const bool grey = image_.format() == QImage::Format_Grayscale8 || image_.format() == QImage::Format_Grayscale16;
  f |= grey ? ImageFlagsColorSpaceGRAY : ImageFlagsColorSpaceRGB;
  if (!sourceFormat_.isEmpty()) f |= ImageFlagsHasRealPixelSize;
  return Ok;
}

Status ImageObject::pixelFormat(int& format) const {
  if (image_.isNull()) return InvalidParameter;
  format = PixelFormatForQtFormat(image_.format());
  return Ok;
}

Status ImageObject::listEncoders(std::vector<ImageCodecInfo>& out) {
  out = AvailableEncoders();
  return Ok;
}

// Both multi-frame save calls only check their arguments: an empty image (or, for saveAddImage, an
// empty argument image) gives InvalidParameter, anything else NotImplemented.
Status ImageObject::saveAdd(const std::vector<EncoderParameter>*) {
  return image_.isNull() ? InvalidParameter : NotImplemented;
}

Status ImageObject::saveAddImage(const ImageObject& image, const std::vector<EncoderParameter>*) {
  return image_.isNull() || !image.handle() ? InvalidParameter : NotImplemented;
}

// GIF pictures use the time dimension; every other picture, in-memory ones included, uses the page
// dimension.
Guid ImageObject::frameDimension() const {
  Guid g;
  GuidFromText(sourceFormat_ == "gif" ? kFrameDimensionTime : kFrameDimensionPage, g);
  return g;
}

// Delays are read again from the stored bytes in milliseconds and divided by 10 with truncation,
// so 75 ms becomes 7.
Status ImageObject::frameDelays(std::vector<std::int32_t>& delays) const {
  delays.clear();
  if (image_.isNull()) return InvalidParameter;
  if (sourceFormat_ != "gif") return PropertyNotFound;
  const FrameInfo info = ReadFrameInfo(streamBytes());
  for (int ms : info.delaysMs) delays.push_back(ms / 10);
  return Ok;
}

// An image not decoded from a stream counts as one frame. Otherwise the stored bytes are read
// again, and a count below 1 still reports 1.
Status ImageObject::frameCount(unsigned& count) const {
  if (image_.isNull()) return InvalidParameter;
  count = 1;
  if (!sourceFormat_.isEmpty()) count = static_cast<unsigned>(std::max(1, ReadFrameInfo(streamBytes()).count));
  return Ok;
}

// The dimension must match the picture's own, and an in-memory picture has only frame 0. The index
// is checked against int's range before the cast. A frame that fails to decode keeps the current
// image. attach clears sourceFormat_, so the format is saved and restored to keep later frame
// calls working.
Status ImageObject::selectFrame(const Guid& dimension, unsigned index) {
  if (image_.isNull() || dimension != frameDimension()) return InvalidParameter;
  if (sourceFormat_.isEmpty()) return index == 0 ? Ok : InvalidParameter;
  if (index > static_cast<unsigned>(std::numeric_limits<int>::max())) return InvalidParameter;
  DecodedImage decoded = DecodeImageBytes(streamBytes(), static_cast<int>(index));
  if (decoded.image.isNull()) return InvalidParameter;
  const QByteArray format = sourceFormat_;
  attach(std::move(decoded.image));
  sourceFormat_ = format;
  return Ok;
}

}  // namespace lumelo
