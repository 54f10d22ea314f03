#include "url_split.h"

#include "text/text_search.h"

namespace lumelo {
namespace {

constexpr std::string_view kScheme = "http://";

// The host with its port and where it starts in the address. "/" and ":" are
// below 0x40, so they never occur as the second byte of a GBK character and
// a plain byte search is safe.
struct HostSpan {
  std::size_t start = 0;
  std::string_view withPort;
};

HostSpan guardedHost(std::string_view address) {
  std::size_t scheme = FindText(address, kScheme);
  std::size_t start = scheme == std::string_view::npos ? 0 : scheme + kScheme.size();
  std::size_t end = address.find('/', start);
  return {start, address.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)};
}

HostSpan directHost(std::string_view address) {
  std::size_t start = StartsWithNoCase(address, kScheme) ? kScheme.size() : 0;
  std::size_t end = address.find('/', start);
  return {start, address.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)};
}

std::string withoutPort(std::string_view hostWithPort) {
  return AsciiLower(hostWithPort.substr(0, hostWithPort.find(':')));
}

int portOf(std::string_view hostWithPort) {
  std::size_t colon = hostWithPort.find(':');
  if (colon == std::string_view::npos) return 80;
  // Leading digits only, as a number read from text; capped so that a long
  // run of digits cannot overflow (any value above 65535 fails to connect).
  int port = 0;
  for (std::size_t i = colon + 1; i < hostWithPort.size(); ++i) {
    char c = hostWithPort[i];
    if (c < '0' || c > '9') break;
    if (port < 1000000) port = port * 10 + (c - '0');
  }
  return port;
}

std::string pathAfter(std::string_view address, const HostSpan& span) {
  // The host is searched from where it starts, never from the start of the
  // address: "t" would otherwise be found inside "http".
  std::string host = withoutPort(span.withPort);
  std::size_t at = FindTextNoCase(address, host, span.start);
  if (at == std::string_view::npos) at = span.start;
  std::size_t slash = address.find('/', at);
  if (slash == std::string_view::npos) return "/";
  return std::string(address.substr(slash));
}

}  // namespace

std::string UrlHost(std::string_view address, bool keepPort) {
  std::string_view host = guardedHost(address).withPort;
  return keepPort ? AsciiLower(host) : withoutPort(host);
}

int UrlPort(std::string_view address) { return portOf(guardedHost(address).withPort); }

std::string UrlPath(std::string_view address) { return pathAfter(address, guardedHost(address)); }

std::string DirectUrlHost(std::string_view address) { return withoutPort(directHost(address).withPort); }

int DirectUrlPort(std::string_view address) { return portOf(directHost(address).withPort); }

std::string DirectUrlPath(std::string_view address) { return pathAfter(address, directHost(address)); }

}  // namespace lumelo
