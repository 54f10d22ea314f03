// libFuzzer target: a response head as libcurl hands it over, line by line,
// into the capped sink, then the cookies read from the block that results:
// those returned to the caller and those stored for the answering host.
#include "online/http/cookie_store.h"
#include "online/http/response_cookies.h"
#include "online/http/response_sink.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  lumelo::ResponseSink sink;
  sink.maxHeaderBytes = 4096;  // small, so that the cap trips often
  sink.maxBodyBytes = 256;
  // The first byte says where the head ends and the body begins.
  if (in.empty()) return 0;
  const std::size_t split = static_cast<unsigned char>(in[0]) * (in.size() - 1) / 255;
  const std::string_view head = in.substr(1, split);
  const std::string_view body = in.substr(1 + split);
  for (std::size_t pos = 0; pos < head.size();) {
    std::size_t end = head.find('\n', pos);
    end = end == std::string_view::npos ? head.size() : end + 1;
    if (!lumelo::ResponseSinkHeader(const_cast<char*>(head.data() + pos), 1, end - pos, &sink) && !sink.dropped()) std::abort();
    pos = end;
  }
  for (std::size_t pos = 0; pos < body.size(); pos += 64) {
    const std::size_t n = std::min<std::size_t>(64, body.size() - pos);
    lumelo::ResponseSinkBody(const_cast<char*>(body.data() + pos), 1, n, &sink);
  }
  if (sink.rawHeaders.size() > sink.maxHeaderBytes || sink.body.size() > sink.maxBodyBytes) std::abort();
  if (!sink.rawHeaders.empty() && !sink.rawHeaders.ends_with("\r\n")) std::abort();

  const std::string returned = lumelo::ReturnedCookies(sink.rawHeaders);
  if (hasLineBreak(returned)) std::abort();

  std::vector<lumelo::SetCookieLine> lines;
  lumelo::CollectSetCookieLines(sink.rawHeaders, "http://www.example.com.cn/", lines);
  lumelo::CookieStore store;
  store.setCookies(lines);
  if (hasLineBreak(store.cookiesFor("http://www.example.com.cn/a"))) std::abort();
  return 0;
}
