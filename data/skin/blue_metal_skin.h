// The built-in skin "蓝色金属": a blue brushed-metal main window of 275 x 116
// with a rounded outline (pure red outside it), and the normal, mouse-over and
// pressed pictures of its 17 elements, drawn with Qt's painter.
//
// Needs a QGuiApplication (the title's lettering uses a font). Deterministic:
// the brushing comes from a fixed-seed generator.
#pragma once

#include <vector>

#include "skin/skin_file.h"

namespace lumelo {

struct BlueMetalSkin {
  SkinHeader header;                  // pictures as 24-bit BMP files
  std::vector<SkinElement> elements;  // in file order, tags 1 to 17
};

BlueMetalSkin DrawBlueMetalSkin();

}  // namespace lumelo
