// Random bytes into every function of the item grammar and the codecs: each
// must return a text (never crash, throw or hang) and keep its promises on
// input it was never meant to see. The generator is seeded, so a failure
// repeats; the iteration count keeps the test well under a second.
#include <gtest/gtest.h>

#include <random>

#include "streams/address_classifier.h"
#include "streams/base64_codec.h"
#include "streams/escape_codec.h"
#include "streams/hex_tag.h"
#include "streams/item_string.h"
#include "streams/sign_query.h"
#include "streams/split_text.h"
#include "test_deployment.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

class RandomText {
 public:
  explicit RandomText(unsigned seed) : engine_(seed) {}

  // Bytes biased towards what the parsers look at: separators, escapes, hex
  // digits, prefixes, GBK lead bytes (often without a trail byte) and zero.
  std::string next() {
    static const std::string_view pieces[] = {
        "%", "%u", "|", "$", "$$", "@", "/", "\\", ".", "?", ":", "=", "-", "zevo://", "rtmp://", "mp3://",
        "http://", "hd@", "?Zevo=Play&ID=", "http://www.56.com/", ".html", "/v_", "vid-", "videopl?v=",
        ".flv", "4E2D", "0", "9", "F", "a", " ", "中", "\x81", "\xFE", "\xFF", "\x80", std::string_view("\0", 1)};
    std::string s;
    const int length = std::uniform_int_distribution<int>(0, 24)(engine_);
    for (int i = 0; i < length; ++i) {
      if (coin(3)) s += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(engine_));
      else s += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(engine_)];
    }
    return s;
  }

  int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

 private:
  bool coin(int outOf) { return std::uniform_int_distribution<int>(0, outOf - 1)(engine_) == 0; }
  std::mt19937 engine_;
};

bool allOf(std::string_view text, bool (*ok)(char)) {
  for (char c : text)
    if (!ok(c)) return false;
  return true;
}

bool isUriChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         std::string_view("-_.!~*'()%").find(c) != std::string_view::npos;
}
bool isPrintableAscii(char c) { return c > 0x20 && c < 0x7F; }

TEST(RandomInput, EveryFunctionReturnsAndKeepsItsPromises) {
  const Deployment d = test::StreamsTestDeployment();
  RandomText random(20240305);
  for (int i = 0; i < 10000; ++i) {
    const std::string s = random.next();
    SCOPED_TRACE(testing::PrintToString(s));

    // Item grammar.
    const ItemParts parts = RecogniseItem(s, d);
    EXPECT_LE(static_cast<int>(parts.form), static_cast<int>(ItemForm::kPlainAddress));
    if (auto n = ChannelNumber(s)) {
      EXPECT_EQ(std::to_string(*n), s);
    }
    ZevoItemBody(s);
    RtmpOpenAddress(s);
    Video56PageIds(s);
    QqPageVideoId(s);
    RelayChannel(s);
    ParseMusicItem(s);
    SplitMusicKey(s);
    ClassifyZevoBody(s);
    ParseTitledChannel(s);
    ParseTvDescriptor(s);
    EXPECT_GE(SplitText(s, "|").size(), 1u);
    SplitInTwo(s, "$$");

    // Classifying a classified address changes nothing.
    for (bool flashByDefault : {false, true}) {
      std::string address = s;
      const PlayerKind kind = ClassifyAddress(address, flashByDefault);
      const std::string once = address;
      EXPECT_EQ(ClassifyAddress(address, flashByDefault), kind);
      EXPECT_EQ(address, once);
    }

    // Codecs.
    EXPECT_TRUE(allOf(UriEncode(s), isUriChar));
    const std::string escaped = EscapeText(s);
    EXPECT_TRUE(allOf(escaped, isPrintableAscii));
    EXPECT_EQ(UnEscapeText(escaped), GbkFromUtf16(Utf16FromGbk(s)));
    UnEscapeText(s);
    EXPECT_EQ(Base64Decode(Base64Encode(s, d.base64Alphabet), d.base64Alphabet), s);
    Base64Decode(s, d.base64Alphabet);
    Base64EncodeText(s, d);
    Base64DecodeText(s, d);
    DecodeZevoBody(s, d);
    EncodeZevoBody(s, d);
    HexUntag(s, d);
    EXPECT_TRUE(allOf(HexTag(s, d), isPrintableAscii));

    // Signing: any clock reading, and any text as the base date.
    const LocalDateTime when{random.number(-5000, 5000), random.number(-20, 20), random.number(-40, 40),
                             random.number(-30, 30),     random.number(-70, 70), random.number(-70, 70)};
    EXPECT_EQ(SignQueryAt(d, when).rfind("Name=", 0), 0u);
    Deployment odd = d;
    odd.signBaseDate = s;
    SignQueryAt(odd, when);
    Md5Hex(s);
  }
  const LocalDateTime extreme{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
  EXPECT_EQ(SignQueryAt(d, extreme).rfind("Name=", 0), 0u);
}

}  // namespace
}  // namespace lumelo
