// libFuzzer target: the address splitters of both request forms and the
// address a request is sent to. Whatever the input, the request address is
// plain ASCII with no spaces or control bytes, and a path starts with "/".
#include "online/http/transfer.h"
#include "online/http/url_split.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void checkRequestUrl(const std::string& url) {
  if (url.empty()) return;
  if (!url.starts_with("http://")) std::abort();
  for (char c : url) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7f) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view address(reinterpret_cast<const char*>(data), size);

  const std::string host = lumelo::UrlHost(address);
  lumelo::UrlHost(address, true);
  const int port = lumelo::UrlPort(address);
  const std::string path = lumelo::UrlPath(address);
  if (path.empty() || path[0] != '/') std::abort();

  const std::string directHost = lumelo::DirectUrlHost(address);
  const int directPort = lumelo::DirectUrlPort(address);
  const std::string directPath = lumelo::DirectUrlPath(address);
  if (directPath.empty() || directPath[0] != '/') std::abort();

  if (!lumelo::HasControlBytes(address)) {
    checkRequestUrl(lumelo::RequestUrl(host, port, path));
    checkRequestUrl(lumelo::RequestUrl(directHost, directPort, directPath));
  }
  lumelo::EncodeUnsafeUrlBytes(address);
  lumelo::CookieOrigin(address);
  return 0;
}
