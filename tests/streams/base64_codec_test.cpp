/*
 * Tests base64 over a caller-supplied alphabet: Base64Encode and Base64Decode with the standard
 * one and with the deployment's, the per-character text decoder, and the Zevo body codec, which
 * both take a Deployment. Encoding follows the usual grouping and padding, decoding is lenient,
 * and an alphabet that is not 64 distinct characters makes every call return empty.
 */
#include "streams/base64_codec.h"

#include <gtest/gtest.h>

#include "test_deployment.h"

namespace lumelo {
namespace {

using test::StreamsTestDeployment;

// Dropping its first character gives the 63-character alphabet used to check refusal.
constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

TEST(Base64, StandardAlphabetGivesTheStandardVectors) {
  // RFC 4648 test vectors: the grouping and padding are the usual ones.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  // Each vector is checked in both directions.
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(plain, kStandard), encoded);
    EXPECT_EQ(Base64Decode(encoded, kStandard), plain);
  }
}

// Every slice of the 256 byte values, of lengths 0 to 7 and starting at every third byte, must
// round-trip. The size check, (length + 2) / 3 * 4, shows padding is written with this alphabet
// too: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
TEST(Base64, RoundTripsEveryByteAndLengthWithTheDeploymentAlphabet) {
  const std::string alphabet = StreamsTestDeployment().base64Alphabet;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (std::size_t length = 0; length <= 7; ++length)
    for (std::size_t start = 0; start + length <= all.size(); start += 3) {
      const std::string bytes = all.substr(start, length);
      const std::string encoded = Base64Encode(bytes, alphabet);
      ASSERT_EQ(encoded.size(), (length + 2) / 3 * 4);
      ASSERT_EQ(Base64Decode(encoded, alphabet), bytes) << length << " " << start;
    }
  EXPECT_EQ(Base64Decode(Base64Encode(all, alphabet), alphabet), all);
}

// Trailing "=" is dropped, so "====" decodes to nothing, while an "=" inside the text counts as 0
// like any character outside the alphabet, which is why "Zm=v" matches "ZmAv". In "Zm9vY" the
// first four characters give "foo" and the lone fifth value adds no byte.
TEST(Base64, DecodingForgivesPaddingStrayCharactersAndOddLengths) {
  EXPECT_EQ(Base64Decode("", kStandard), "");
  EXPECT_EQ(Base64Decode("====", kStandard), "");
  EXPECT_EQ(Base64Decode("Zm8", kStandard), "fo");  // padding is optional
  EXPECT_EQ(Base64Decode("Zm8==", kStandard), "fo");
  EXPECT_EQ(Base64Decode("Zm9vY", kStandard), "foo");  // a lone trailing value gives nothing
  EXPECT_EQ(Base64Decode("Z", kStandard), "");
  EXPECT_EQ(Base64Decode("!!!!", kStandard), std::string(3, '\0'));  // outside the alphabet: 0
  EXPECT_EQ(Base64Decode("Zm=v", kStandard), Base64Decode("ZmAv", kStandard));
}

// A 63-character alphabet and one with a repeated character both give empty results, and an empty
// deployment alphabet empties the text and Zevo decoders as well.
TEST(Base64, AnAlphabetThatIsNot64DistinctCharactersEncodesNothing) {
  EXPECT_EQ(Base64Encode("abc", kStandard.substr(1)), "");
  EXPECT_EQ(Base64Decode("abcd", kStandard.substr(1)), "");
  std::string doubled(kStandard);
  doubled[1] = 'A';
  EXPECT_EQ(Base64Encode("abc", doubled), "");
  Deployment d = StreamsTestDeployment();
  d.base64Alphabet.clear();
  EXPECT_EQ(Base64DecodeText("abcd", d), "");
  EXPECT_EQ(DecodeZevoBody("abcd", d), "");
}

// Text decoding works per character rather than per byte, and each decoded byte becomes the
// character with that code, written back in GBK.
TEST(Base64Text, DecodesPerCharacter) {
  const Deployment d = StreamsTestDeployment();
  EXPECT_EQ(Base64DecodeText("", d), "");
  EXPECT_EQ(Base64DecodeText(Base64EncodeText("hd@123|abc", d), d), "hd@123|abc");
  // A double-byte character is one symbol outside the alphabet, worth 0.
  EXPECT_EQ(Base64DecodeText("中中中中", d), Base64DecodeText("!!!!", d));
  // A decoded byte is the character with that code: 0xB7 is U+00B7, GBK A1A4.
  EXPECT_EQ(Base64DecodeText(Base64Encode("\xB7", d.base64Alphabet), d), "·");
}

// These bodies are fixed strings, so any change to the alphabet or to the escaping breaks the test
// instead of cancelling out in a round trip.
TEST(ZevoBody, DecodesBodiesMadeByTheServices) {
  // Made outside this code: the standard base64 of the escaped item,
  // translated into the deployment alphabet.
  const Deployment d = StreamsTestDeployment();
  EXPECT_EQ(DecodeZevoBody("IRjXIhyaFHsaPZj8", d), "rtmp://h/a$b");
  EXPECT_EQ(DecodeZevoBody("Wmjv/gzlrSJeD4GeD8JeDg/eDd==", d), "hd@123|湖南");
  EXPECT_EQ(DecodeZevoBody("/gzlDhG=", d), "12345");
}

// The items cover the empty item, GBK text with the "|", "$$" and "@" separators, and quote,
// backslash, "%" and "~", which the escaping must carry through.
TEST(ZevoBody, EncodeAndDecodeAreInverse) {
  const Deployment d = StreamsTestDeployment();
  for (const char* item : {"", "http://host/直播.flv|湖南卫视", "mp3://周杰伦$$晴天|晴天", "hd@1@LM20061208",
                           "a'b\\c %41 ~"}) {
    const std::string body = EncodeZevoBody(item, d);
    EXPECT_EQ(DecodeZevoBody(body, d), item) << item;
  }
}

}  // namespace
}  // namespace lumelo
