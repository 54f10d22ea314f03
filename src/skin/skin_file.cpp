/*
 * Parses skin file bytes: the file is split on the separator into sections, then the header and
 * element sections are read field by field with a cursor over one section. A failed read leaves
 * the reader failed and returning zeros or empty values, so the parse functions read their fields
 * without checking each one and test ok() once at the end. The menu colours, background and
 * element payloads are read only where the header flags and the element kind select them.
 */
#include "skin/skin_file.h"

namespace lumelo {
namespace {

// Reads fields front to back from one section. Once a read fails the reader
// stays failed, so a parse can read every field and check once at the end.
class SectionReader {
 public:
  explicit SectionReader(std::string_view bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return pos_ == bytes_.size(); }

  std::int32_t readInt() {
    // pos_ never passes the section's size, so the subtraction cannot wrap.
    if (!ok_ || bytes_.size() - pos_ < 4) return fail();
    std::uint32_t v = 0;
    // Little-endian: bytes are folded from the highest address down, e.g. 01 00 00 00 reads as 1.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes_[pos_ + i]);
    pos_ += 4;
    return static_cast<std::int32_t>(v);
  }

  std::uint32_t readColour() { return static_cast<std::uint32_t>(readInt()); }
  bool readFlag() { return readInt() != 0; }

  std::string readText() {
    if (!ok_) return {};
    // A text with no zero byte left in the section fails; the zero is consumed but not kept.
    const std::size_t end = bytes_.find('\0', pos_);
    if (end == std::string_view::npos) {
      fail();
      return {};
    }
    std::string text(bytes_.substr(pos_, end - pos_));
    pos_ = end + 1;
    return text;
  }

  std::string readPicture() {
    const std::int32_t length = readInt();
    if (!ok_) return {};
    // The length is checked against the bytes left, so a negative or too-long count fails instead
    // of reading past the section.
    if (length < 0 || static_cast<std::size_t>(length) > bytes_.size() - pos_) {
      fail();
      return {};
    }
    std::string picture(bytes_.substr(pos_, static_cast<std::size_t>(length)));
    pos_ += static_cast<std::size_t>(length);
    return picture;
  }

 private:
  // Returns 0 so that readInt can return it directly as its failed value.
  std::int32_t fail() {
    ok_ = false;
    return 0;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

std::vector<std::string_view> SplitSkinSections(std::string_view data) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  for (;;) {
    // E.g. "A!(&^!(&^B" gives "A", "" and "B"; a file ending in the separator yields no trailing
    // empty section.
    const std::size_t hit = data.find(kSkinSeparator, start);
    if (hit == std::string_view::npos) break;
    sections.push_back(data.substr(start, hit - start));
    start = hit + kSkinSeparator.size();
  }
  if (start < data.size()) sections.push_back(data.substr(start));
  return sections;
}

std::optional<SkinHeader> ParseSkinHeader(std::string_view section) {
  SectionReader in(section);
  SkinHeader h;
  h.magic = in.readText();
  // A wrong magic stops the parse before any other field is read.
  if (!in.ok() || h.magic != kSkinMagic) return std::nullopt;
  h.formatNumber = in.readInt();
  h.formatSubNumber = in.readInt();
  h.writer = in.readText();
  h.name = in.readText();
  h.transparentColour = in.readColour();
  h.reserved = in.readInt();
  h.windowWidth = in.readInt();
  h.windowHeight = in.readInt();
  h.hasGrip = in.readFlag();
  h.gripTag = in.readInt();
  h.hasMenuColours = in.readFlag();
  // Ten colours follow only when the flag is set.
  if (h.hasMenuColours) {
    for (auto& colour : h.menuColours) colour = in.readColour();
  }
  h.reservedFlag = in.readFlag();
  // A skin with a grip has no background picture in its header.
  if (!h.hasGrip) h.background = in.readPicture();
  if (!in.ok()) return std::nullopt;
  return h;
}

std::optional<SkinElement> ParseSkinElement(std::string_view section) {
  SectionReader in(section);
  SkinElement e;
  // The stored record length is not used to bound the section.
  e.recordLength = in.readInt();
  e.tag = in.readInt();
  e.name = in.readText();
  e.kind = in.readInt();
  e.left = in.readInt();
  e.top = in.readInt();
  e.width = in.readInt();
  e.height = in.readInt();
  e.anchorLeft = in.readFlag();
  e.anchorTop = in.readFlag();
  e.anchorRight = in.readFlag();
  e.anchorBottom = in.readFlag();
  e.trackTag = in.readInt();
  e.displayTag = in.readInt();
  e.minimum = in.readInt();
  e.maximum = in.readInt();
  e.current = in.readInt();
  e.placementCode = in.readInt();
  switch (e.kind) {
    case kSkinPictureButton:
    case kSkinSliderThumb:
    case kSkinPictureButtonAlt:
      // Image entries run to the end of the section; a truncated last entry turns ok() false,
      // which ends the loop and fails the whole element.
      while (in.ok() && !in.atEnd()) {
        SkinImageEntry entry;
        entry.id = in.readInt();
        entry.picture = in.readPicture();
        if (in.ok()) e.images.push_back(std::move(entry));
      }
      break;
    case kSkinDrawingPanel:
    case kSkinLabel:
      e.picture = in.readPicture();
      break;
    default:
      break;
  }
  if (!in.ok()) return std::nullopt;
  return e;
}

}  // namespace lumelo
