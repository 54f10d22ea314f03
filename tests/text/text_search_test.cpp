#include "text/text_search.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

constexpr auto npos = std::string::npos;

TEST(TextSearch, NeverMatchesInsideADoubleByteCharacter) {
  // "贎" is 0xDA 0x40 and "玓" is 0xAB 0x5A: their second bytes are "@" and "Z".
  const std::string text = "贎玓";
  ASSERT_EQ(text, "\xDA\x40\xAB\x5A");
  EXPECT_EQ(FindText(text, "@"), npos);
  EXPECT_EQ(FindText(text, "Z"), npos);
  EXPECT_EQ(FindTextNoCase(text, "z"), npos);
  EXPECT_EQ(FindText(text + "@", "@"), 4u);
  // A byte pair across two characters is no match either.
  EXPECT_EQ(FindText("\xDA\x40\xAB\x5A", "\x40\xAB"), npos);
}

// GB18030's four-byte forms: "노" is 82 38 DD 35, "래" 82 39 FC 33, "ñ"
// 81 30 8A 39. Their last two bytes are a lead byte and a digit, like the
// first two, so a walk in steps of two would stop inside them.
TEST(TextSearch, NeverMatchesInsideAFourByteCharacter) {
  const std::string text = "\x82\x38\xDD\x35\x82\x39\xFC\x33";  // 노래
  struct Case {
    std::string text, needle;
    std::size_t at;
  } cases[] = {
      {text, "\xDD\x35\x82\x39", npos},  // the middle of two characters
      {text, "\xDD\x35", npos},            // the back of one
      {text, "5", npos},
      {text, "\x82\x39\xFC\x33", 4},     // 래 itself
      {text + "\xDD\x35", "\xDD\x35", 8},
      {"\x81\x30\x8A\x39" "9", "9", 4},  // ñ9
      {"\x81\x30\x8A\x39" "9", "\x8A\x39", npos},
      {"a\x81\x30\x8A\x39.mp3", ".", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindText(c.text, c.needle), c.at) << c.needle;
    EXPECT_EQ(FindTextNoCase(c.text, c.needle), c.at) << c.needle;
    EXPECT_EQ(FindLastText(c.text, c.needle), c.at) << c.needle;
    EXPECT_EQ(ContainsText(c.text, c.needle), c.at != npos) << c.needle;
  }
  EXPECT_EQ(ReplaceAll(text + "\xDD\x35", "\xDD\x35", "x"), text + "x");
  // A needle that holds a four-byte character compares it whole, its case untouched.
  EXPECT_EQ(FindTextNoCase("SE\x81\x30\x8A\x39ORITA", "se\x81\x30\x8A\x39orita"), 0u);
  EXPECT_EQ(FindTextNoCase("\x81\x30\x8A\x39", "\x81\x30\x8A"), npos);
  EXPECT_EQ(AsciiUpper("\x82\x38\xDD\x35" "a"), "\x82\x38\xDD\x35" "A");
}

TEST(TextSearch, CaseInsensitiveFoldsOnlyAsciiLetters) {
  EXPECT_EQ(FindTextNoCase("xxWTY://1", "wty://"), 2u);
  EXPECT_EQ(FindTextNoCase("中HTTP://", "http://"), 2u);
  // The trail byte 0x5A ("Z") of a double-byte character is not folded.
  EXPECT_EQ(FindTextNoCase("\xAB\x5A", "\xAB\x7A"), npos);
  EXPECT_EQ(FindTextNoCase("x\xAB\x5Ay", "\xAB\x5AY"), 1u);
  EXPECT_EQ(FindTextNoCase("\x81", "\x81\x40"), npos);  // lone lead byte at the end
  EXPECT_EQ(AsciiLower("\xAB\x5A" "Z"), "\xAB\x5A" "z");
  EXPECT_EQ(AsciiUpper("ab中"), "AB中");
}

TEST(TextSearch, FromAndLastAndEmpty) {
  EXPECT_EQ(FindText("a|b|c", "|", 2), 3u);
  EXPECT_EQ(FindText("abc", "", 0), 0u);
  EXPECT_EQ(FindText("abc", "x", 10), npos);
  EXPECT_EQ(FindLastText("a/b/c", "/"), 3u);
  EXPECT_EQ(FindLastText("abc", "/"), npos);
  EXPECT_TRUE(StartsWithNoCase("MP3://song", "mp3://"));
  EXPECT_FALSE(StartsWithNoCase("mp3:", "mp3://"));
}

TEST(TextSearch, ReplaceAll) {
  EXPECT_EQ(ReplaceAll("a/b/c", "/", "\\"), "a\\b\\c");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  // 0x5C ("\") as a trail byte is not a separator.
  EXPECT_EQ(ReplaceAll("\x81\x5C\\", "\\", "/"), "\x81\x5C/");
}

}  // namespace
}  // namespace lumelo
