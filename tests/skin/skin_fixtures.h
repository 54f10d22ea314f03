// Small skin files for tests, written with the skin file writer.
#pragma once

#include <string>
#include <vector>

#include "skin/skin_file.h"
#include "skin/skin_file_writer.h"

namespace lumelo::test {

inline SkinHeader TestHeader(int width = 100, int height = 50, std::string background = "BG") {
  SkinHeader h;
  h.magic = std::string(kSkinMagic);
  h.writer = "test";
  h.name = "测试";
  h.transparentColour = 0x0000FF;
  h.windowWidth = width;
  h.windowHeight = height;
  h.background = std::move(background);
  return h;
}

inline SkinElement TestButton(int tag, int left, int top, int width, int height,
                              std::vector<SkinImageEntry> images = {{kSkinImageNormal, "n"}}) {
  SkinElement e;
  e.tag = tag;
  e.name = "按钮";
  e.kind = kSkinPictureButton;
  e.left = left;
  e.top = top;
  e.width = width;
  e.height = height;
  e.images = std::move(images);
  return e;
}

inline SkinElement TestThumb(int tag, int trackTag, int displayTag, int minimum, int maximum, int current,
                             int placementCode = 2) {
  SkinElement e = TestButton(tag, 30, 10, 10, 6);
  e.kind = kSkinSliderThumb;
  e.trackTag = trackTag;
  e.displayTag = displayTag;
  e.minimum = minimum;
  e.maximum = maximum;
  e.current = current;
  e.placementCode = placementCode;
  return e;
}

// Header and element sections, each followed by a separator, as skin tools write them.
inline std::string TestSkin(const SkinHeader& header, const std::vector<SkinElement>& elements) {
  std::string file = EncodeSkinHeader(header) + std::string(kSkinSeparator);
  for (const SkinElement& e : elements) file += EncodeSkinElement(e) + std::string(kSkinSeparator);
  return file;
}

// Raw sections joined by separators, for files no tool would write.
inline std::string JoinSections(const std::vector<std::string>& sections) {
  std::string file;
  for (const std::string& s : sections) file += s + std::string(kSkinSeparator);
  return file;
}

}  // namespace lumelo::test
