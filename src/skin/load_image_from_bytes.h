// Pictures stored as image-file bytes (built-in button and list icons).
#pragma once

#include <QImage>

#include <string_view>

namespace lumelo {

// Decodes PNG, BMP, JPEG, GIF, TIFF or icon bytes into an image; an animated
// GIF gives its first frame. Bytes that do not decode give a null image
// (the "none" handle). Needs no application object; any thread.
QImage LoadImageFromBytes(std::string_view bytes);

}  // namespace lumelo
