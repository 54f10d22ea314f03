/*
 * Serialises SkinHeader and SkinElement values into the byte layout that the skin parser reads,
 * field by field in the same order, and joins the sections with the separator. Each section is
 * encoded on its own and then checked, so the file encoder refuses texts holding a zero byte and
 * sections holding the separator.
 */
#include "skin/skin_file_writer.h"

namespace lumelo {
namespace {

void PutInt(std::string& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  // Least significant byte first, matching the reader; e.g. 258 writes 02 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutFlag(std::string& out, bool value) { PutInt(out, value ? 1 : 0); }

void PutText(std::string& out, const std::string& text) {
  // The text must hold no zero byte, or the reader would stop early; EncodeSkinFile checks this.
  out += text;
  out.push_back('\0');
}

void PutPicture(std::string& out, const std::string& picture) {
  // The byte count goes out as int32, which the reader checks against the bytes left.
  PutInt(out, static_cast<std::int32_t>(picture.size()));
  out += picture;
}

bool HasZero(const std::string& text) { return text.find('\0') != std::string::npos; }

}  // namespace

std::string EncodeSkinHeader(const SkinHeader& h) {
  std::string out;
  PutText(out, h.magic);
  PutInt(out, h.formatNumber);
  PutInt(out, h.formatSubNumber);
  PutText(out, h.writer);
  PutText(out, h.name);
  PutInt(out, static_cast<std::int32_t>(h.transparentColour));
  PutInt(out, h.reserved);
  PutInt(out, h.windowWidth);
  PutInt(out, h.windowHeight);
  PutFlag(out, h.hasGrip);
  PutInt(out, h.gripTag);
  PutFlag(out, h.hasMenuColours);
  if (h.hasMenuColours) {
    for (std::uint32_t colour : h.menuColours) PutInt(out, static_cast<std::int32_t>(colour));
  }
  PutFlag(out, h.reservedFlag);
  if (!h.hasGrip) PutPicture(out, h.background);
  return out;
}

std::string EncodeSkinElement(const SkinElement& e) {
  std::string out;
  // The record length comes from the name alone, whatever e.recordLength holds: e.g. a 5-byte name
  // gives 70.
  PutInt(out, static_cast<std::int32_t>(65 + e.name.size()));
  PutInt(out, e.tag);
  PutText(out, e.name);
  PutInt(out, e.kind);
  PutInt(out, e.left);
  PutInt(out, e.top);
  PutInt(out, e.width);
  PutInt(out, e.height);
  PutFlag(out, e.anchorLeft);
  PutFlag(out, e.anchorTop);
  PutFlag(out, e.anchorRight);
  PutFlag(out, e.anchorBottom);
  PutInt(out, e.trackTag);
  PutInt(out, e.displayTag);
  PutInt(out, e.minimum);
  PutInt(out, e.maximum);
  PutInt(out, e.current);
  PutInt(out, e.placementCode);
  // The payload follows the same kind switch as ParseSkinElement, so other kinds write none.
  switch (e.kind) {
    case kSkinPictureButton:
    case kSkinSliderThumb:
    case kSkinPictureButtonAlt:
      for (const SkinImageEntry& entry : e.images) {
        PutInt(out, entry.id);
        PutPicture(out, entry.picture);
      }
      break;
    case kSkinDrawingPanel:
    case kSkinLabel:
      PutPicture(out, e.picture);
      break;
    default:
      break;
  }
  return out;
}

std::optional<std::string> EncodeSkinFile(const SkinHeader& header, const std::vector<SkinElement>& elements) {
  // Only the texts are checked for zero bytes; picture bytes may hold them.
  if (HasZero(header.magic) || HasZero(header.writer) || HasZero(header.name)) return std::nullopt;
  std::string out;
  auto append = [&out](const std::string& section) {
    // A section holding the separator would be split in two when read back, so it fails the whole
    // file.
    if (section.find(kSkinSeparator) != std::string::npos) return false;
    out += section;
    // Every section is followed by the separator, the last one included, so splitting yields no
    // empty trailing section.
    out += kSkinSeparator;
    return true;
  };
  if (!append(EncodeSkinHeader(header))) return std::nullopt;
  for (const SkinElement& e : elements) {
    if (HasZero(e.name) || !append(EncodeSkinElement(e))) return std::nullopt;
  }
  return out;
}

}  // namespace lumelo
