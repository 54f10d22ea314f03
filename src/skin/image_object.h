// A picture: the drawing layer's image and bitmap object.
//
// Owns one QImage (null means "no image") and the memory stream it was last
// loaded from, which stays with it so that frames can be read again later.
// Every call returns a Status; getters of the handle never fail. Attaching
// releases the held image first; a failed create leaves the object empty.
// A graphics made on this image is ended when the image is released.
// UI thread only (loading and saving need no application object).
#pragma once

#include "skin/drawing_types.h"
#include "skin/image_codecs.h"
#include "skin/memory_stream_object.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

class GraphicsObject;

class ImageObject {
 public:
  ImageObject() = default;
  ~ImageObject();
  ImageObject(const ImageObject&) = delete;
  ImageObject& operator=(const ImageObject&) = delete;

  // Releases the image; InvalidParameter when there is none.
  Status dispose();
  // The held image, or null when there is none.
  QImage* handle() { return image_.isNull() ? nullptr : &image_; }
  const QImage* handle() const { return image_.isNull() ? nullptr : &image_; }
  // Releases the held image, then holds `image` (a null image leaves it empty).
  void attach(QImage image);

  // Paths are GBK. A missing file gives FileNotFound, an unreadable one
  // AccessDenied, bytes that are no picture UnknownImageFormat.
  Status loadFromFile(std::string_view path);
  // Re-creates the own stream from `bytes` and decodes its first frame.
  Status loadFromBytes(std::string_view bytes);
  // Replaces `out` with the picture encoded by the encoder `encoderClsid`
  // (registry text form, see image_codecs.h); empty on failure.
  Status saveToBytes(std::string& out, std::string_view encoderClsid) const;
  Status imageType(int& type) const;
  Status bitmapFromFile(std::string_view path);
  Status width(unsigned& width) const;
  Status height(unsigned& height) const;
  // A transparent 32-bit premultiplied bitmap with the graphics' resolution.
  Status bitmapFromGraphics(int width, int height, const GraphicsObject& graphics);
  // A bitmap over the caller's pixels (not copied; they must outlive the
  // image), or over new zeroed pixels when `scan0` is null. The stride is
  // in bytes and a multiple of 4.
  Status bitmapFromMemory(int width, int height, int stride, int pixelFormat, std::uint8_t* scan0);
  // A copy of a device bitmap; its alpha is ignored, as a device bitmap has
  // none. The palette, when given, colours a one-bit bitmap.
  Status bitmapFromPixmap(const QPixmap* bitmap, const QList<QRgb>* palette = nullptr);
  // The largest picture of the icon.
  Status bitmapFromIcon(const QIcon* icon);
  // An opaque device bitmap: the picture over `background` (its alpha unused).
  Status toPixmap(QPixmap& out, Argb background = 0) const;
  Status toIcon(QIcon& out) const;
  Status setPixel(int x, int y, Argb color);
  Status getPixel(int x, int y, Argb& color) const;
  Status setResolution(float dpiX, float dpiY);
  Status rawFormat(Guid& format) const;
  Status saveToFile(std::string_view path, std::string_view encoderClsid) const;
  Status encoderParameterList(const Guid& encoderClsid, std::vector<EncoderParameter>& out) const;
  // Size in pixels.
  Status dimension(float& width, float& height) const;
  // (0, 0, width, height) in UnitPixel.
  Status bounds(RectF& bounds, int& unit) const;
  Status horizontalResolution(float& dpi) const;
  Status verticalResolution(float& dpi) const;
  Status flags(unsigned& flags) const;
  Status pixelFormat(int& format) const;
  // Every encoder available here; does not use the image.
  static Status listEncoders(std::vector<ImageCodecInfo>& out);
  // No encoder here writes several frames into one file: NotImplemented.
  Status saveAdd(const std::vector<EncoderParameter>* parameters = nullptr);
  Status saveAddImage(const ImageObject& image, const std::vector<EncoderParameter>* parameters = nullptr);
  // One delay per frame, in hundredths of a second; PropertyNotFound for a
  // picture that is not an animation.
  Status frameDelays(std::vector<std::int32_t>& delays) const;
  // Frames in the picture's first frame dimension (1 for a still picture).
  Status frameCount(unsigned& count) const;
  // Shows frame `index` of the dimension (kFrameDimensionTime for GIF,
  // kFrameDimensionPage for everything else). The handle stays the same.
  Status selectFrame(const Guid& dimension, unsigned index);

 private:
  void release();
  Status decodeOwnStream();
  Status loadFile(std::string_view path);
  QByteArray streamBytes() const;
  Guid frameDimension() const;

  MemoryStreamObject stream_;  // declared first: destroyed after the image
  QImage image_;
  QByteArray sourceFormat_;    // decoder format when the image came from stream_, else empty
};

}  // namespace lumelo
