/*
 * Checks the skin file format helpers by building headers and elements, encoding them, then
 * parsing them back or parsing damaged copies. Splitting a file into sections at the four-byte
 * separator is tested apart from parsing. The header parser must reject a wrong magic and any
 * truncated input. The element parser accepts a record only where each image entry is complete.
 * The encoder for whole files must refuse contents that would not split back into the same
 * sections. The built-in skin is split and parsed against a table of expected geometry, with each
 * picture checked as a 24-bit bitmap.
 */
#include "skin/skin_file.h"

#include <gtest/gtest.h>

#include "data/skin/builtin_skin.h"
#include "skin/skin_file_writer.h"
#include "skin_fixtures.h"

namespace lumelo {
namespace {

using test::TestButton;
using test::TestHeader;
using test::TestThumb;

// Reads a little-endian 32-bit integer from the four bytes starting at `at`, so bytes 01 00 00 00
// give 1. The caller must leave at least four bytes after `at`.
std::int32_t IntAt(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<std::int32_t>(v);
}

// A partial separator such as "!(&" splits nothing. A leading separator yields an empty first
// section. A trailing separator drops only the one empty piece after it, so "a!(&^!(&^" keeps the
// empty middle section.
TEST(SplitSkinSections, SplitsLeftToRightAndDropsOnlyAnEmptyTail) {
  const struct {
    std::string data;
    std::vector<std::string> sections;
  } cases[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"abc!(&^", {"abc"}},
      {"!(&^", {""}},
      {"!(&^abc", {"", "abc"}},
      {"a!(&^!(&^b", {"a", "", "b"}},
      {"a!(&^b!(&^", {"a", "b"}},
      {"a!(&!(&^b", {"a!(&", "b"}},
      {"a!(&^^", {"a", "^"}},
      {"a!(&^!(&^", {"a", ""}},
  };
  for (const auto& c : cases) {
    const auto got = SplitSkinSections(c.data);
    // The returned sections are copied into strings so that they compare against the expected
    // vector.
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.sections) << c.data;
  }
}

TEST(SkinHeader, RoundTripsWithAndWithoutOptionalBlocks) {
  SkinHeader plain = TestHeader(275, 116, "picture");
  SkinHeader coloured = plain;
  coloured.hasMenuColours = true;
  // Each slot gets a distinct value; the tenth is 0x010203 × 10 = 0x0A141E.
  for (int i = 0; i < 10; ++i) coloured.menuColours[i] = 0x010203u * static_cast<std::uint32_t>(i + 1);
  SkinHeader grip = coloured;
  grip.hasGrip = true;
  grip.gripTag = 44;
  // With a grip the parser does not read a background, so the grip variant must carry an empty one
  // to compare equal.
  grip.background.clear();

  for (const SkinHeader& h : {plain, coloured, grip}) {
    const auto parsed = ParseSkinHeader(EncodeSkinHeader(h));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->name, h.name);
    EXPECT_EQ(parsed->transparentColour, h.transparentColour);
    EXPECT_EQ(parsed->windowWidth, h.windowWidth);
    EXPECT_EQ(parsed->windowHeight, h.windowHeight);
    EXPECT_EQ(parsed->hasGrip, h.hasGrip);
    EXPECT_EQ(parsed->gripTag, h.gripTag);
    EXPECT_EQ(parsed->hasMenuColours, h.hasMenuColours);
    // Colours are compared only when present, because the parser has no block to fill otherwise.
    if (h.hasMenuColours) {
      EXPECT_EQ(parsed->menuColours, h.menuColours);
    }
    EXPECT_EQ(parsed->background, h.background);
  }
}

TEST(SkinHeader, AnyFlagValueOtherThanZeroIsTrue) {
  std::string bytes = EncodeSkinHeader(TestHeader());
  // The grip flag follows magic, two ints, two texts, colour and three ints.
  const std::size_t gripFlag = sizeof("ESKIN1.1") + 8 + sizeof("test") + std::string("测试").size() + 1 + 16;
  ASSERT_EQ(IntAt(bytes, gripFlag), 0);
  // Sets the most significant byte, so the flag reads as INT32_MIN, which is nonzero and negative.
  bytes[gripFlag + 3] = static_cast<char>(0x80);  // -2^31
  const auto parsed = ParseSkinHeader(bytes);
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parsed->hasGrip);
  EXPECT_TRUE(parsed->background.empty());  // not read once there is a grip
}

// The magic must match byte for byte, so a lower version, a lowercase magic and a trailing space
// are all rejected.
TEST(SkinHeader, RefusesAWrongMagicAndEveryCutShortHeader) {
  EXPECT_FALSE(ParseSkinHeader(""));
  SkinHeader wrong = TestHeader();
  wrong.magic = "ESKIN1.0";
  EXPECT_FALSE(ParseSkinHeader(EncodeSkinHeader(wrong)));
  wrong.magic = "eskin1.1";
  EXPECT_FALSE(ParseSkinHeader(EncodeSkinHeader(wrong)));
  wrong.magic = "ESKIN1.1 ";
  EXPECT_FALSE(ParseSkinHeader(EncodeSkinHeader(wrong)));

  SkinHeader h = TestHeader(10, 10, "0123456789");
  // Menu colours are switched on so that the cut loop also runs through the optional colour block.
  h.hasMenuColours = true;
  const std::string full = EncodeSkinHeader(h);
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    EXPECT_FALSE(ParseSkinHeader(std::string_view(full).substr(0, cut))) << "cut at " << cut;
  }
  // Bytes past the end of the header are ignored, so only truncation fails.
  EXPECT_TRUE(ParseSkinHeader(full + "trailing bytes are not read"));
}

TEST(SkinHeader, RefusesAPictureLengthBeyondTheSectionOrBelowZero) {
  const std::string full = EncodeSkinHeader(TestHeader(10, 10, "0123456789"));
  // The picture length is the int just before the 10-byte picture that closes the header.
  const std::size_t lengthAt = full.size() - 10 - 4;
  for (std::int32_t length : {11, -1, INT32_MIN, INT32_MAX}) {
    std::string bytes = full;
    // Writes the length little-endian. A length of 11 asks for one byte more than the section
    // holds, and the negative values must not wrap into a large read.
    for (int i = 0; i < 4; ++i) bytes[lengthAt + i] = static_cast<char>((static_cast<std::uint32_t>(length) >> (8 * i)) & 0xFF);
    EXPECT_FALSE(ParseSkinHeader(bytes)) << length;
  }
}

TEST(SkinElement, RoundTripsEveryKindsPayload) {
  SkinElement thumb = TestThumb(7, 6, 0, 0, 100, 61);
  thumb.images = {{1, "normal"}, {2, "over"}, {9, "ignored"}};
  SkinElement panel = TestButton(3, 1, 2, 3, 4);
  panel.kind = kSkinDrawingPanel;
  panel.images.clear();
  panel.picture = "panel picture";
  SkinElement child = TestButton(5, 1, 2, 3, 4);
  child.kind = kSkinChildWindow;
  child.images.clear();
  child.anchorRight = true;

  for (const SkinElement& e : {thumb, panel, child}) {
    const std::string bytes = EncodeSkinElement(e);
    // The leading record length counts 65 fixed bytes plus the name's bytes, and leaves out the
    // image entries.
    EXPECT_EQ(IntAt(bytes, 0), static_cast<std::int32_t>(65 + e.name.size()));
    const auto parsed = ParseSkinElement(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->tag, e.tag);
    EXPECT_EQ(parsed->name, e.name);
    EXPECT_EQ(parsed->kind, e.kind);
    EXPECT_EQ(std::tie(parsed->left, parsed->top, parsed->width, parsed->height), std::tie(e.left, e.top, e.width, e.height));
    EXPECT_EQ(std::tie(parsed->anchorLeft, parsed->anchorTop, parsed->anchorRight, parsed->anchorBottom),
              std::tie(e.anchorLeft, e.anchorTop, e.anchorRight, e.anchorBottom));
    EXPECT_EQ(std::tie(parsed->trackTag, parsed->displayTag, parsed->minimum, parsed->maximum, parsed->current,
                       parsed->placementCode),
              std::tie(e.trackTag, e.displayTag, e.minimum, e.maximum, e.current, e.placementCode));
    ASSERT_EQ(parsed->images.size(), e.images.size());
    for (std::size_t i = 0; i < e.images.size(); ++i) {
      EXPECT_EQ(parsed->images[i].id, e.images[i].id);
      EXPECT_EQ(parsed->images[i].picture, e.images[i].picture);
    }
    EXPECT_EQ(parsed->picture, e.picture);
  }
}

TEST(SkinElement, ParsesOnlyWhereEveryItemIsComplete) {
  SkinElement e = TestButton(1, 0, 0, 5, 5, {{1, "first"}, {3, "second"}});
  const std::string full = EncodeSkinElement(e);
  // Each image entry is an 8-byte id and length followed by its picture: 5 bytes for "first" and 6
  // for "second". fixedEnd is therefore where the entries begin.
  const std::size_t fixedEnd = full.size() - (8 + 5) - (8 + 6);
  // The bound is inclusive so that the whole record is parsed as well.
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    const auto parsed = ParseSkinElement(std::string_view(full).substr(0, cut));
    if (cut == fixedEnd) {
      ASSERT_TRUE(parsed);  // no image entry at all: the element still places its button
      EXPECT_TRUE(parsed->images.empty());
    } else if (cut == fixedEnd + 13) {
      ASSERT_TRUE(parsed);
      EXPECT_EQ(parsed->images.size(), 1u);
    } else if (cut == full.size()) {
      ASSERT_TRUE(parsed);
      EXPECT_EQ(parsed->images.size(), 2u);
    } else {
      EXPECT_FALSE(parsed) << "cut at " << cut;
    }
  }
}

TEST(SkinElement, OtherKindsIgnoreTheirPayload) {
  SkinElement e = TestButton(1, 0, 0, 5, 5, {});
  e.kind = 6;
  // The junk appended after the fixed fields must neither cause a failure nor show up as images.
  const auto parsed = ParseSkinElement(EncodeSkinElement(e) + "\x01\x02 anything at all");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->kind, 6);
  EXPECT_TRUE(parsed->images.empty());
}

TEST(SkinFileWriter, RefusesWhatWouldNotSplitBack) {
  EXPECT_TRUE(EncodeSkinFile(TestHeader(), {TestButton(1, 0, 0, 1, 1)}));
  // A separator inside the background would split the file at the wrong place on reading.
  EXPECT_FALSE(EncodeSkinFile(TestHeader(10, 10, "a!(&^b"), {}));
  EXPECT_FALSE(EncodeSkinFile(TestHeader(), {TestButton(1, 0, 0, 1, 1, {{1, "x!(&^"}})}));
  SkinElement zero = TestButton(1, 0, 0, 1, 1);
  // A name with an embedded NUL would be cut short, since texts end at a NUL.
  zero.name = std::string("a\0b", 3);
  EXPECT_FALSE(EncodeSkinFile(TestHeader(), {zero}));
}

// ---- the built-in skin ----

struct BuiltInElement {
  int tag;
  const char* name;
  int kind, left, top, width, height, trackTag;
};

// Kind-4 rows name their track by tag: row 7 slides on tag 6 and row 12 on tag 11. All other rows
// have track 0.
const BuiltInElement kBuiltIn[] = {
    {1, "主菜单", 1, 4, 1, 17, 17, 0},       {2, "最小化", 1, 243, 2, 10, 8, 0},
    {3, "还原", 1, 253, 2, 10, 8, 0},         {4, "关闭", 1, 263, 2, 10, 8, 0},
    {5, "静音", 1, 178, 38, 17, 16, 0},       {6, "音量滑条", 1, 117, 62, 62, 4, 0},
    {7, "音量滑块", 4, 158, 60, 21, 7, 6},    {8, "歌词开关", 1, 182, 59, 22, 9, 0},
    {9, "均衡器开关", 1, 205, 59, 22, 9, 0},  {10, "播放列表开关", 1, 228, 59, 22, 9, 0},
    {11, "进度滑条", 1, 8, 75, 259, 4, 0},    {12, "进度滑块", 4, 10, 73, 29, 7, 11},
    {13, "上一曲", 1, 20, 89, 15, 13, 0},     {14, "下一曲", 1, 40, 89, 15, 13, 0},
    {15, "停止", 1, 64, 89, 15, 13, 0},       {16, "播放", 1, 87, 89, 15, 13, 0},
    {17, "打开歌曲", 1, 130, 89, 15, 13, 0},
};

// A 24-bit BMP of the given size, read from its headers.
void ExpectBmp24(std::string_view bmp, int width, int height, const std::string& what) {
  // 54 bytes cover the 14-byte file header and the 40-byte info header. Width sits at offset 18,
  // height at 22, bits per pixel at 28, and the file's total size at 2.
  ASSERT_GE(bmp.size(), 54u) << what;
  EXPECT_EQ(bmp.substr(0, 2), "BM") << what;
  EXPECT_EQ(IntAt(bmp, 18), width) << what;
  EXPECT_EQ(IntAt(bmp, 22), height) << what;
  EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24) << what;
  EXPECT_EQ(static_cast<std::size_t>(IntAt(bmp, 2)), bmp.size()) << what;
}

TEST(BuiltInSkin, HasTheFixedHeaderAndSeventeenElementsEndingWithASeparator) {
  const std::string_view file = BuiltInSkin();
  ASSERT_GT(file.size(), 100000u);
  EXPECT_EQ(file.substr(file.size() - 4), kSkinSeparator);
  const auto sections = SplitSkinSections(file);
  // Eighteen sections are the header plus seventeen elements. The empty piece after the final
  // separator is dropped.
  ASSERT_EQ(sections.size(), 18u);

  const auto h = ParseSkinHeader(sections[0]);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->formatNumber, 1);
  EXPECT_EQ(h->formatSubNumber, 1);
  EXPECT_EQ(h->name, "蓝色金属");
  EXPECT_EQ(h->transparentColour, 0x000000FFu);
  EXPECT_EQ(h->reserved, 1000);
  EXPECT_EQ(h->windowWidth, 275);
  EXPECT_EQ(h->windowHeight, 116);
  EXPECT_FALSE(h->hasGrip);
  EXPECT_FALSE(h->hasMenuColours);
  EXPECT_TRUE(h->reservedFlag);
  ExpectBmp24(h->background, 275, 116, "background");

  for (std::size_t i = 0; i < std::size(kBuiltIn); ++i) {
    const BuiltInElement& want = kBuiltIn[i];
    const auto e = ParseSkinElement(sections[i + 1]);
    ASSERT_TRUE(e) << want.tag;
    EXPECT_EQ(e->recordLength, static_cast<std::int32_t>(65 + e->name.size()));
    EXPECT_EQ(e->tag, want.tag);
    EXPECT_EQ(e->name, want.name);
    EXPECT_EQ(e->kind, want.kind);
    EXPECT_EQ(std::tie(e->left, e->top, e->width, e->height), std::tie(want.left, want.top, want.width, want.height));
    EXPECT_TRUE(e->anchorLeft && e->anchorTop && !e->anchorRight && !e->anchorBottom) << want.tag;
    // Every element shares display tag 0, the range 0..100 with value 61 and placement code 2, and
    // differs only in its track tag.
    EXPECT_EQ(std::tie(e->trackTag, e->displayTag, e->minimum, e->maximum, e->current, e->placementCode),
              std::make_tuple(want.trackTag, 0, 0, 100, 61, 2))
        << want.tag;
    ASSERT_EQ(e->images.size(), 3u) << want.tag;
    // Image ids 1 to 3 appear in order, each picture the same size as its element.
    for (int id = 1; id <= 3; ++id) {
      EXPECT_EQ(e->images[id - 1].id, id);
      ExpectBmp24(e->images[id - 1].picture, want.width, want.height, std::string(want.name));
    }
  }
}

}  // namespace
}  // namespace lumelo
