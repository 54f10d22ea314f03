#include "response_cookies.h"

#include "cookie_store.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

#include <vector>

namespace lumelo {
namespace {

std::vector<std::string_view> setCookieLines(std::string_view raw) {
  std::vector<std::string_view> lines;
  if (!ContainsText(raw, "Set-Cookie:")) return lines;
  std::size_t pos = 0;
  while (pos < raw.size()) {
    std::size_t end = FindText(raw, "\r\n", pos);
    std::string_view line = raw.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (ContainsText(line, "Set-Cookie")) lines.push_back(line);
    if (end == std::string_view::npos) break;
    pos = end + 2;
  }
  return lines;
}

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string ReturnedCookies(std::string_view rawHeaders) {
  std::string cookies;
  for (std::string_view line : setCookieLines(rawHeaders)) {
    // The end of the line closes the value as a ";" would; without it a
    // cookie with no attributes ("Set-Cookie: a=1") would be lost.
    std::string closed = std::string(line) + ";";
    if (CutBetween(closed, "=", ";").empty()) continue;
    const std::string cut = CutBetween(closed, "Set-Cookie:", ";");
    std::string_view pair = trimSpaces(cut);
    if (pair.empty()) continue;
    if (!cookies.empty()) cookies += "; ";
    cookies += pair;
  }
  return cookies;
}

void CollectSetCookieLines(std::string_view rawHeaders, std::string_view url, std::vector<SetCookieLine>& lines) {
  for (std::string_view line : setCookieLines(rawHeaders)) {
    std::size_t at = FindText(line, "Set-Cookie:");
    if (at == std::string_view::npos) continue;
    std::string_view cookie = trimSpaces(line.substr(at + 11));
    std::size_t eq = cookie.find('=');
    if (eq == std::string_view::npos) continue;
    lines.push_back({std::string(url), std::string(cookie.substr(0, eq)), std::string(cookie.substr(eq + 1))});
  }
}

void StoreReturnedCookies(std::string_view rawHeaders, std::string_view host, CookieStore& store) {
  std::vector<SetCookieLine> lines;
  CollectSetCookieLines(rawHeaders, "http://" + std::string(host), lines);
  store.setCookies(lines);
}

}  // namespace lumelo
