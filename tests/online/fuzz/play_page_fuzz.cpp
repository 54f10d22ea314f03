// libFuzzer target: a play page's media address and title. Whatever the
// page, the address is empty or starts with a network scheme, and neither
// text holds a zero byte.
#include "online/play_page.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/text_search.h"

namespace {

bool networkAddress(std::string_view address) {
  for (std::string_view scheme : {"http://", "https://", "mms://", "mmsh://", "rtsp://", "rtmp://", "rtmpe://",
                                  "rtmps://", "rtmpt://", "mp3://"})
    if (lumelo::StartsWithNoCase(address, scheme)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const std::string address = lumelo::PlayPageMediaAddress(page);
  if (!address.empty() && !networkAddress(address)) std::abort();
  if (address.find('\0') != std::string::npos) std::abort();
  if (lumelo::PlayPageTitle(page).find('\0') != std::string::npos) std::abort();
  return 0;
}
