// A small reader of AMF0, the value encoding of Flash script data (an FLV's
// onMetaData tag). It reads numbers, booleans, strings, objects, ECMA and
// strict arrays, dates, null and undefined; anything else, a reference, or
// bytes that end too early make the read fail. Nesting is limited, so a
// hostile file cannot exhaust the stack.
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

  // The next value; nullopt when the bytes do not hold a whole value.
  std::optional<Amf0Value> readValue();
  std::size_t position() const { return pos_; }

 private:
  std::optional<Amf0Value> readValue(int depth);
  bool readMembers(Amf0Value& object, int depth);
  std::optional<std::string> readString(std::size_t lengthBytes);
  std::optional<double> readDouble();
  std::optional<std::uint32_t> readU32();
  std::optional<std::uint16_t> readU16();

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace lumelo
