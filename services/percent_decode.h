// Query text as the loopback services read it.
#pragma once

#include <string>
#include <string_view>

namespace lumelo::services {

// "%XX" to its byte; everything else, "+" included, stays.
std::string PercentDecode(std::string_view text);

}  // namespace lumelo::services
