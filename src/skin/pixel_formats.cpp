/*
 * Translates between the classic pixel format numbers and Qt image formats in both directions. The
 * forward map gives an exact layout and refuses what Qt cannot store. The reverse map is lossy: it
 * folds several Qt formats into one number and falls back to 32-bit RGB.
 */
#include "skin/pixel_formats.h"

namespace lumelo {

// Real formats with no Qt layout give NotImplemented and any other number gives InvalidParameter;
// bitmapFromMemory passes these statuses on to its caller.
Status QtFormatForPixelFormat(int pixelFormat, QImage::Format& out) {
  switch (pixelFormat) {
    case PixelFormat1bppIndexed: out = QImage::Format_Mono; return Ok;
    case PixelFormat8bppIndexed: out = QImage::Format_Indexed8; return Ok;
    case PixelFormat16bppGrayScale: out = QImage::Format_Grayscale16; return Ok;
    case PixelFormat16bppRGB555: out = QImage::Format_RGB555; return Ok;
    case PixelFormat16bppRGB565: out = QImage::Format_RGB16; return Ok;
    case PixelFormat24bppRGB: out = QImage::Format_BGR888; return Ok;  // bytes B, G, R
    case PixelFormat32bppRGB: out = QImage::Format_RGB32; return Ok;
    case PixelFormat32bppARGB: out = QImage::Format_ARGB32; return Ok;
    case PixelFormat32bppPARGB: out = QImage::Format_ARGB32_Premultiplied; return Ok;
    case PixelFormat4bppIndexed:
    case PixelFormat16bppARGB1555:
    case PixelFormat48bppRGB:
    case PixelFormat64bppARGB:
    case PixelFormat64bppPARGB:
      return NotImplemented;
    default:
      return InvalidParameter;
  }
}

// Not an inverse of the forward map. Alpha8 and Grayscale8 report as 8-bit indexed, both RGB byte
// orders as 24-bit RGB, and RGBA byte orders as ARGB. Float and 64-bit formats are grouped by
// alpha and premultiplication.
int PixelFormatForQtFormat(QImage::Format format) {
  switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return PixelFormat1bppIndexed;
    case QImage::Format_Indexed8:
    case QImage::Format_Alpha8:
    case QImage::Format_Grayscale8: return PixelFormat8bppIndexed;
    case QImage::Format_Grayscale16: return PixelFormat16bppGrayScale;
    case QImage::Format_RGB555: return PixelFormat16bppRGB555;
    case QImage::Format_RGB16: return PixelFormat16bppRGB565;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return PixelFormat24bppRGB;
    case QImage::Format_ARGB32:
    case QImage::Format_RGBA8888: return PixelFormat32bppARGB;
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888_Premultiplied: return PixelFormat32bppPARGB;
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA32FPx4: return PixelFormat64bppARGB;
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBA32FPx4_Premultiplied: return PixelFormat64bppPARGB;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBX32FPx4: return PixelFormat48bppRGB;
    // RGB32 and every format not listed above end here.
    default: return PixelFormat32bppRGB;
  }
}

}  // namespace lumelo
