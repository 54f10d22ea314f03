/*
 * Chooses between the Flash and media-control players from an address's lower-cased scheme and
 * extension, and for Flash rewrites the address into a connection pair. ClassifyAddress works out
 * both parts and asks takesFlash before it touches the address, so a media-control address leaves
 * unchanged.
 */
#include "address_classifier.h"

#include <algorithm>
#include <string_view>

#include "text/text_search.h"

namespace lumelo {
namespace {

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string schemeOf(std::string_view address) {
  std::size_t colon = address.find(':');
  return colon == std::string_view::npos ? std::string() : AsciiLower(address.substr(0, colon + 1));
}

std::string extensionOf(std::string_view address) {
  std::size_t dot = address.rfind('.');
  std::string_view tail = dot == std::string_view::npos ? address : address.substr(dot + 1);
  tail = tail.substr(0, tail.find('?'));
  return AsciiLower(tail);
}

bool takesFlash(std::string_view scheme, std::string_view ext, bool flashByDefault) {
  if (!flashByDefault) return scheme == "rtmp:" || isOneOf(ext, {"mp4", "flv", "flvx", "f4v", "hlv"});
  const bool mediaControl =
      scheme == "mms:" || scheme == "rtsp:" ||
      isOneOf(ext, {"mp3", "wmv", "wma", "asx", "asf", "avi", "mpg", "wav", "mpeg", "jpeg", "jpg", "mp2",
                    "vcd", "dat", "dvd", "vob", "asp", "php", "aspx", "shtml", "rm", "rmvb", "mkv"});
  return !mediaControl;
}

// Splits the name after the last "/" or backslash off with a bar. The
// backslash is searched on character boundaries: it is also a GBK trail byte.
std::string toConnectionPair(const std::string& address) {
  std::size_t slash = FindLastText(address, "/");
  std::size_t backslash = FindLastText(address, "\\");
  std::size_t cut = 0;
  if (slash != std::string::npos) cut = slash + 1;
  if (backslash != std::string::npos) cut = std::max(cut, backslash + 1);
  return address.substr(0, cut) + "|" + address.substr(cut);
}

}  // namespace

PlayerKind ClassifyAddress(std::string& address, bool flashByDefault) {
  const std::string scheme = schemeOf(address);
  if (!takesFlash(scheme, extensionOf(address), flashByDefault)) return PlayerKind::kWmp;
  // An "rtmp:" address is played as given. An address already holding a bar counts as a pair, so
  // the rewrite happens at most once.
  if (scheme != "rtmp:" && !ContainsText(address, "|")) address = toConnectionPair(address);
  return PlayerKind::kFlash;
}

}  // namespace lumelo
