/*
 * Wraps an optional QFont with the size and unit it was made in, which the getters report back.
 * create looks the family up through FontFamilyObject, turns the requested unit into a Qt pixel or
 * point size, then attaches the font. fromDC copies a painter's current font, and attach derives
 * size and unit from that QFont.
 */
#include "skin/font_object.h"

#include "skin/font_family_object.h"
#include "skin/graphics_object.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

namespace lumelo {

Status FontObject::deleteFont() {
  if (!font_) return InvalidParameter;
  attach(std::nullopt);
  return Ok;
}

void FontObject::attach(std::optional<QFont> font) {
  font_ = std::move(font);
  // Reset before the empty check so an object without a font reports 0 in pixels.
  size_ = 0;
  unit_ = UnitPixel;
  if (!font_) return;
  // Qt returns -1 from pixelSize() when the size was set in points, so this picks the unit the
  // font was built with.
  if (font_->pixelSize() > 0) {
    size_ = static_cast<float>(font_->pixelSize());
  } else {
    size_ = static_cast<float>(font_->pointSizeF());
    unit_ = UnitPoint;
  }
}

Status FontObject::create(std::string_view familyName, float size, int style, int unit) {
  FontFamilyObject family;
  const Status familyStatus = family.createFromName(familyName);
  if (familyStatus != Ok) {
    attach(std::nullopt);
    return familyStatus;
  }
  // !(size > 0) also rejects NaN. UnitDisplay is refused outright, even though it lies inside the
  // range.
  if (!(size > 0) || !std::isfinite(size) || size > 1e5f || unit < UnitWorld || unit > UnitMillimeter ||
      unit == UnitDisplay) {
    attach(std::nullopt);
    return InvalidParameter;
  }
  QFont font(*family.handle());
  switch (unit) {
    case UnitWorld:
    // 12.5 rounds to 13; 0.4 rounds to 0 and is raised to 1, because Qt needs a positive pixel
    // size.
    case UnitPixel: font.setPixelSize(std::max(1, static_cast<int>(std::lround(size)))); break;
    case UnitPoint: font.setPointSizeF(size); break;
    case UnitInch: font.setPointSizeF(size * 72.0); break;
    // A document unit is 1/300 inch, so 30 units are 7.2 pt; in the next case 25.4 mm are 72 pt.
    case UnitDocument: font.setPointSizeF(size * 72.0 / 300.0); break;
    case UnitMillimeter: font.setPointSizeF(size * 72.0 / 25.4); break;
  }
  font.setBold((style & FontStyleBold) != 0);
  font.setItalic((style & FontStyleItalic) != 0);
  font.setUnderline((style & FontStyleUnderline) != 0);
  font.setStrikeOut((style & FontStyleStrikeout) != 0);
  font.setKerning(false);  // text is laid out glyph by glyph, without pair kerning
  attach(font);
  // Overrides what attach derived, so 1 UnitInch reads back as 1 inch rather than 72 points.
  size_ = size;
  unit_ = unit;
  return Ok;
}

Status FontObject::fromDC(const QPainter* dc) {
  if (!qGuiApp) {
    attach(std::nullopt);
    return GdiplusNotInitialized;
  }
  if (!dc || !dc->isActive()) {
    attach(std::nullopt);
    return InvalidParameter;
  }
  attach(dc->font());
  return Ok;
}

Status FontObject::style(int& style) const {
  if (!font_) return InvalidParameter;
  style = FontStyleRegular;
  // Weights between Normal and DemiBold, such as Medium, do not count as bold.
  if (font_->weight() >= QFont::DemiBold) style |= FontStyleBold;
  if (font_->italic()) style |= FontStyleItalic;
  if (font_->underline()) style |= FontStyleUnderline;
  if (font_->strikeOut()) style |= FontStyleStrikeout;
  return Ok;
}

Status FontObject::size(float& size) const {
  if (!font_) return InvalidParameter;
  size = size_;
  return Ok;
}

Status FontObject::unit(int& unit) const {
  if (!font_) return InvalidParameter;
  unit = unit_;
  return Ok;
}

Status FontObject::height(const GraphicsObject& graphics, float& height) const {
  if (!font_ || !graphics.handle() || !graphics.handle()->device()) return InvalidParameter;
  // Metrics are taken for the painter's device, so that device's DPI changes the result for point
  // sizes.
  height = static_cast<float>(QFontMetricsF(*font_, graphics.handle()->device()).lineSpacing());
  return Ok;
}

}  // namespace lumelo
