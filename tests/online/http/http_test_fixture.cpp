/*
 * Helpers the HTTP tests use to build what they expect on the wire: a percent-encoded query value,
 * a request head in the order the requesters write it, the default header lines, and elapsed
 * seconds.
 */
#include "http_test_fixture.h"

namespace lumelo::test {

std::string QueryValue(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // Taken as unsigned so bytes of 0x80 and up split into two hex digits, e.g. 0xD6 becomes "%D6"
    // and a space "%20".
    auto b = static_cast<unsigned char>(c);
    if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string WireHead(std::string_view requestLine, std::string_view host, const std::vector<std::string>& lines) {
  std::string head = std::string(requestLine) + "\r\nHost: " + std::string(host) + "\r\nUser-Agent: " + std::string(kUserAgent) + "\r\n";
  for (const std::string& line : lines) head += line + "\r\n";
  return head + "\r\n";
}

std::vector<std::string> DefaultLines(std::string_view address) {
  return {"Accept: " + std::string(kDefaultAccept), "Referer: " + std::string(address), "Accept-Language: zh-cn"};
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace lumelo::test
