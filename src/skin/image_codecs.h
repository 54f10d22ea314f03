// The picture formats the drawing layer reads and writes, under the class
// and format identifiers that callers of the classic interface pass.
#pragma once

#include "skin/drawing_types.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

// Encoder class ids in their registry text form.
inline constexpr std::string_view kBmpEncoderClsid = "{557CF400-1A04-11D3-9A73-0000F81EF32E}";
inline constexpr std::string_view kJpegEncoderClsid = "{557CF401-1A04-11D3-9A73-0000F81EF32E}";
inline constexpr std::string_view kGifEncoderClsid = "{557CF402-1A04-11D3-9A73-0000F81EF32E}";
inline constexpr std::string_view kTiffEncoderClsid = "{557CF405-1A04-11D3-9A73-0000F81EF32E}";
inline constexpr std::string_view kPngEncoderClsid = "{557CF406-1A04-11D3-9A73-0000F81EF32E}";

// Raw format ids (ImageObject::rawFormat).
inline constexpr std::string_view kImageFormatMemoryBmp = "{B96B3CAA-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kImageFormatBmp = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kImageFormatJpeg = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kImageFormatPng = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kImageFormatGif = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kImageFormatTiff = "{B96B3CB1-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kImageFormatIcon = "{B96B3CB5-0728-11D3-9D7B-0000F81EF32E}";

// Encoder parameter "quality" (JPEG).
inline constexpr std::string_view kEncoderQuality = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";
enum EncoderParameterValueType : std::uint32_t { EncoderParameterValueTypeLong = 4, EncoderParameterValueTypeLongRange = 6 };

enum ImageCodecFlags : std::uint32_t {
  ImageCodecFlagsEncoder = 0x1, ImageCodecFlagsDecoder = 0x2, ImageCodecFlagsSupportBitmap = 0x4,
  ImageCodecFlagsBuiltin = 0x10000,
};

// One encoder as listed by ImageObject::listEncoders. Texts are GBK;
// sigPattern and sigMask hold sigCount signatures of sigSize bytes each.
struct ImageCodecInfo {
  Guid clsid{};
  Guid formatId{};
  std::string codecName;
  std::string dllName;
  std::string formatDescription;
  std::string filenameExtension;
  std::string mimeType;
  std::uint32_t flags = 0;
  std::uint32_t version = 0;
  std::uint32_t sigCount = 0;
  std::uint32_t sigSize = 0;
  std::string sigPattern;
  std::string sigMask;
};

// One parameter an encoder accepts: its id, how many values, their type and
// the values' bytes (a long range is two little-endian 32-bit ints).
struct EncoderParameter {
  Guid guid{};
  std::uint32_t numberOfValues = 0;
  std::uint32_t type = 0;
  std::string values;
};

// Encoders available here, in the classic order (BMP, JPEG, GIF, TIFF, PNG),
// leaving out those Qt cannot write on this machine.
std::vector<ImageCodecInfo> AvailableEncoders();

// The Qt writer format of an available encoder class id, or empty.
QByteArray QtFormatForEncoder(const Guid& clsid);

// The parameters the encoder accepts; false when the class id is not an
// available encoder.
bool EncoderParameters(const Guid& clsid, std::vector<EncoderParameter>& out);

// Raw format id for a Qt reader format name ("png", "gif", ...); an empty
// name (a picture made in memory) gives the memory-bitmap id.
Guid RawFormatForQtFormat(const QByteArray& qtFormat);

// Formats the layer decodes: those the classic interface reads (BMP, GIF,
// JPEG, PNG, TIFF, icons). Others that Qt knows (SVG, XPM ...) are refused.
bool IsDecodedFormat(const QByteArray& qtFormat);

// The outcome of decoding picture bytes.
struct DecodedImage {
  QImage image;        // null on failure
  QByteArray format;   // Qt format name, empty on failure
  Status status = Ok;  // UnknownImageFormat when not a picture we read, GenericError when damaged
};

// Decodes frame `frame` (0 = first) of picture bytes. Frames of animations
// come out composed, as they are shown.
DecodedImage DecodeImageBytes(const QByteArray& bytes, int frame = 0);

// Frame count and per-frame delays (milliseconds) of picture bytes; counts
// at least 1 for a picture that decodes.
struct FrameInfo {
  int count = 0;
  std::vector<int> delaysMs;
  bool animated = false;  // the format has a time dimension (GIF)
};
FrameInfo ReadFrameInfo(const QByteArray& bytes);

}  // namespace lumelo
