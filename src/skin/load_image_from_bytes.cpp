/*
 * Empty input gives a null image at once; otherwise the bytes are copied and frame 0 is decoded,
 * dropping the format and status.
 */
#include "skin/load_image_from_bytes.h"

#include "skin/image_codecs.h"

namespace lumelo {

QImage LoadImageFromBytes(std::string_view bytes) {
  if (bytes.empty()) return {};
  return DecodeImageBytes(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), 0).image;
}

}  // namespace lumelo
