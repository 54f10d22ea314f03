/*
 * Tests Amf0Reader against AMF0 bytes built by hand. The helpers encode numbers, length-prefixed
 * keys and strings, and 32-bit counts, all big-endian. One test reads a metadata-like ECMA array
 * holding each value kind the metadata uses, and checks that every byte was consumed. The other
 * feeds truncated, oversized, unsupported and never-closed inputs, which readValue must reject.
 */
#include "streams/flash/amf0_reader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lumelo {
namespace {

// AMF0 bytes, written by hand.
std::string number(double d) {
  // Copies the double's bit pattern, then emits marker 0x00 and the 8 bytes high first. For
  // example, 1.5 has bits 0x3FF8000000000000, giving 00 3F F8 00 00 00 00 00 00.
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  std::string out(1, '\x00');
  for (int i = 7; i >= 0; --i) out.push_back(static_cast<char>(bits >> (i * 8) & 0xFF));
  return out;
}
// A 16-bit big-endian length followed by the bytes, so "a" becomes 00 01 61.
std::string key(const std::string& k) { return std::string{static_cast<char>(k.size() >> 8), static_cast<char>(k.size() & 0xFF)} + k; }
std::string str(const std::string& s) { return "\x02" + key(s); }
std::string u32(std::uint32_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 8 & 0xFF), static_cast<char>(n & 0xFF)};
}
// The object end: an empty key and then 0x09. The explicit length keeps the leading zero bytes
// that a C string literal would cut off.
const std::string kEnd("\x00\x00\x09", 3);

TEST(Amf0Reader, ReadsEveryValueKindTheMetadataUses) {
  // The ECMA count says 3 while eight members follow; the test expects all of them to be found, so
  // the reader reads to the end marker. The duration is 75 * 60.5 = 4537.5. The date reuses
  // number() without its marker and then adds two bytes of time zone.
  const std::string bytes = std::string("\x08") + u32(3) +                      // ECMA array
                            key("duration") + number(75 * 60.5) +               //
                            key("stereo") + std::string("\x01\x01", 2) +        // boolean
                            key("encoder") + "\x0C" + u32(3) + "Lav" +           // long string
                            key("when") + "\x0B" + number(1e12).substr(1) + std::string(2, '\0') +  // date
                            key("nothing") + std::string("\x05", 1) +          // null
                            key("gone") + std::string("\x06", 1) +             // undefined
                            key("keyframes") + "\x03" +                        // object
                            key("times") + "\x0A" + u32(2) + number(0) + number(1.5) + kEnd + kEnd;
  Amf0Reader reader(bytes);
  const auto v = reader.readValue();
  ASSERT_TRUE(v);
  // Position equal to the size shows that both closing end markers were consumed.
  EXPECT_EQ(reader.position(), bytes.size());
  EXPECT_DOUBLE_EQ(v->member("duration")->number, 4537.5);
  EXPECT_TRUE(v->member("stereo")->boolean);
  EXPECT_EQ(v->member("encoder")->string, "Lav");
  EXPECT_EQ(v->member("when")->type, Amf0Value::Type::Date);
  EXPECT_EQ(v->member("nothing")->type, Amf0Value::Type::Null);
  EXPECT_EQ(v->member("gone")->type, Amf0Value::Type::Undefined);
  const Amf0Value* times = v->member("keyframes")->member("times");
  ASSERT_NE(times, nullptr);
  ASSERT_EQ(times->elements.size(), 2u);
  EXPECT_DOUBLE_EQ(times->elements[1].number, 1.5);
  EXPECT_EQ(v->member("missing"), nullptr);
}

TEST(Amf0Reader, FailsCleanlyOnBadBytes) {
  const std::string whole = str("onMetaData");
  // u32(0xFFFFFFFF) claims about four billion elements with no bytes behind them. The 40 object
  // markers nest 40 deep and never close.
  const std::string cases[] = {
      "",
      "\x00\x01\x02",                                 // number cut short
      whole.substr(0, whole.size() - 1),              // string cut short
      "\x02\xFF\xFF" "abc",                           // string longer than the bytes
      "\x0A" + u32(0xFFFFFFFF),                       // a strict array that cannot be there
      "\x03" + key("a") + number(1),                  // object without its end
      "\x07\x00\x01",                                 // reference: not read
      "\x11",                                         // unknown marker
      std::string(40, '\x03'),                        // nesting without end
  };
  // Each case must give an empty result; the size in the message identifies which case failed.
  for (const std::string& c : cases) EXPECT_FALSE(Amf0Reader(c).readValue()) << c.size();
}

}  // namespace
}  // namespace lumelo
