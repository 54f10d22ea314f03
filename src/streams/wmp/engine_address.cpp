#include "streams/wmp/engine_address.h"

#include "streams/network_address.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {


bool isAsciiAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The scheme the way libmpv finds one: the text before the first "://" when
// it starts with a letter and holds only letters, digits, "+", "-" and ".".
// Anything else is a file path to libmpv.
std::string_view urlScheme(std::string_view url) {
  const std::size_t end = url.find("://");
  if (end == std::string_view::npos || end == 0) return {};
  for (std::size_t i = 0; i < end; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    const bool ok = i == 0 ? isAsciiAlpha(c) : (isAsciiAlpha(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.');
    if (!ok) return {};
  }
  return url.substr(0, end);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path libmpv opens for a "file://" address: the text after the
// scheme, percent-decoded.
std::string fileUrlPath(std::string_view url) {
  const std::string_view rest = url.substr(url.find("://") + 3);
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 && hexValue(rest[i + 2]) >= 0) {
      path.push_back(static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2])));
      i += 2;
    } else {
      path.push_back(rest[i]);
    }
  }
  return path;
}

}  // namespace

bool IsOpenableFrom(std::string_view address, AddressOrigin origin) {
  return origin == AddressOrigin::kLocal || IsNetworkAddress(address);
}

bool IsEngineAddressAllowed(std::string_view utf8Url) {
  if (utf8Url.empty() || utf8Url == "-") return false;
  if (utf8Url.find('\0') != std::string_view::npos) return false;
  if (IsNetworkAddress(utf8Url)) return true;
  std::string path;
  const std::string scheme = AsciiLower(urlScheme(utf8Url));
  if (scheme == "file") path = fileUrlPath(utf8Url);
  else if (scheme.empty()) path = std::string(utf8Url);
  else return false;
  // libmpv plays a folder as a playlist of everything inside it.
  std::error_code ec;
  return !path.empty() && path.find('\0') == std::string::npos &&
         !std::filesystem::is_directory(std::filesystem::path(path), ec);
}

bool IsRtmpFamilyAddress(std::string_view address) {
  const std::string scheme = AsciiLower(urlScheme(address));
  return scheme.rfind("rtmp", 0) == 0;
}

EngineTarget EngineTargetForAddress(std::string_view gbkAddress) {
  return EngineTarget{Utf8FromGbk(gbkAddress), {}, {}};
}

EngineTarget EngineTargetForPair(std::string_view connection, std::string_view stream) {
  if (!IsRtmpFamilyAddress(connection)) return EngineTargetForAddress(std::string(connection) + std::string(stream));
  // rtmp://host[:port]/app[/instance][/]: the application is everything
  // after the host, without the slashes around it.
  const std::string conn = Utf8FromGbk(connection);
  const std::size_t hostStart = conn.find("://") + 3;
  const std::size_t pathStart = conn.find('/', hostStart);
  std::string app = pathStart == std::string::npos ? std::string() : conn.substr(pathStart + 1);
  while (!app.empty() && app.back() == '/') app.pop_back();
  std::string url = conn;
  while (url.size() > hostStart && url.back() == '/') url.pop_back();
  return EngineTarget{url, app, Utf8FromGbk(stream)};
}

}  // namespace lumelo
