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
  EXPECT_EQ(GbkFromUtf8(U8(u8"a😀b")), "a?b");        // no GBK form: one mark
  EXPECT_EQ(GbkFromUtf8("a\xC3"), "a?");              // cut-off sequence
  EXPECT_EQ(GbkFromUtf8("a\xE4" "bc"), "a?bc");       // a broken sequence does not eat what follows
}

TEST(Gbk, Utf8ToGbkEndsAtTheFirstCharacterGbkLacks) {
  EXPECT_EQ(Utf8ToGbk(""), "");
  EXPECT_EQ(Utf8ToGbk(U8(u8"中文标题")), "中文标题");
  EXPECT_EQ(Utf8ToGbk(U8(u8"前😀后")), "前");
  EXPECT_EQ(Utf8ToGbk("ab\xFF" "cd"), "ab");
  EXPECT_EQ(Utf8ToGbk(std::string("ab\0cd", 5)), "ab");
}

TEST(Gbk, CharacterCountAndBoundaries) {
  EXPECT_EQ(GbkCharCount("a中b"), 3u);
  EXPECT_EQ(GbkCharCount("\x81"), 1u);
  const std::string s = "中a";
  EXPECT_EQ(NextCharPos(s, 0), 2u);
  EXPECT_EQ(NextCharPos(s, 2), 3u);
}

}  // namespace
}  // namespace lumelo
