/*
 * Reads a Flash movie address. The part before '?' decides whether it is a movie at all, and the
 * query, split at '&' into key=value fields, supplies the stream. Keys compare lower-cased, the
 * first matching field wins, and its value is percent-decoded before use.
 */
#include "streams/wmp/player_movie_address.h"

#include <optional>

#include "text/text_search.h"

namespace lumelo {
namespace {

// Value of one hex digit of either case; -1 marks a non-digit, so the caller leaves the '%' as
// text.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two characters after '%'. Example: "a%2Fb" gives "a/b", while "%zz" or a trailing "%4"
    // are copied unchanged; '+' is not turned into a space.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hexValue(text[i + 1]);
      const int lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// The first value of `key` in the query, decoded; nullopt when absent.
std::optional<std::string> queryValue(std::string_view query, std::string_view key) {
  std::size_t pos = 0;
  // <= lets a last field after the final '&' be read; an empty query yields one empty field and
  // then ends.
  while (pos <= query.size()) {
    std::size_t end = query.find('&', pos);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view field = query.substr(pos, end - pos);
    const std::size_t eq = field.find('=');
    // A field without '=' never matches, even when it equals the key.
    if (eq != std::string_view::npos && AsciiLower(field.substr(0, eq)) == AsciiLower(key))
      return percentDecoded(field.substr(eq + 1));
    pos = end + 1;
  }
  return std::nullopt;
}

}  // namespace

PlayerMovieAddress ParsePlayerMovieAddress(std::string_view address) {
  PlayerMovieAddress result;
  const std::size_t queryStart = address.find('?');
  const std::string_view path = address.substr(0, queryStart);
  // Only the path's last four characters count, without regard to case: ".SWF" matches,
  // "x.swf.mp4" does not.
  if (path.size() < 4 || AsciiLower(path.substr(path.size() - 4)) != ".swf") return result;
  result.isPlayerMovie = true;
  if (queryStart == std::string_view::npos) return result;
  const std::string_view query = address.substr(queryStart + 1);
  const auto src = queryValue(query, "src");
  const auto rtmp = queryValue(query, "rtmp");
  if (rtmp && !rtmp->empty() && src && !src->empty()) result.stream = *rtmp + "|" + *src;
  else if (src && src->find("://") != std::string::npos) result.stream = *src;
  return result;
}

}  // namespace lumelo
