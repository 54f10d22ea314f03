// The hex form of TV descriptors that the live TV service reads.
#pragma once

#include <string>
#include <string_view>

#include "text/deployment.h"

namespace lumelo {

// For every character of the text, the low byte of its Unicode code as two
// upper-case hex digits, then the deployment's hex tag. "[chn]" gives
// "5B63686E5D" + tag. Descriptors are ASCII, so nothing is lost for them.
std::string HexTag(std::string_view text, const Deployment& deployment);

// The inverse: drops the hex tag when the text ends with it (compared without
// regard to case) and turns each pair of hex digits back into the character
// with that code. A text whose rest is not whole pairs of hex digits gives
// the empty text.
std::string HexUntag(std::string_view text, const Deployment& deployment);

}  // namespace lumelo
