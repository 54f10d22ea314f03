#include "streams/escape_codec.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace lumelo {
namespace {

TEST(UriEncode, EncodesTheUtf8BytesLikeEncodeUriComponent) {
  struct Case {
    std::string text;
    const char* encoded;
  };
  const Case cases[] = {
      {"中文 a'b\\c", "%E4%B8%AD%E6%96%87%20a'b%5Cc"},  // quote and backslash are plain text
      {"AZaz09-_.!~*'()", "AZaz09-_.!~*'()"},
      {"&=+/?#%:;,@$", "%26%3D%2B%2F%3F%23%25%3A%3B%2C%40%24"},
      {"周杰伦$$晴天", "%E5%91%A8%E6%9D%B0%E4%BC%A6%24%24%E6%99%B4%E5%A4%A9"},
      {"\t\n", "%09%0A"},
      {"", ""},
      {std::string("a\0b", 3), "a%00b"},
      {"a\xFF", "a%EF%BF%BD"},  // not GBK: the replacement character
  };
  for (const auto& c : cases) EXPECT_EQ(UriEncode(c.text), c.encoded) << c.text;
}

TEST(EscapeText, CodesOfEveryWidth) {
  struct Case {
    std::string text;
    const char* escaped;
  };
  const Case cases[] = {
      {" ", "%20"},
      {"~", "%7E"},
      {"\t", "%09"},
      {"\x01", "%01"},
      {"@*_+-./", "@*_+-./"},
      {"aZ09", "aZ09"},
      {"'\"%|$", "%27%22%25%7C%24"},
      {"中", "%u4E2D"},
      {"α", "%u03B1"},  // four digits, zero-padded
      {"αB", "%u03B1B"},
      {"·", "%B7"},  // U+00B7 is in GBK and below 256
      {std::string("\0", 1), "%u0000"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeText(c.text), c.escaped) << c.text;
}

TEST(UnEscapeText, ReadsBothFormsAndLeavesMalformedEscapes) {
  struct Case {
    const char* text;
    const char* unescaped;
  };
  const Case cases[] = {
      {"%20%7E%09@", " ~\t@"},
      {"%u4E2D%u6587", "中文"},
      {"%u4e2d%41", "中A"},  // hex digits of either case
      {"%u03B1B", "αB"},
      {"%zz", "%zz"},
      {"abc%", "abc%"},
      {"%u12", "%u12"},  // too short
      {"%u", "%u"},
      {"%4", "%4"},
      {"%u12G4", "%u12G4"},
      {"%U4E2D", "%U4E2D"},  // only a lower-case "u" starts the long form
      {"%%41", "%A"},
      {"100%", "100%"},
      {"中%u6587文", "中文文"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnEscapeText(c.text), c.unescaped) << c.text;
}

TEST(EscapeText, RoundTripsEveryCharacterGbkCanRepresent) {
  // Each character is followed by a hex letter: with a code shorter than four
  // digits the letter would be read as part of it.
  std::string text;
  int characters = 0;
  auto add = [&](const std::string& c) {
    if (GbkFromUtf16(Utf16FromGbk(c)) != c) return;  // not a GBK character
    text += c;
    text += 'F';
    ++characters;
  };
  for (int b = 0x01; b <= 0x80; ++b) add(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail)
      if (trail != 0x7F) add(std::string{static_cast<char>(lead), static_cast<char>(trail)});
  ASSERT_GT(characters, 21000);
  const std::string escaped = EscapeText(text);
  for (char c : escaped) ASSERT_TRUE(c > 0 && c < 0x7F) << "escaped text is ASCII";
  EXPECT_EQ(UnEscapeText(escaped), text);
}

TEST(UnEscapeText, CharactersGbkLacksKeepTheirFormAndLoneSurrogatesBecomeQuestionMarks) {
  EXPECT_EQ(UnEscapeText("a%uD83D%uDE00b"), "a\x94\x39\xFC\x36" "b");  // an emoji's surrogate pair
  EXPECT_EQ(UnEscapeText("%uD800"), "?");           // a lone surrogate
  EXPECT_EQ(UnEscapeText("%u00"), "%u00");
}

}  // namespace
}  // namespace lumelo
