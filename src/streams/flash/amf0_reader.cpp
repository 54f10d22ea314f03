/*
 * Decodes AMF0 from a borrowed byte view with one read position that every call advances, so calls
 * must follow the encoding's order. readValue builds an Amf0Value tree by dispatching on each
 * marker byte and recursing into objects and arrays one level deeper. skipValue walks the same
 * grammar without building anything. The low-level readers take big-endian integers and doubles
 * and length-prefixed strings, and each refuses to run past the end. On failure the position is
 * left wherever the failure was found, which may be partway into a value.
 */
#include "streams/flash/amf0_reader.h"

#include <cstdint>
#include <cstring>

namespace lumelo {
namespace {

// The deepest nesting accepted: reads and skips fail once depth passes 16, so a top value at depth
// 0 may hold 16 nested levels below it.
constexpr int kMaxDepth = 16;

// The marker bytes handled here; any other marker byte falls to the default branches and fails.
enum Marker : unsigned char {
  kNumber = 0,
  kBoolean = 1,
  kString = 2,
  kObject = 3,
  kNull = 5,
  kUndefined = 6,
  kEcmaArray = 8,
  kObjectEnd = 9,
  kStrictArray = 10,
  kDate = 11,
  kLongString = 12,
};

}  // namespace

// std::less<> on the map lets find take the string_view directly, without building a std::string
// key.
const Amf0Value* Amf0Value::member(std::string_view key) const {
  const auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

std::optional<Amf0Value> Amf0Reader::readValue() { return readValue(0); }

// Big-endian, so bytes 0x01 0x02 give 258. pos_ never passes size(), because every advance is
// checked first, so the subtraction cannot wrap.
std::optional<std::uint16_t> Amf0Reader::readU16() {
  if (bytes_.size() - pos_ < 2) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  pos_ += 2;
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::optional<std::uint32_t> Amf0Reader::readU32() {
  if (bytes_.size() - pos_ < 4) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  pos_ += 4;
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The eight bytes are assembled big-endian into an integer and then copied bit for bit into the
// double, which gives the encoded value where double is IEEE 754 binary64.
std::optional<double> Amf0Reader::readDouble() {
  if (bytes_.size() - pos_ < 8) return std::nullopt;
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | static_cast<unsigned char>(bytes_[pos_ + i]);
  pos_ += 8;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// lengthBytes 2 reads a 16-bit length (short strings, member names); any other value reads a
// 32-bit one. The length is checked against the bytes left before the copy, so a huge declared
// length fails instead of allocating.
std::optional<std::string> Amf0Reader::readString(std::size_t lengthBytes) {
  std::size_t length = 0;
  if (lengthBytes == 2) {
    const auto n = readU16();
    if (!n) return std::nullopt;
    length = *n;
  } else {
    const auto n = readU32();
    if (!n) return std::nullopt;
    length = *n;
  }
  if (bytes_.size() - pos_ < length) return std::nullopt;
  std::string s(bytes_.substr(pos_, length));
  pos_ += length;
  return s;
}

std::optional<unsigned char> Amf0Reader::readMarker() {
  if (pos_ >= bytes_.size()) return std::nullopt;
  return static_cast<unsigned char>(bytes_[pos_++]);
}

// Peeks before consuming: when the next byte is not the end marker, pos_ stays put so the caller
// can read that byte as a value.
bool Amf0Reader::readObjectEnd() {
  if (pos_ >= bytes_.size() || static_cast<unsigned char>(bytes_[pos_]) != kObjectEnd) return false;
  ++pos_;
  return true;
}

// An empty name followed by the end marker closes the object, and an empty name at the very end
// fails. An empty name followed by anything else is kept as a member with the empty key. Members
// sit one level deeper than their object.
bool Amf0Reader::readMembers(Amf0Value& object, int depth) {
  for (;;) {
    const auto key = readString(2);
    if (!key) return false;
    if (key->empty()) {
      if (pos_ >= bytes_.size()) return false;
      if (readObjectEnd()) return true;
    }
    auto value = readValue(depth + 1);
    if (!value) return false;
    object.members.emplace(*key, std::move(*value));
  }
}

// Mirrors readMembers without keeping names or values: each name is stepped over by its 16-bit
// length.
bool Amf0Reader::skipMembers(int depth) {
  for (;;) {
    const auto length = readU16();
    if (!length || bytes_.size() - pos_ < *length) return false;
    pos_ += *length;
    if (*length == 0) {
      if (pos_ >= bytes_.size()) return false;
      if (readObjectEnd()) return true;
    }
    if (!skipValue(depth + 1)) return false;
  }
}

bool Amf0Reader::skipValue() { return skipValue(0); }

bool Amf0Reader::skipValue(int depth) {
  if (depth > kMaxDepth || pos_ >= bytes_.size()) return false;
  return skipBody(static_cast<unsigned char>(bytes_[pos_++]), depth);
}

// The depth is checked here as well because skipValueAfterMarker enters without going through
// skipValue.
bool Amf0Reader::skipBody(unsigned char marker, int depth) {
  if (depth > kMaxDepth) return false;
  const auto skip = [this](std::size_t n) {
    if (bytes_.size() - pos_ < n) return false;
    pos_ += n;
    return true;
  };
  switch (marker) {
    case kNumber:
      return skip(8);
    case kBoolean:
      return skip(1);
    case kString:
    case kLongString: {
      std::size_t length = 0;
      if (marker == kString) {
        const auto n = readU16();
        if (!n) return false;
        length = *n;
      } else {
        const auto n = readU32();
        if (!n) return false;
        length = *n;
      }
      return skip(length);
    }
    case kObject:
      return skipMembers(depth);
    case kEcmaArray:
      // The count is read and ignored; the members run to the end marker, as in an object.
      return readU32() && skipMembers(depth);
    case kStrictArray: {
      const auto count = readU32();
      // Every element needs at least its marker byte, so a count above the bytes left cannot be
      // met and is refused before the loop.
      if (!count || *count > bytes_.size() - pos_) return false;
      for (std::uint32_t i = 0; i < *count; ++i)
        if (!skipValue(depth + 1)) return false;
      return true;
    }
    case kDate:
      // Eight bytes of milliseconds and two of time zone.
      return skip(10);
    case kNull:
    case kUndefined:
      return true;
    default:
      return false;
  }
}

std::optional<Amf0Value> Amf0Reader::readValue(int depth) {
  // valuesBuilt_ counts every value started, failures included, and nothing here resets it, so the
  // limit holds across all calls on one reader.
  if (depth > kMaxDepth || pos_ >= bytes_.size() || valuesBuilt_ >= kMaxValues) return std::nullopt;
  ++valuesBuilt_;
  const auto marker = static_cast<unsigned char>(bytes_[pos_++]);
  Amf0Value v;
  switch (marker) {
    case kNumber: {
      const auto d = readDouble();
      if (!d) return std::nullopt;
      v.type = Amf0Value::Type::Number;
      v.number = *d;
      return v;
    }
    case kBoolean:
      if (pos_ >= bytes_.size()) return std::nullopt;
      v.type = Amf0Value::Type::Boolean;
      // Any nonzero byte reads as true.
      v.boolean = bytes_[pos_++] != 0;
      return v;
    case kString:
    case kLongString: {
      auto s = readString(marker == kString ? 2 : 4);
      if (!s) return std::nullopt;
      v.type = Amf0Value::Type::String;
      v.string = std::move(*s);
      return v;
    }
    case kObject:
      v.type = Amf0Value::Type::Object;
      if (!readMembers(v, depth)) return std::nullopt;
      return v;
    case kEcmaArray:
      // The count is a hint only; the members end with the end marker.
      if (!readU32()) return std::nullopt;
      v.type = Amf0Value::Type::Object;
      if (!readMembers(v, depth)) return std::nullopt;
      return v;
    case kStrictArray: {
      const auto count = readU32();
      // Each element takes at least one byte, so a count larger than the
      // bytes left is refused before anything is reserved.
      if (!count || *count > bytes_.size() - pos_ || *count > kMaxValues - valuesBuilt_) return std::nullopt;
      v.type = Amf0Value::Type::StrictArray;
      v.elements.reserve(*count);
      for (std::uint32_t i = 0; i < *count; ++i) {
        auto element = readValue(depth + 1);
        if (!element) return std::nullopt;
        v.elements.push_back(std::move(*element));
      }
      return v;
    }
    case kDate: {
      const auto d = readDouble();
      // The two time-zone bytes must be present, but they are dropped and only the milliseconds
      // are kept.
      if (!d || !readU16()) return std::nullopt;
      v.type = Amf0Value::Type::Date;
      v.number = *d;
      return v;
    }
    case kNull:
      v.type = Amf0Value::Type::Null;
      return v;
    case kUndefined:
      v.type = Amf0Value::Type::Undefined;
      return v;
    default:
      return std::nullopt;
  }
}

}  // namespace lumelo
