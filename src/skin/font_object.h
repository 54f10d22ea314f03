// A typeface at a size and style: the drawing layer's font object.
//
// Owns one QFont (absent means "no font") and the size and unit it was
// made with, which the getters report. Sizes in pixels (UnitPixel, or
// UnitWorld before any transform) are whole pixels in Qt, so a fractional
// pixel size is drawn rounded. Needs the application object. UI thread only.
#pragma once

#include "skin/drawing_types.h"

#include <QFont>
#include <QPainter>

#include <optional>
#include <string_view>

namespace lumelo {

class GraphicsObject;

class FontObject {
 public:
  FontObject() = default;
  ~FontObject() = default;
  FontObject(const FontObject&) = delete;
  FontObject& operator=(const FontObject&) = delete;

  Status deleteFont();
  // GBK family name; size in `unit` (UnitPixel, UnitPoint, UnitInch,
  // UnitDocument, UnitMillimeter or UnitWorld); style a sum of FontStyle bits.
  Status create(std::string_view familyName, float size, int style, int unit);
  // The font currently set on a painter.
  Status fromDC(const QPainter* dc);
  const QFont* handle() const { return font_ ? &*font_ : nullptr; }
  // Releases the held font, then holds `font`; its size unit is pixels when
  // it has a pixel size, points otherwise.
  void attach(std::optional<QFont> font);
  Status style(int& style) const;
  Status size(float& size) const;
  Status unit(int& unit) const;
  // Line spacing in the graphics' pixels.
  Status height(const GraphicsObject& graphics, float& height) const;

 private:
  std::optional<QFont> font_;
  float size_ = 0;
  int unit_ = UnitPixel;
};

}  // namespace lumelo
