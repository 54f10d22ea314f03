// 24-bit BMP files, the picture format of the built-in skin.
#pragma once

#include <QImage>
#include <string>

namespace lumelo {

// The image as a bottom-up 24-bit BMP file (no compression, rows padded to
// four bytes, 2835 pixels per metre). Alpha is dropped.
std::string EncodeBmp24(const QImage& image);

}  // namespace lumelo
