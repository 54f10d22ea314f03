// A small reader of AMF0, the value encoding of Flash script data (an FLV's
// onMetaData tag). It reads numbers, booleans, strings, objects, ECMA and
// strict arrays, dates, null and undefined; anything else, a reference, or
// bytes that end too early make the read fail. Nesting is limited, so a
// hostile file cannot exhaust the stack, and so is the number of values one
// reader builds, so that a head of one-byte values (each a whole Amf0Value
// in memory) cannot take a hundred times its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

struct Amf0Value {
  enum class Type { Number, Boolean, String, Object, Null, Undefined, StrictArray, Date };
  Type type = Type::Undefined;
  double number = 0;  // Number, Date (milliseconds)
  bool boolean = false;
  std::string string;
  // Object and ECMA array members; the first of repeated keys wins.
  std::map<std::string, Amf0Value, std::less<>> members;
  std::vector<Amf0Value> elements;  // StrictArray

  // The member `key`, or null.
  const Amf0Value* member(std::string_view key) const;
};

class Amf0Reader {
 public:
  explicit Amf0Reader(std::string_view bytes) : bytes_(bytes) {}

  // At most this many values (members and elements included) are built by
  // one reader; a document with more fails to read.
  static constexpr std::size_t kMaxValues = 1 << 16;

  // The next value; nullopt when the bytes do not hold a whole value.
  std::optional<Amf0Value> readValue();
  // Steps over the next value without building it; false when the bytes do
  // not hold a whole value.
  bool skipValue();
  // The same for a value whose marker readMarker() took already.
  bool skipValueAfterMarker(unsigned char marker) { return skipBody(marker, 0); }
  // For readers that take only what they need: the next value's marker
  // byte, consumed; nullopt at the end.
  std::optional<unsigned char> readMarker();
  // The body of a number (after its marker).
  std::optional<double> readNumberBody() { return readDouble(); }
  // An object's member name (the empty name comes before the end marker).
  std::optional<std::string> readMemberName() { return readString(2); }
  // After the empty member name: true when the object's end marker follows
  // (and consumes it).
  bool readObjectEnd();
  std::optional<std::uint32_t> readCount() { return readU32(); }
  std::size_t position() const { return pos_; }

 private:
  std::optional<Amf0Value> readValue(int depth);
  bool readMembers(Amf0Value& object, int depth);
  bool skipValue(int depth);
  bool skipBody(unsigned char marker, int depth);
  bool skipMembers(int depth);
  std::optional<std::string> readString(std::size_t lengthBytes);
  std::optional<double> readDouble();
  std::optional<std::uint32_t> readU32();
  std::optional<std::uint16_t> readU16();

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t valuesBuilt_ = 0;
};

}  // namespace lumelo
