// Values shared by the drawing object layer: status codes, colours, float
// records, identifiers and the enumerations whose numbers callers pass.
//
// The layer keeps the numbering of the classic Windows drawing interface so
// that callers written against it (skins, row drawing, picture buttons) pass
// the same numbers. Qt stands in for the native objects:
//   image -> QImage, graphics -> QPainter, brush -> QBrush, font -> QFont,
//   font family -> family name, pen -> QPen, path and region -> QPainterPath,
//   matrix -> QTransform, HBITMAP -> QPixmap, HICON -> QIcon, HRGN -> QRegion,
//   HDC -> QPainter, window -> QWidget, stream -> QBuffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumelo {

// Result of every layer call; 0 is success.
enum Status : int {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};

// 32-bit colour, alpha in the top byte, not premultiplied.
using Argb = std::uint32_t;

// ARGB from a Windows colour 0x00BBGGRR and an alpha: a*2^24 + R*2^16 + G*2^8 + B.
constexpr Argb ArgbFromColorRef(std::uint32_t colorRef, std::uint8_t alpha) {
  const std::uint32_t r = colorRef & 0xFF, g = (colorRef >> 8) & 0xFF, b = (colorRef >> 16) & 0xFF;
  return (std::uint32_t{alpha} << 24) | (r << 16) | (g << 8) | b;
}

struct PointF {
  float x = 0, y = 0;
};
struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
};
bool operator==(const PointF& a, const PointF& b);
bool operator==(const RectF& a, const RectF& b);

// A class or format identifier in its 16-byte memory layout (first three
// fields little-endian).
using Guid = std::array<std::uint8_t, 16>;

// Parses the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces
// required, hex digits of either case); false leaves `out` all zero.
bool GuidFromText(std::string_view text, Guid& out);
// The registry form with upper-case digits.
std::string GuidToText(const Guid& guid);

// Frame dimensions of multi-frame images.
inline constexpr std::string_view kFrameDimensionTime = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";
inline constexpr std::string_view kFrameDimensionPage = "{7462DC86-6180-4C7E-8E3F-EE7333A7A483}";

// Units (fonts take 2..6; 1 is not valid for a font).
enum Unit : int { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };

enum FontStyle : int { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleUnderline = 4, FontStyleStrikeout = 8 };

enum SmoothingMode : int {
  SmoothingModeDefault = 0, SmoothingModeHighSpeed = 1, SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3, SmoothingModeAntiAlias = 4, SmoothingModeAntiAlias8x8 = 5,
};

enum TextRenderingHint : int {
  TextRenderingHintSystemDefault = 0, TextRenderingHintSingleBitPerPixelGridFit = 1,
  TextRenderingHintSingleBitPerPixel = 2, TextRenderingHintAntiAliasGridFit = 3,
  TextRenderingHintAntiAlias = 4, TextRenderingHintClearTypeGridFit = 5,
};

enum CombineMode : int {
  CombineModeReplace = 0, CombineModeIntersect = 1, CombineModeUnion = 2,
  CombineModeXor = 3, CombineModeExclude = 4, CombineModeComplement = 5,
};

enum MatrixOrder : int { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };

enum FillMode : int { FillModeAlternate = 0, FillModeWinding = 1 };

enum WrapMode : int { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };

enum BrushType : int { BrushTypeSolidColor = 0, BrushTypeHatchFill = 1, BrushTypeTextureFill = 2, BrushTypePathGradient = 3, BrushTypeLinearGradient = 4 };

enum LinearGradientMode : int { LinearGradientModeHorizontal = 0, LinearGradientModeVertical = 1, LinearGradientModeForwardDiagonal = 2, LinearGradientModeBackwardDiagonal = 3 };

enum ImageType : int { ImageTypeUnknown = 0, ImageTypeBitmap = 1, ImageTypeMetafile = 2 };

// Pixel formats: index | bits << 8 | flag bits, as callers pass them.
enum PixelFormat : int {
  PixelFormat1bppIndexed = 0x00030101,
  PixelFormat4bppIndexed = 0x00030402,
  PixelFormat8bppIndexed = 0x00030803,
  PixelFormat16bppGrayScale = 0x00101004,
  PixelFormat16bppRGB555 = 0x00021005,
  PixelFormat16bppRGB565 = 0x00021006,
  PixelFormat16bppARGB1555 = 0x00061007,
  PixelFormat24bppRGB = 0x00021808,
  PixelFormat32bppRGB = 0x00022009,
  PixelFormat32bppARGB = 0x0026200A,
  PixelFormat32bppPARGB = 0x000E200B,
  PixelFormat48bppRGB = 0x0010300C,
  PixelFormat64bppARGB = 0x0034400D,
  PixelFormat64bppPARGB = 0x001C400E,
};

// Image flags reported by ImageObject::flags.
enum ImageFlags : unsigned {
  ImageFlagsNone = 0, ImageFlagsHasAlpha = 0x2, ImageFlagsColorSpaceRGB = 0x10,
  ImageFlagsColorSpaceGRAY = 0x40, ImageFlagsHasRealPixelSize = 0x2000,
};

}  // namespace lumelo
