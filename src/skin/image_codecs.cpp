/*
 * Maps a fixed table of five image codecs, keyed by GUID text, onto Qt's image reader and writer.
 * Encoder lists and lookups expose only codecs whose Qt format the writer supports, and each table
 * row becomes an ImageCodecInfo with its signatures as pattern and mask. Decoding copies the bytes
 * into a QBuffer, picks a reader from the leading bytes or from Qt's guess, accepts only the
 * formats IsDecodedFormat lists, and reads frames in order, so asking for frame n reads n + 1
 * images.
 */
#include "skin/image_codecs.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <memory>

namespace lumelo {
namespace {

// One table row: the GUID texts of the encoder and its raw format, Qt's format name, the text
// copied into ImageCodecInfo, and the byte sequences that start such a file.
struct Codec {
  std::string_view clsid;
  std::string_view rawFormat;
  const char* qtFormat;
  const char* description;
  const char* extensions;
  const char* mime;
  std::vector<std::string> signatures;
};

const std::vector<Codec>& Codecs() {
  // Built once. Row order decides which signature SniffedFormat matches first.
  static const std::vector<Codec> codecs = {
      {kBmpEncoderClsid, kImageFormatBmp, "bmp", "BMP", "*.BMP;*.DIB;*.RLE", "image/bmp", {"BM"}},
      {kJpegEncoderClsid, kImageFormatJpeg, "jpeg", "JPEG", "*.JPG;*.JPEG;*.JPE;*.JFIF", "image/jpeg",
       {std::string("\xFF\xD8", 2)}},
      {kGifEncoderClsid, kImageFormatGif, "gif", "GIF", "*.GIF", "image/gif", {"GIF89a", "GIF87a"}},
      {kTiffEncoderClsid, kImageFormatTiff, "tiff", "TIFF", "*.TIF;*.TIFF", "image/tiff",
       {std::string("II*\0", 4), std::string("MM\0*", 4)}},
      {kPngEncoderClsid, kImageFormatPng, "png", "PNG", "*.PNG", "image/png",
       {std::string("\x89PNG\r\n\x1A\n", 8)}},
  };
  return codecs;
}

Guid ToGuid(std::string_view text) {
  Guid g;
  GuidFromText(text, g);
  return g;
}

bool QtCanWrite(const char* format) {
  return QImageWriter::supportedImageFormats().contains(QByteArray(format));
}

const Codec* AvailableCodec(const Guid& clsid) {
  // The first row with this GUID decides: null when Qt cannot write its format, and null when no
  // row matches.
  for (const Codec& c : Codecs())
    if (ToGuid(c.clsid) == clsid) return QtCanWrite(c.qtFormat) ? &c : nullptr;
  return nullptr;
}

void AppendLe32(std::string& out, std::int32_t v) {
  // Least significant byte first: 100 appends 0x64, 0, 0, 0, and -1 appends four 0xFF bytes.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
}

// The format the leading bytes name, for the reader to go straight to its
// handler: asking Qt to guess loads every image plugin to ask each one.
// Empty when no signature matches (Qt then guesses).
QByteArray SniffedFormat(const QByteArray& bytes) {
  // At most 16 bytes are compared. Input shorter than a signature gives a shorter substr, which
  // cannot equal it.
  const std::string_view head(bytes.constData(), static_cast<std::size_t>(std::min<qsizetype>(bytes.size(), 16)));
  for (const Codec& c : Codecs())
    for (const std::string& signature : c.signatures)
      if (head.substr(0, signature.size()) == signature) return QByteArray(c.qtFormat);
  // Checked after the table rows.
  if (head.substr(0, 4) == std::string_view("\0\0\1\0", 4)) return QByteArray("ico");
  return {};
}

// A reader at the handler of the sniffed format when that handler takes
// the bytes; otherwise one that lets Qt guess, as before.
std::unique_ptr<QImageReader> OpenReader(QBuffer& buffer, const QByteArray& bytes) {
  const QByteArray format = SniffedFormat(bytes);
  if (!format.isEmpty()) {
    auto reader = std::make_unique<QImageReader>(&buffer, format);
    // Autodetection is turned off, so the reader uses only the sniffed handler.
    reader->setAutoDetectImageFormat(false);
    if (reader->canRead()) return reader;
    // Rewinds the buffer so the guessing reader starts at the first byte.
    buffer.seek(0);
  }
  return std::make_unique<QImageReader>(&buffer);
}

}  // namespace

std::vector<ImageCodecInfo> AvailableEncoders() {
  std::vector<ImageCodecInfo> list;
  for (const Codec& c : Codecs()) {
    if (!QtCanWrite(c.qtFormat)) continue;
    ImageCodecInfo info;
    info.clsid = ToGuid(c.clsid);
    info.formatId = ToGuid(c.rawFormat);
    info.codecName = std::string("Qt ") + c.description + " Codec";
    info.formatDescription = c.description;
    info.filenameExtension = c.extensions;
    info.mimeType = c.mime;
    // The same flags for every row; each listed codec also decodes.
    info.flags = ImageCodecFlagsEncoder | ImageCodecFlagsDecoder | ImageCodecFlagsSupportBitmap | ImageCodecFlagsBuiltin;
    info.version = 1;
    info.sigCount = static_cast<std::uint32_t>(c.signatures.size());
    // Every row has at least one signature, and each row's signatures share one length. For GIF:
    // sigCount 2, sigSize 6, and a 12-byte pattern with a 12-byte mask of 0xFF.
    info.sigSize = static_cast<std::uint32_t>(c.signatures.front().size());
    for (const std::string& s : c.signatures) {
      info.sigPattern += s;
      info.sigMask += std::string(s.size(), '\xFF');
    }
    list.push_back(std::move(info));
  }
  return list;
}

QByteArray QtFormatForEncoder(const Guid& clsid) {
  const Codec* c = AvailableCodec(clsid);
  return c ? QByteArray(c->qtFormat) : QByteArray();
}

bool EncoderParameters(const Guid& clsid, std::vector<EncoderParameter>& out) {
  // `out` is cleared even when the clsid is not available.
  out.clear();
  const Codec* c = AvailableCodec(clsid);
  if (!c) return false;
  if (std::string_view(c->qtFormat) == "jpeg") {
    // Qt's JPEG writer takes a quality from 0 to 100.
    EncoderParameter quality;
    quality.guid = ToGuid(kEncoderQuality);
    quality.numberOfValues = 1;
    quality.type = EncoderParameterValueTypeLongRange;
    // The range 0 to 100 as two 32-bit values, 8 bytes in all.
    AppendLe32(quality.values, 0);
    AppendLe32(quality.values, 100);
    out.push_back(std::move(quality));
  }
  return true;
}

Guid RawFormatForQtFormat(const QByteArray& qtFormat) {
  // Empty or unknown names map to the memory-bitmap format. The aliases jpg and tif, and ico,
  // which no table row covers, are handled before the table.
  if (qtFormat.isEmpty()) return ToGuid(kImageFormatMemoryBmp);
  if (qtFormat == "jpg") return ToGuid(kImageFormatJpeg);
  if (qtFormat == "tif") return ToGuid(kImageFormatTiff);
  if (qtFormat == "ico") return ToGuid(kImageFormatIcon);
  for (const Codec& c : Codecs())
    if (qtFormat == c.qtFormat) return ToGuid(c.rawFormat);
  return ToGuid(kImageFormatMemoryBmp);
}

bool IsDecodedFormat(const QByteArray& f) {
  static const QByteArray kFormats[] = {"bmp", "gif", "jpeg", "jpg", "png", "tif", "tiff", "ico"};
  // Compared in lower case, so "PNG" also matches.
  return std::find(std::begin(kFormats), std::end(kFormats), f.toLower()) != std::end(kFormats);
}

DecodedImage DecodeImageBytes(const QByteArray& bytes, int frame) {
  DecodedImage result;
  QByteArray data = bytes;  // the reader's buffer must not move the caller's position
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  const std::unique_ptr<QImageReader> opened = OpenReader(buffer, data);
  QImageReader& reader = *opened;
  const QByteArray format = reader.format();
  // A format that is empty, or that Qt read but that is not in the list, is reported as unknown.
  if (format.isEmpty() || !IsDecodedFormat(format)) {
    result.status = UnknownImageFormat;
    return result;
  }
  QImage image;
  // Frame is zero-based: frame 2 reads three images and keeps the last. A failure on the first
  // read is GenericError, and a later one means the file has fewer frames. A negative frame reads
  // nothing and returns a null image.
  for (int i = 0; i <= frame; ++i) {
    image = reader.read();
    if (image.isNull()) {
      result.status = i == 0 ? GenericError : InvalidParameter;
      return result;
    }
  }
  result.image = image;
  result.format = format;
  return result;
}

FrameInfo ReadFrameInfo(const QByteArray& bytes) {
  FrameInfo info;
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  const std::unique_ptr<QImageReader> opened = OpenReader(buffer, data);
  QImageReader& reader = *opened;
  const QByteArray format = reader.format();
  if (format.isEmpty() || !IsDecodedFormat(format)) return info;
  // Only GIF counts as animated, even when another format yields several frames.
  info.animated = format == "gif";
  // Each frame consumes input, so this ends; the cap only bounds the work.
  constexpr int kMaxFrames = 100000;
  while (info.count < kMaxFrames) {
    if (reader.read().isNull()) break;
    ++info.count;
    // The reader's delay after each frame, with negative values stored as 0.
    info.delaysMs.push_back(std::max(0, reader.nextImageDelay()));
  }
  return info;
}

}  // namespace lumelo
