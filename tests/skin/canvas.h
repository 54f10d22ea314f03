// An off-screen bitmap with a graphics open on it, white, as row drawing sets it up.
#pragma once

#include "skin/brush_object.h"
#include "skin/graphics_object.h"
#include "skin/image_object.h"

#include <gtest/gtest.h>

namespace lumelo::test {

struct Canvas {
  ImageObject bitmap;
  GraphicsObject graphics;

  Canvas(int w, int h, int smoothing = SmoothingModeNone, int hint = TextRenderingHintAntiAliasGridFit,
         Argb background = 0xFFFFFFFF) {
    EXPECT_EQ(bitmap.bitmapFromMemory(w, h, 0, PixelFormat32bppRGB, nullptr), Ok);
    EXPECT_EQ(graphics.fromImage(bitmap), Ok);
    EXPECT_EQ(graphics.setSmoothingMode(smoothing), Ok);
    EXPECT_EQ(graphics.setTextRenderingHint(hint), Ok);
    BrushObject fill;
    EXPECT_EQ(fill.solidFill(background), Ok);
    EXPECT_EQ(graphics.fillRectangle(fill, 0, 0, static_cast<float>(w), static_cast<float>(h)), Ok);
  }
  // The pixels drawn so far (the painter stays open).
  QImage pixels() const { return bitmap.handle()->copy(); }
  QRgb at(int x, int y) const { return bitmap.handle()->pixel(x, y); }
};

}  // namespace lumelo::test
