// The name prefix of a parsing answer: which of its listed parts belong to
// the video asked for. The answer names the video first ("<N>name-part"),
// and parts of other videos do not carry that name.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

// The text between the first "<N>" (any case) and the next "-"; empty when
// either is missing.
std::string NamePrefix(std::string_view answer);

// True when `prefix` occurs in `text` (case-sensitive, GBK-aware). An empty
// prefix occurs in any non-empty text, and in no empty one.
bool CarriesNamePrefix(std::string_view text, std::string_view prefix);

}  // namespace lumelo
