// Splitting item strings at their separators.
//
// Separators are found on character boundaries, so the trail byte of a
// double-byte character is never taken for "|", "@" or a backslash.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumelo {

// The parts between the occurrences of `separator` (non-empty), left to right.
// Empty parts are kept: "a||b" gives "a", "", "b"; a text without the
// separator gives one part, the empty text gives one empty part.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// The two parts of a text that holds `separator` exactly once; nothing when
// the split gives any other number of parts.
std::optional<std::pair<std::string, std::string>> SplitInTwo(std::string_view text, std::string_view separator);

}  // namespace lumelo
