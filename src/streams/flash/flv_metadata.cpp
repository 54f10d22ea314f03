#include "streams/flash/flv_metadata.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "streams/flash/amf0_reader.h"

namespace lumelo {
namespace {

constexpr unsigned char kScriptTag = 18;
constexpr int kTagsToLookAt = 8;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int i = 0; i < length; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

constexpr unsigned char kNumberMarker = 0;
constexpr unsigned char kStringMarker = 2;
constexpr unsigned char kObjectMarker = 3;
constexpr unsigned char kEcmaArrayMarker = 8;
constexpr unsigned char kStrictArrayMarker = 10;

// A time or a byte position the player can use: finite, not negative, and
// small enough to be a whole number exactly (2^53).
bool usable(double value) { return std::isfinite(value) && value >= 0 && value <= 9007199254740992.0; }

// Reads a strict array's usable numbers, stepping over anything else; the
// array's marker is read already. Only the numbers are kept, eight bytes
// each, whatever the array holds.
bool readNumbers(Amf0Reader& reader, std::vector<double>& out) {
  const auto count = reader.readCount();
  if (!count) return false;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto marker = reader.readMarker();
    if (!marker) return false;
    if (*marker != kNumberMarker) {
      if (!reader.skipValueAfterMarker(*marker)) return false;
      continue;
    }
    const auto value = reader.readNumberBody();
    if (!value) return false;
    if (usable(*value)) out.push_back(*value);
  }
  return true;
}

// Calls `member(name)` for each member of an object or ECMA array whose
// marker is read already; `member` reads or skips the member's value and
// says whether that worked.
template <typename Member>
bool readMembers(Amf0Reader& reader, unsigned char marker, Member member) {
  if (marker == kEcmaArrayMarker && !reader.readCount()) return false;  // a hint only
  for (;;) {
    const auto name = reader.readMemberName();
    if (!name) return false;
    if (name->empty() && reader.readObjectEnd()) return true;
    if (!member(*name)) return false;
  }
}

bool isObjectMarker(unsigned char marker) { return marker == kObjectMarker || marker == kEcmaArrayMarker; }

// The keyframes object: its "filepositions" and "times" arrays.
bool readKeyframes(Amf0Reader& reader, unsigned char marker, FlvMetadata& meta) {
  bool positionsSeen = false, timesSeen = false;
  return readMembers(reader, marker, [&](const std::string& name) {
    bool* seen = name == "filepositions" ? &positionsSeen : name == "times" ? &timesSeen : nullptr;
    if (!seen || *seen) return reader.skipValue();
    *seen = true;  // the first of repeated keys wins
    const auto inner = reader.readMarker();
    if (!inner) return false;
    if (*inner != kStrictArrayMarker) return reader.skipValueAfterMarker(*inner);
    return readNumbers(reader, name == "filepositions" ? meta.keyframePositions : meta.keyframeTimes);
  });
}

}  // namespace

bool IsFlvHeader(std::string_view bytes) { return bytes.size() >= 9 && bytes.substr(0, 3) == "FLV"; }

std::optional<FlvMetadata> ReadFlvMetadata(std::string_view head) {
  if (!IsFlvHeader(head)) return std::nullopt;
  // The header names its own size; a previous-tag-size field follows it.
  std::size_t pos = bigEndian(head, 5, 4) + 4;
  for (int tag = 0; tag < kTagsToLookAt && pos + 11 <= head.size(); ++tag) {
    const auto type = static_cast<unsigned char>(head[pos]) & 0x1F;
    const std::size_t size = bigEndian(head, pos + 1, 3);
    const std::size_t body = pos + 11;
    if (type != kScriptTag) {
      // Metadata comes before the media; after the first media tag there is none.
      if (type == 8 || type == 9) return std::nullopt;
      pos = body + size + 4;
      continue;
    }
    if (body + size > head.size()) return std::nullopt;
    Amf0Reader reader(head.substr(body, size));
    // Only the tag's name and the parts of its data the player uses are
    // read; everything else is stepped over without being built.
    const auto nameMarker = reader.readMarker();
    const auto tagName = nameMarker && *nameMarker == kStringMarker ? reader.readMemberName() : std::nullopt;
    if (!tagName || *tagName != "onMetaData") {
      pos = body + size + 4;
      continue;
    }
    const auto data = reader.readMarker();
    if (!data || !isObjectMarker(*data)) return std::nullopt;
    FlvMetadata meta;
    meta.duration = std::numeric_limits<double>::quiet_NaN();
    bool durationSeen = false, keyframesSeen = false;
    const bool read = readMembers(reader, *data, [&](const std::string& name) {
      if (name == "duration" && !durationSeen) {
        durationSeen = true;
        const auto marker = reader.readMarker();
        if (!marker) return false;
        if (*marker != kNumberMarker) return reader.skipValueAfterMarker(*marker);
        const auto value = reader.readNumberBody();
        if (value && usable(*value)) meta.duration = *value;
        return value.has_value();
      }
      if (name == "keyframes" && !keyframesSeen) {
        keyframesSeen = true;
        const auto marker = reader.readMarker();
        if (!marker) return false;
        if (!isObjectMarker(*marker)) return reader.skipValueAfterMarker(*marker);
        return readKeyframes(reader, *marker, meta);
      }
      return reader.skipValue();
    });
    if (!read) return std::nullopt;
    return meta;
  }
  return std::nullopt;
}

}  // namespace lumelo
