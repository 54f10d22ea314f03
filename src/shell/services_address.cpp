/*
 * Parses a HOST:PORT text into a ServicesAddress and rewrites a Deployment so every listed service
 * host points at it. Parsing splits at the last colon, so a bracketed IPv6 host keeps its inner
 * colons.
 */
#include "shell/services_address.h"

#include <charconv>

namespace lumelo {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

// A bracketed host must be at least 4 characters, which rejects "[]" and "[x]", and may hold only
// hex digits, colons and dots inside the brackets. Any other host may hold only letters, digits,
// '.', '-' and '_', in any order.
bool IsValidHost(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    if (host.size() < 4 || host.back() != ']') return false;
    for (const char c : host.substr(1, host.size() - 2)) {
      const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      if (!hex && c != ':' && c != '.') return false;
    }
    return true;
  }
  for (const char c : host)
    if (!IsNameCharacter(c)) return false;
  return true;
}

}  // namespace

std::optional<ServicesAddress> ParseServicesAddress(std::string_view text) {
  // "[::1]:8080" gives host "[::1]" and port 8080; an unbracketed "::1:80" gives host "::1", which
  // the colons make invalid.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view host = text.substr(0, colon);
  const std::string_view digits = text.substr(colon + 1);
  if (!IsValidHost(host) || digits.empty() || digits.size() > 5) return std::nullopt;
  int port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // from_chars must use every digit, so "80a" and "+80" fail; "0" and "70000" fail the range.
  if (error != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535) return std::nullopt;
  return ServicesAddress{std::string(host), port};
}

Deployment WithServices(const Deployment& deployment, const std::string& host, int port) {
  Deployment d = deployment;
  const std::string hostAndPort = host + ":" + std::to_string(port);
  // The stream servers take the bare host because they add their own ports; only the RTSP port is
  // replaced.
  d.rtspStreamServer = d.rtmpStreamServer = d.mmsStreamServer = host;
  // Template Y's streams come from the services too: port 554 needs root.
  d.rtspStreamPort = port;
  for (std::string* h : {&d.liveAddressHost, &d.liveTvHost, &d.productWebHost, &d.httpStreamServer,
                         &d.musicVideoHost, &d.djSiteHost, &d.musicBoxHost, &d.musicSearchHost, &d.video56InfoHost,
                         &d.qqAddressHost, &d.videoSearchHost, &d.addressParseHost, &d.mainVideoHost,
                         &d.secondVideoHost, &d.thirdVideoHost, &d.addressScriptHost, &d.catalogueHost})
    *h = hostAndPort;
  return d;
}

}  // namespace lumelo
