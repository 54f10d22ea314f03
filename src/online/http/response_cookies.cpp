#include "response_cookies.h"

#include "cookie_store.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

#include <algorithm>
#include <vector>

namespace lumelo {
namespace {

std::vector<std::string_view> setCookieLines(std::string_view raw) {
  std::vector<std::string_view> lines;
  if (!ContainsText(raw, "Set-Cookie:")) return lines;
  std::size_t pos = 0;
  while (pos < raw.size()) {
    // The block's lines end with CR LF, which are never the second byte of
    // a GBK character: a line that ends in half a character must not run
    // on into the next one.
    std::size_t end = raw.find("\r\n", pos);
    std::string_view line = raw.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (ContainsText(line, "Set-Cookie")) lines.push_back(line);
    if (end == std::string_view::npos) break;
    pos = end + 2;
  }
  return lines;
}

bool hasControlBytes(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7f;
  });
}

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The text up to its first ";", or all of it.
std::string untilSemicolon(std::string text) {
  std::size_t semi = FindText(text, ";");
  if (semi != std::string::npos) text.resize(semi);
  return text;
}

}  // namespace

std::string ReturnedCookies(std::string_view rawHeaders) {
  std::string cookies;
  for (std::string_view line : setCookieLines(rawHeaders)) {
    // The end of the line closes the value as a ";" would; without it a
    // cookie with no attributes ("Set-Cookie: a=1") would be lost.
    if (untilSemicolon(CutBetween(line, "=", "")).empty()) continue;
    const std::string cut = untilSemicolon(CutBetween(line, "Set-Cookie:", ""));
    std::string_view pair = trimSpaces(cut);
    if (pair.empty() || hasControlBytes(pair)) continue;  // it could never go out on a Cookie line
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
