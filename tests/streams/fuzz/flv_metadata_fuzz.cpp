// libFuzzer target: the head of an FLV file, and AMF0 script data on its own.
// The first byte chooses: the bytes as a whole file head, or as the body of
// an onMetaData tag behind a valid header (so the AMF0 reading is reached
// at once), or as bare AMF0 for the generic reader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "streams/flash/amf0_reader.h"
#include "streams/flash/flv_metadata.h"

namespace {

void check(const std::optional<lumelo::FlvMetadata>& meta) {
  if (!meta) return;
  // Every number kept must be usable as a time or a byte position.
  const auto usable = [](double v) { return std::isfinite(v) && v >= 0 && v <= 9007199254740992.0; };
  if (!std::isnan(meta->duration) && !usable(meta->duration)) __builtin_trap();
  for (double v : meta->keyframePositions)
    if (!usable(v)) __builtin_trap();
  for (double v : meta->keyframeTimes)
    if (!usable(v)) __builtin_trap();
}

std::string scriptTag(std::string_view amf) {
  std::string out("FLV\x01\x05\x00\x00\x00\x09\x00\x00\x00\x00", 13);
  const std::size_t n = amf.size() > 0xFFFFFF ? 0xFFFFFF : amf.size();
  out += '\x12';
  out += {static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 8 & 0xFF), static_cast<char>(n & 0xFF)};
  out += std::string(7, '\0');
  out += std::string("\x02\x00\x0AonMetaData", 13);
  out.append(amf.substr(0, n));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      check(lumelo::ReadFlvMetadata(bytes));
      break;
    case 1:
      check(lumelo::ReadFlvMetadata(scriptTag(bytes)));
      break;
    default: {
      lumelo::Amf0Reader reader(bytes);
      const auto value = reader.readValue();
      lumelo::Amf0Reader skipper(bytes);
      const bool skipped = skipper.skipValue();
      // Stepping over a value reads exactly what building it reads.
      if (value && (!skipped || skipper.position() != reader.position())) __builtin_trap();
      break;
    }
  }
  return 0;
}
