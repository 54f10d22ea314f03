// libFuzzer target: Set-Cookie lines into a cookie store, then the Cookie
// lines it gives. The input's first line is the answering address, each
// further line a Set-Cookie value ("name=value; attributes").
#include "online/http/cookie_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    out.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return out;
}

// What goes out on a Cookie line must never break the request's head.
void checkCookieLine(const std::string& line) {
  for (char c : line) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7f) std::abort();
  }
  if (!line.empty() && line.find('=') == std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> in = lines(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string url(in[0]);
  std::vector<lumelo::SetCookieLine> batch;
  for (std::size_t i = 1; i < in.size(); ++i) {
    std::size_t eq = in[i].find('=');
    std::string_view name = in[i].substr(0, eq);
    std::string_view rest = eq == std::string_view::npos ? std::string_view() : in[i].substr(eq + 1);
    batch.push_back({url, std::string(name), std::string(rest)});
  }

  lumelo::CookieStore store;
  // Half the lines one by one, the rest as one batch: both paths.
  for (std::size_t i = 0; i < batch.size() / 2; ++i) store.setCookie(batch[i].url, batch[i].name, batch[i].data);
  store.setCookies(std::vector<lumelo::SetCookieLine>(batch.begin() + static_cast<std::ptrdiff_t>(batch.size() / 2), batch.end()));

  checkCookieLine(store.cookiesFor(url));
  checkCookieLine(store.cookiesFor(url + "/sub/path"));
  checkCookieLine(store.cookiesFor("https://www.example.com.cn/"));
  checkCookieLine(store.cookiesFor("http://com.cn/"));
  return 0;
}
