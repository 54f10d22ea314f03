/*
 * Accepts only network-stream addresses, by three checks in turn: no control byte anywhere, a
 * known scheme before the first "://", and a non-empty host part.
 */
#include "streams/network_address.h"

#include "text/text_search.h"

namespace lumelo {
namespace {

constexpr std::string_view kSchemes[] = {"http",  "https", "mms",   "mmsh",  "mmst",   "mmsu",  "rtsp",  "rtsps",
                                         "rtmp",  "rtmpe", "rtmps", "rtmpt", "rtmpte", "rtmpts"};

}  // namespace

bool IsNetworkAddress(std::string_view address) {
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above pass, so GBK text in a path is kept, while line breaks and tabs are
    // rejected here.
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  const std::size_t colon = address.find("://");
  if (colon == std::string_view::npos) return false;
  const std::string scheme = AsciiLower(address.substr(0, colon));
  bool known = false;
  for (std::string_view s : kSchemes) known = known || scheme == s;
  if (!known) return false;
  const std::string_view rest = address.substr(colon + 3);
  // A host: something before the path, query or fragment.
  const std::size_t hostEnd = rest.find_first_of("/?#\\");
  return hostEnd != 0 && !rest.empty();
}

}  // namespace lumelo
