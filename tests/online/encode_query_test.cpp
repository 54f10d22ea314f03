// EncodeQuery: the search text as the music catalogue site receives it.
#include "online/encode_query.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

TEST(EncodeQueryTest, EncodesEachKindOfByte) {
  const struct {
    std::string text;
    std::string encoded;
  } cases[] = {
      {"", ""},
      // Letters, digits and the space go as they are.
      {"Yesterday Once More 1973", "Yesterday Once More 1973"},
      {"Tom & Jerry/Theme", "Tom %26 Jerry%2FTheme"},
      {"`~!@#$%^&*()-_=+[{]};:'\\|,<.>/?\"",
       "%60%7E%21%40%23%24%25%5E%26%2A%28%29%2D%5F%3D%2B%5B%7B%5D%7D%3B%3A%27%5C%7C%2C%3C%2E%3E%2F%3F%22"},
      // Two digits always: "%9A" would read back as one byte.
      {"a\tb", "a%09b"},
      {"\tA", "%09A"},
      {"\r\n", "%0D%0A"},
      // Other control bytes are not the encoder's business.
      {"a\x01z", "a\x01z"},
      // GBK characters go as UTF-8, two hex digits a byte.
      {"月亮", "%E6%9C%88%E4%BA%AE"},
      {"大海 Live", "%E5%A4%A7%E6%B5%B7 Live"},
      {"北京&欢迎你", "%E5%8C%97%E4%BA%AC%26%E6%AC%A2%E8%BF%8E%E4%BD%A0"},
      // A trail byte that is an ASCII letter belongs to its character.
      {"\x81\x41", "%E4%B8%84"},
      // Characters GBK lacks go whole, in their four-byte GB18030 form.
      {"Se\x81\x30\x8A\x39orita", "Se%C3%B1orita"},
      {"\x94\x39\xC1\x39 1", "%F0%9F%8E%B5 1"},
      // A lead byte with nothing after it cannot be a character.
      {"ok\x81", "ok%EF%BF%BD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EncodeQuery(c.text), c.encoded);
  }
}

TEST(EncodeQueryTest, TheResultIsPrintableAsciiForPrintableInput) {
  std::string all;
  for (int b = 0x20; b <= 0xFF; ++b)
    if (b != 0x7F) all += static_cast<char>(b);
  for (const char c : EncodeQuery(all)) {
    EXPECT_GE(static_cast<unsigned char>(c), 0x20);
    EXPECT_LT(static_cast<unsigned char>(c), 0x7F);
  }
}

}  // namespace
}  // namespace lumelo
