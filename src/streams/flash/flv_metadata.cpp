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

std::vector<double> numbers(const Amf0Value* array) {
  std::vector<double> out;
  if (!array || array->type != Amf0Value::Type::StrictArray) return out;
  for (const Amf0Value& v : array->elements)
    if (v.type == Amf0Value::Type::Number) out.push_back(v.number);
  return out;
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
    const auto name = reader.readValue();
    if (!name || name->type != Amf0Value::Type::String || name->string != "onMetaData") {
      pos = body + size + 4;
      continue;
    }
    const auto data = reader.readValue();
    if (!data || data->type != Amf0Value::Type::Object) return std::nullopt;
    FlvMetadata meta;
    const Amf0Value* duration = data->member("duration");
    meta.duration = duration && duration->type == Amf0Value::Type::Number && std::isfinite(duration->number) &&
                            duration->number >= 0
                        ? duration->number
                        : std::numeric_limits<double>::quiet_NaN();
    if (const Amf0Value* keyframes = data->member("keyframes"); keyframes && keyframes->type == Amf0Value::Type::Object) {
      meta.keyframePositions = numbers(keyframes->member("filepositions"));
      meta.keyframeTimes = numbers(keyframes->member("times"));
    }
    return meta;
  }
  return std::nullopt;
}

}  // namespace lumelo
