// Pixel format numbers of the classic drawing interface and Qt's image formats.
#pragma once

#include "skin/drawing_types.h"

#include <QImage>

namespace lumelo {

// The Qt format that lays pixels out as `pixelFormat` does. InvalidParameter
// for a number that is not a pixel format, NotImplemented for a real format
// that Qt does not store (4-bit indexed, ARGB 1555, 48- and 64-bit).
Status QtFormatForPixelFormat(int pixelFormat, QImage::Format& out);

// The pixel format number that best describes a Qt image format.
int PixelFormatForQtFormat(QImage::Format format);

// Bits per pixel of a pixel format number.
inline int PixelFormatBits(int pixelFormat) { return (pixelFormat >> 8) & 0xFF; }

}  // namespace lumelo
