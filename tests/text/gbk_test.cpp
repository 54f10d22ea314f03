#include "text/gbk.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

// Literals in this file are compiled to GBK; u8 literals stay UTF-8.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(Gbk, LiteralsAreGbkBytes) {
  EXPECT_EQ(std::string("播放"), std::string("\xB2\xA5\xB7\xC5"));
}

TEST(Gbk, RoundTripsThroughUtf8AndUtf16) {
  const std::string gbk = "湖南卫视[HD] a|b 中文";
  EXPECT_EQ(Utf8FromGbk(gbk), U8(u8"湖南卫视[HD] a|b 中文"));
  EXPECT_EQ(GbkFromUtf8(Utf8FromGbk(gbk)), gbk);
  EXPECT_EQ(Utf16FromGbk(gbk), u"湖南卫视[HD] a|b 中文");
  EXPECT_EQ(GbkFromUtf16(Utf16FromGbk(gbk)), gbk);
}

TEST(Gbk, EveryDoubleByteCharacterRoundTrips) {
  int checked = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string c{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string utf8 = Utf8FromGbk(c);
      if (utf8 == "\xEF\xBF\xBD") continue;                      // unassigned code
      if (utf8[0] == '\xEE' || utf8[0] == '\xEF') continue;  // user-defined area (private use)
      ASSERT_EQ(GbkFromUtf8(utf8), c) << lead << " " << trail;
      ++checked;
    }
  EXPECT_GT(checked, 21000);
}

TEST(Gbk, BadBytesAreReplacedNotDropped) {
  EXPECT_EQ(Utf8FromGbk("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf8FromGbk("a\x81"), "a\xEF\xBF\xBD");  // lead byte at the end
  EXPECT_EQ(Utf8FromGbk("a\x81\x30\x81"), "a\xEF\xBF\xBD" "0\xEF\xBF\xBD");  // four-byte form cut off
  EXPECT_EQ(Utf8FromGbk("\x80"), U8(u8"€"));          // code page 936's euro
  EXPECT_EQ(GbkFromUtf8("a\xC3"), "a?");              // cut-off sequence
  EXPECT_EQ(GbkFromUtf8("a\xE4" "bc"), "a?bc");       // a broken sequence does not eat what follows
  EXPECT_EQ(GbkFromUtf8("a\xED\xA0\x80" "b"), "a?b"); // a surrogate is no UTF-8
}

// Names GBK has no form for: their GB18030 bytes, every way round.
struct BeyondGbk {
  const char8_t* utf8;
  const char16_t* utf16;
  std::string gb18030;
  std::size_t characters;
};

const BeyondGbk kBeyondGbk[] = {
    {u8"Señorita.mp3", u"Señorita.mp3", "Se\x81\x30\x8A\x39orita.mp3", 12},
    {u8"노래.mp3", u"노래.mp3", "\x82\x38\xDD\x35\x82\x39\xFC\x33.mp3", 6},
    {u8"🎵.mp3", u"🎵.mp3", "\x94\x39\xC1\x39.mp3", 5},
    {u8"周杰伦 ₩ Señorita", u"周杰伦 ₩ Señorita", "周杰伦 \x81\x36\xB2\x39 Se\x81\x30\x8A\x39orita", 14},
};

TEST(Gbk, EveryCharacterHasAForm) {
  for (const BeyondGbk& c : kBeyondGbk) {
    const std::string utf8 = U8(c.utf8);
    SCOPED_TRACE(utf8);
    EXPECT_EQ(GbkFromUtf8(utf8), c.gb18030);
    EXPECT_EQ(GbkFromUtf16(c.utf16), c.gb18030);
    EXPECT_EQ(Utf8ToGbk(utf8), c.gb18030);
    EXPECT_EQ(Utf8FromGbk(c.gb18030), utf8);
    EXPECT_EQ(Utf16FromGbk(c.gb18030), c.utf16);
    EXPECT_EQ(GbkCharCount(c.gb18030), c.characters);
  }
  // GBK's own characters keep their bytes.
  EXPECT_EQ(GbkFromUtf8(U8(u8"播放")), "\xB2\xA5\xB7\xC5");
  const char16_t loneSurrogate[] = {u'a', 0xD800, u'b'};
  EXPECT_EQ(GbkFromUtf16({loneSurrogate, 3}), "a?b");
}

TEST(Gbk, Utf8ToGbkEndsAtABadByteOrAZero) {
  EXPECT_EQ(Utf8ToGbk(""), "");
  EXPECT_EQ(Utf8ToGbk(U8(u8"中文标题")), "中文标题");
  // Characters GBK lacks no longer end the page.
  EXPECT_EQ(Utf8ToGbk(U8(u8"前😀后")), "前\x94\x39\xFC\x36后");
  EXPECT_EQ(Utf8ToGbk("ab\xFF" "cd"), "ab");
  EXPECT_EQ(Utf8ToGbk("ab\xE4\xB8"), "ab");  // cut off at the end
  EXPECT_EQ(Utf8ToGbk(std::string("ab\0cd", 5)), "ab");
}

TEST(Gbk, CharacterCountAndBoundaries) {
  EXPECT_EQ(GbkCharCount("a中b"), 3u);
  EXPECT_EQ(GbkCharCount("\x81"), 1u);
  const std::string s = "中a";
  EXPECT_EQ(NextCharPos(s, 0), 2u);
  EXPECT_EQ(NextCharPos(s, 2), 3u);
  // Where each character after `pos` ends: four-byte forms are whole, a
  // lead byte and a digit without the rest are one (broken) character.
  struct Case {
    std::string text;
    std::size_t pos, next;
  } cases[] = {
      {"\x81\x30\x8A\x39" "a", 0, 4},  // ñ
      {"a\x81\x30\x8A\x39", 1, 5},
      {"\x94\x39\xC1\x39", 0, 4},      // 🎵
      {"\x81\x30\x8A", 0, 2},           // cut off
      {"\x81\x30" "a9", 0, 2},           // third byte no lead
      {"\x81\x30\x8A" "a", 0, 2},       // fourth byte no digit
      {"\xFF\x30\x81\x30", 0, 1},      // 0xFF leads nothing
  };
  for (const Case& c : cases) EXPECT_EQ(NextCharPos(c.text, c.pos), c.next) << c.pos;
}

}  // namespace
}  // namespace lumelo
