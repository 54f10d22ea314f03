// The skin the program carries, "蓝色金属": written to lumelo.skn in the
// per-user data folder at start-up when that file is missing.
#pragma once

#include <string_view>

namespace lumelo {

// The whole skin file: a header and 17 elements, ending with a separator.
// The bytes live as long as the program.
std::string_view BuiltInSkin();

}  // namespace lumelo
