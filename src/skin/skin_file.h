// The skin file: a header section and element sections, separated by "!(&^".
//
// All numbers are little-endian 32-bit; texts are GBK bytes ending in one zero
// byte; a picture is an int byte count followed by that many bytes of an image
// file; a colour is a Windows colour value 0x00BBGGRR.
//
// Parsing never reads outside the section it is given: a section that ends
// before a field is complete, or a picture whose length is negative or longer
// than what is left, makes the parse fail (nullopt). No Qt, no window system.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

inline constexpr std::string_view kSkinMagic = "ESKIN1.1";
inline constexpr std::string_view kSkinSeparator = "!(&^";

// Image ids of a picture-button element; any other id is read and ignored.
enum SkinImageId : std::int32_t {
  kSkinImageNormal = 1,
  kSkinImageMouseOver = 2,
  kSkinImagePressed = 3,
  kSkinImageDisabled = 4,
};

// Element kinds the loader acts on; other values are read and skipped.
enum SkinElementKind : std::int32_t {
  kSkinPictureButton = 1,
  kSkinDrawingPanel = 2,
  kSkinLabel = 3,
  kSkinSliderThumb = 4,
  kSkinPictureButtonAlt = 5,
  kSkinChildWindow = 7,
};

struct SkinHeader {
  std::string magic;
  std::int32_t formatNumber = 1;
  std::int32_t formatSubNumber = 1;
  std::string writer;
  std::string name;
  std::uint32_t transparentColour = 0;  // 0x00BBGGRR
  std::int32_t reserved = 1000;
  std::int32_t windowWidth = 0;   // outer size, pixels
  std::int32_t windowHeight = 0;
  bool hasGrip = false;
  std::int32_t gripTag = 0;  // present in the file whatever hasGrip says
  bool hasMenuColours = false;
  std::array<std::uint32_t, 10> menuColours{};  // in the file only when hasMenuColours
  bool reservedFlag = true;
  std::string background;  // picture bytes; in the file only when !hasGrip
};

struct SkinImageEntry {
  std::int32_t id = 0;
  std::string picture;
};

struct SkinElement {
  std::int32_t recordLength = 0;  // written by skin tools, never trusted
  std::int32_t tag = 0;
  std::string name;
  std::int32_t kind = 0;
  std::int32_t left = 0, top = 0, width = 0, height = 0;  // parent's client coordinates
  bool anchorLeft = true, anchorTop = true, anchorRight = false, anchorBottom = false;
  // Kind 4 only.
  std::int32_t trackTag = 0;
  std::int32_t displayTag = 0;  // below 1: no value display
  std::int32_t minimum = 0;
  std::int32_t maximum = 100;
  std::int32_t current = 0;
  std::int32_t placementCode = 2;  // placement = code - 2
  // Payload: image entries (kinds 1, 4, 5) or one picture (kinds 2, 3).
  std::vector<SkinImageEntry> images;
  std::string picture;
};

// Splits the file into sections, scanning left to right and resuming behind
// each separator. Bytes between two separators are a section even when empty;
// the bytes after the last separator are one only when there is at least one.
// The views point into `data`.
std::vector<std::string_view> SplitSkinSections(std::string_view data);

// The first section. nullopt when the magic is not exactly "ESKIN1.1" or a
// field it needs is cut short. Bytes after the last field read are ignored.
std::optional<SkinHeader> ParseSkinHeader(std::string_view section);

// A later section. nullopt when any fixed field or payload item is cut short.
// Kinds without a payload ignore the section's remaining bytes.
std::optional<SkinElement> ParseSkinElement(std::string_view section);

}  // namespace lumelo
