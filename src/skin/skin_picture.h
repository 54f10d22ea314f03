// Pictures and colours of the skin file, as Qt sees them.
#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <cstdint>
#include <string_view>

namespace lumelo {

// Decodes image-file bytes (BMP, PNG, JPEG, GIF, ...). A null image when the
// bytes do not decode or would take more memory than Qt's reader allows.
QImage DecodeSkinPicture(std::string_view bytes);

// A Windows colour value 0x00BBGGRR; the top byte is ignored.
QColor ColourFromSkin(std::uint32_t colour);

// The region of the picture's pixels whose colour is not `cut` (alpha ignored).
QRegion OutlineRegion(const QImage& picture, QColor cut);

// The picture with every pixel of `key` made fully transparent.
QImage WithTransparentColour(const QImage& picture, QColor key);

}  // namespace lumelo
