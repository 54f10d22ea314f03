// The metadata of an FLV file: its onMetaData script tag, read from the
// file's first bytes.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace lumelo {

// Every number kept is usable as a time or a byte position: finite, not
// negative and at most 2^53, so it converts to a whole number exactly.
struct FlvMetadata {
  // Seconds; NaN when the tag has no usable duration.
  double duration = 0;
  // The key frames' byte positions in the file and their times (seconds),
  // from the tag's "keyframes" object; empty when the file has none. An
  // unusable number in either list is left out of it.
  std::vector<double> keyframePositions;
  std::vector<double> keyframeTimes;
};

// True when the bytes start with an FLV header.
bool IsFlvHeader(std::string_view bytes);

// The onMetaData tag among the first tags of an FLV file's head; nullopt
// when the bytes are not FLV, hold no such tag before the first audio or
// video tag, or end inside it. Only the duration and the key-frame lists
// are read, so memory stays near the size of those lists.
std::optional<FlvMetadata> ReadFlvMetadata(std::string_view head);

}  // namespace lumelo
