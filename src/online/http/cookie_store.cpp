/*
 * Keeps cookies in memory, loads them lazily from a Netscape-format file on first use, and
 * rewrites the whole file when a change touches a persistent cookie. setCookies() parses
 * Set-Cookie data against its request URL outside the lock, then merges each cookie under the
 * mutex through applyLocked(), which also trims the list to the per-group and total limits;
 * cookiesFor() builds a Cookie line from the matches. The list stays in creation order, and each
 * cookie carries a rising order number that a replacement inherits; that order decides both which
 * cookies are evicted first and their order on the Cookie line.
 */
#include "cookie_store.h"

#include "public_suffix.h"
#include "text/text_search.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#include <unordered_map>

namespace lumelo {
namespace {

struct UrlParts {
  bool https = false;
  std::string host;  // lower-case
  std::string path;  // without the query; "/" when none
};

struct CurlUrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::string urlPart(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string out(text);
  curl_free(text);
  return out;
}

// Accepts only http and https URLs with a non-empty host; the host is lower-cased so that later
// comparisons can be exact, and an empty or relative path becomes "/".
bool splitUrl(std::string_view url, UrlParts& parts) {
  std::unique_ptr<CURLU, CurlUrlFree> u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return false;
  std::string scheme = AsciiLower(urlPart(u.get(), CURLUPART_SCHEME));
  if (scheme != "http" && scheme != "https") return false;
  parts.https = scheme == "https";
  parts.host = AsciiLower(urlPart(u.get(), CURLUPART_HOST));
  parts.path = urlPart(u.get(), CURLUPART_PATH);
  if (parts.path.empty() || parts.path[0] != '/') parts.path = "/";
  return !parts.host.empty();
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool hasControlBytes(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7f;
  });
}

// A pair that can go out on a Cookie line as it is.
bool sendable(std::string_view name, std::string_view value) {
  // Refuses an empty name, a name and value longer than kMaxCookieBytes together, control bytes, a
  // name holding ';' or '=', and a value holding ';', since any of these would break the Cookie
  // line.
  return !name.empty() && name.size() + value.size() <= kMaxCookieBytes && !hasControlBytes(name) &&
         !hasControlBytes(value) && name.find_first_of(";=") == std::string_view::npos &&
         value.find(';') == std::string_view::npos;
}

bool domainMatches(std::string_view host, std::string_view domain) {
  // A suffix match needs a dot before it: "a.example.com" matches "example.com", "badexample.com"
  // does not, and an IP address matches only itself.
  if (host == domain) return true;
  return !IsIpAddress(host) && host.size() > domain.size() && host.ends_with(domain) &&
         host[host.size() - domain.size() - 1] == '.';
}

bool pathMatches(std::string_view requestPath, std::string_view cookiePath) {
  if (!requestPath.starts_with(cookiePath)) return false;
  // Cookie path "/a" matches "/a" and "/a/b" but not "/ab"; cookie path "/a/" matches "/a/b"
  // through its trailing slash.
  return requestPath.size() == cookiePath.size() || cookiePath.back() == '/' || requestPath[cookiePath.size()] == '/';
}

// The directory of the request path: "/a/b" gives "/a", "/a" and "/" give "/".
std::string defaultPath(std::string_view requestPath) {
  std::size_t slash = requestPath.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return "/";
  return std::string(requestPath.substr(0, slash));
}

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

bool parseInt(std::string_view s, std::int64_t& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Max-Age: digits, perhaps after a "-". A number past what 64 bits hold is
// taken as the largest (or smallest) that they do.
bool parseMaxAge(std::string_view s, std::int64_t& out) {
  std::string_view digits = s.starts_with('-') ? s.substr(1) : s;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // The digit check above leaves overflow as the only possible error here; for example
  // "99999999999999999999" becomes the int64 maximum.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec == std::errc::result_out_of_range)
    out = s.starts_with('-') ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  return true;
}

std::int64_t expiryAfter(std::int64_t seconds) {
  const std::int64_t t = now();
  // Clamps instead of overflowing, so a Max-Age near the int64 maximum gives the largest expiry
  // rather than wrapping round to a past time.
  return seconds > std::numeric_limits<std::int64_t>::max() - t ? std::numeric_limits<std::int64_t>::max() : t + seconds;
}

// How often a long batch looks at the clock.
constexpr std::size_t kDeadlineStride = 128;

}  // namespace

CookieStore::CookieStore(std::filesystem::path file) : file_(std::move(file)) {}

void CookieStore::setFile(std::filesystem::path file) {
  std::lock_guard lock(mutex_);
  file_ = std::move(file);
  // Dropping the cookies and clearing loaded_ makes the next use read the new file instead of
  // mixing in the old file's cookies.
  cookies_.clear();
  loaded_ = false;
}

std::filesystem::path CookieStore::file() const {
  std::lock_guard lock(mutex_);
  return file_;
}

bool CookieStore::parse(std::string_view url, std::string_view name, std::string_view data, Cookie& c, bool& expired) {
  UrlParts target;
  if (!splitUrl(url, target)) return false;
  name = trim(name);
  // Control bytes anywhere in the data, attributes included, refuse the whole line.
  if (hasControlBytes(data)) return false;

  std::size_t semi = data.find(';');
  c.name = std::string(name);
  // The value runs to the first ';' and everything after it is attributes; with no attributes the
  // cookie keeps the request host as host-only and the request path's directory as its path.
  c.value = std::string(trim(data.substr(0, semi)));
  if (!sendable(c.name, c.value)) return false;
  c.domain = target.host;
  c.hostOnly = true;
  c.path = defaultPath(target.path);
  expired = false;
  bool haveMaxAge = false;
  while (semi != std::string_view::npos) {
    std::size_t next = data.find(';', semi + 1);
    std::string_view attr = data.substr(semi + 1, next == std::string_view::npos ? std::string_view::npos : next - semi - 1);
    semi = next;
    std::size_t eq = attr.find('=');
    std::string key = AsciiLower(trim(attr.substr(0, eq)));
    std::string_view val = eq == std::string_view::npos ? std::string_view() : trim(attr.substr(eq + 1));
    // An oversized attribute value is ignored as if the attribute were absent; it does not refuse
    // the cookie.
    if (val.size() > kMaxCookieAttributeBytes) continue;
    if (key == "max-age") {
      std::int64_t seconds = 0;
      if (!parseMaxAge(val, seconds)) continue;
      haveMaxAge = true;
      // Max-Age wins over Expires in either order: it overwrites an earlier Expires, and a later
      // Expires is skipped once haveMaxAge is set. Zero or a negative number means delete.
      expired = seconds <= 0;
      c.expires = expired ? 0 : expiryAfter(seconds);
    } else if (key == "expires" && !haveMaxAge) {
      time_t when = curl_getdate(std::string(val).c_str(), nullptr);
      if (when == -1) continue;
      expired = when <= now();
      c.expires = expired ? 0 : static_cast<std::int64_t>(when);
    } else if (key == "domain") {
      std::string_view d = val;
      if (!d.empty() && d.front() == '.') d.remove_prefix(1);
      if (d.empty()) continue;
      std::string domain = AsciiLower(d);
      // A Domain that the request host does not fall under refuses the cookie, so "a.example.com"
      // may set "example.com" but not "other.com".
      if (!domainMatches(target.host, domain)) return false;
      if (IsPublicSuffix(domain)) {
        // Every site under a suffix would get it; only the suffix's own host may keep it.
        if (domain != target.host) return false;
        c.hostOnly = true;
      } else {
        c.hostOnly = IsIpAddress(domain);  // an address covers only itself
      }
      c.domain = std::move(domain);
    } else if (key == "path") {
      if (!val.empty() && val.front() == '/') c.path = std::string(val);
    } else if (key == "secure") {
      c.secure = true;
    } else if (key == "httponly") {
      c.httpOnly = true;
    }
  }
  // The group, the registrable domain, is what the per-domain limit counts by.
  c.group = RegistrableDomain(c.domain);
  return true;
}

bool CookieStore::applyLocked(std::vector<Cookie>& cookies, Cookie c, bool expired) {
  auto same = [&](const Cookie& o) { return o.name == c.name && o.domain == c.domain && o.path == c.path; };
  auto old = std::find_if(cookies.begin(), cookies.end(), same);
  if (old != cookies.end()) {
    // Only cookies with an expiry are saved, so the file needs rewriting only when the old cookie
    // or the new one is persistent; replacing one session cookie with another returns false.
    const bool changed = old->expires != 0 || c.expires != 0;
    if (expired) {
      cookies.erase(old);
    } else {
      c.order = old->order;  // a replacement keeps its place
      *old = std::move(c);
    }
    return changed;
  }
  // Deleting a cookie that is not stored changes nothing.
  if (expired) return false;

  bool changed = c.expires != 0;
  c.order = nextOrder_++;
  const std::string group = c.group;
  cookies.push_back(std::move(c));
  auto inGroup = [&] {
    return static_cast<std::size_t>(std::count_if(cookies.begin(), cookies.end(), [&](const Cookie& k) { return k.group == group; }));
  };
  std::size_t count = inGroup();
  if (count <= kMaxCookiesPerDomain && cookies.size() <= kMaxCookies) return changed;

  // Over a limit: what has lapsed goes first, then the oldest. The list is
  // in creation order, so the oldest come first.
  const std::int64_t t = now();
  const std::size_t before = cookies.size();
  std::erase_if(cookies, [t](const Cookie& k) { return k.expires != 0 && k.expires <= t; });
  changed = changed || cookies.size() != before;
  count = inGroup();
  // Walks from the front, oldest first, and removes only this group's cookies until the group is
  // back at its limit.
  for (auto it = cookies.begin(); count > kMaxCookiesPerDomain && it != cookies.end();) {
    if (it->group != group) {
      ++it;
      continue;
    }
    changed = changed || it->expires != 0;
    it = cookies.erase(it);
    --count;
  }
  // Then the total limit: the oldest surplus cookies, from any group, are removed from the front.
  if (cookies.size() > kMaxCookies) {
    const auto extra = static_cast<std::ptrdiff_t>(cookies.size() - kMaxCookies);
    changed = changed || std::any_of(cookies.begin(), cookies.begin() + extra, [](const Cookie& k) { return k.expires != 0; });
    cookies.erase(cookies.begin(), cookies.begin() + extra);
  }
  return changed;
}

bool CookieStore::setCookie(std::string_view url, std::string_view name, std::string_view data) {
  return setCookies({{std::string(url), std::string(name), std::string(data)}}) == 1;
}

std::size_t CookieStore::setCookies(const std::vector<SetCookieLine>& lines, std::chrono::steady_clock::time_point deadline) {
  // time_point::max() means no deadline; only a real deadline costs a copy and clock checks.
  const bool timed = deadline != std::chrono::steady_clock::time_point::max();
  auto late = [&] { return timed && std::chrono::steady_clock::now() >= deadline; };

  std::vector<std::pair<Cookie, bool>> parsed;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The clock is read once every kDeadlineStride lines, at 0, 128, 256 and so on; running late
    // returns 0 and applies nothing.
    if (i % kDeadlineStride == 0 && late()) return 0;
    Cookie c;
    bool expired = false;
    if (parse(lines[i].url, lines[i].name, lines[i].data, c, expired)) parsed.emplace_back(std::move(c), expired);
  }

  std::lock_guard lock(mutex_);
  loadLocked();
  if (late()) return 0;
  // With a deadline the batch goes into a copy, so that one that runs late
  // leaves the store as it was.
  std::vector<Cookie> copy;
  if (timed) copy = cookies_;
  std::vector<Cookie>& target = timed ? copy : cookies_;
  bool changed = false;
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    if (i % kDeadlineStride == 0 && late()) return 0;
    changed = applyLocked(target, std::move(parsed[i].first), parsed[i].second) || changed;
  }
  if (timed) {
    if (late()) return 0;
    cookies_ = std::move(copy);
  }
  if (changed) saveLocked();
  // Counts the lines that parsed, deletions included, not the cookies that changed; setCookie() is
  // true when its one line parsed.
  return parsed.size();
}

std::string CookieStore::cookiesFor(std::string_view url) {
  UrlParts target;
  if (!splitUrl(url, target)) return {};
  std::lock_guard lock(mutex_);
  loadLocked();
  const std::int64_t t = now();
  std::vector<const Cookie*> matches;
  for (const Cookie& c : cookies_) {
    // Lapsed cookies are skipped here but are not removed from the list.
    if (c.expires != 0 && c.expires <= t) continue;
    if (c.secure && !target.https) continue;
    if (c.hostOnly ? target.host != c.domain : !domainMatches(target.host, c.domain)) continue;
    if (!pathMatches(target.path, c.path)) continue;
    matches.push_back(&c);
  }
  // Longer paths come first, then older cookies: with a=1 set on path "/" and then b=2 on "/x", a
  // request for "/x/y" gets "b=2; a=1".
  std::stable_sort(matches.begin(), matches.end(), [](const Cookie* a, const Cookie* b) {
    return a->path.size() != b->path.size() ? a->path.size() > b->path.size() : a->order < b->order;
  });
  std::string out;
  for (const Cookie* c : matches) {
    if (!out.empty()) out += "; ";
    out += c->name + "=" + c->value;
  }
  return out;
}

void CookieStore::loadLocked() {
  if (loaded_) return;
  loaded_ = true;
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  std::string line;
  const std::int64_t t = now();
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool httpOnly = false;
    constexpr std::string_view kHttpOnly = "#HttpOnly_";
    if (line.starts_with(kHttpOnly)) {
      httpOnly = true;
      line.erase(0, kHttpOnly.size());
    } else if (line.empty() || line[0] == '#') {
      continue;
    }
    std::vector<std::string_view> f;
    std::string_view rest = line;
    // Splits at no more than six tabs, so the seventh field, the value, keeps any tabs of its own;
    // a line with fewer than seven fields is skipped.
    for (std::size_t tab; f.size() < 6 && (tab = rest.find('\t')) != std::string_view::npos; rest.remove_prefix(tab + 1))
      f.push_back(rest.substr(0, tab));
    f.push_back(rest);
    std::int64_t expires = 0;
    if (f.size() != 7 || f[0].empty() || f[5].empty() || !parseInt(f[4], expires)) continue;
    if (expires != 0 && expires <= t) continue;
    Cookie c;
    std::string_view domain = f[0];
    // The second field is the include-subdomains flag; anything other than "TRUE" makes the cookie
    // host-only.
    c.hostOnly = f[1] != "TRUE";
    if (domain.front() == '.') domain.remove_prefix(1);
    c.domain = AsciiLower(domain);
    c.path = f[2].empty() ? "/" : std::string(f[2]);
    c.secure = f[3] == "TRUE";
    c.httpOnly = httpOnly;
    c.expires = expires;
    c.name = std::string(f[5]);
    c.value = std::string(f[6]);
    // A file from before the store refused such cookies must not bring them back.
    if (!sendable(c.name, c.value) || (!c.hostOnly && IsPublicSuffix(c.domain))) continue;
    c.group = RegistrableDomain(c.domain);
    c.order = nextOrder_++;
    cookies_.push_back(std::move(c));
  }

  // The newest within the limits stay, as if they had been set one by one.
  std::unordered_map<std::string, std::size_t> perGroup;
  std::vector<bool> keep(cookies_.size());
  std::size_t kept = 0;
  // Counts from the newest backward and keeps each cookie while its group and the total are under
  // their limits; the kept cookies then close up in their original order.
  for (std::size_t i = cookies_.size(); i-- > 0 && kept < kMaxCookies;) {
    if (++perGroup[cookies_[i].group] > kMaxCookiesPerDomain) continue;
    keep[i] = true;
    ++kept;
  }
  std::size_t out = 0;
  for (std::size_t i = 0; i < cookies_.size(); ++i) {
    if (!keep[i]) continue;
    if (out != i) cookies_[out] = std::move(cookies_[i]);
    ++out;
  }
  cookies_.resize(out);
}

void CookieStore::saveLocked() const {
  if (file_.empty()) return;
  std::string text = "# Netscape HTTP Cookie File\n# Lumelo's cookie store: persistent cookies only.\n\n";
  for (const Cookie& c : cookies_) {
    if (c.expires == 0) continue;
    if (c.httpOnly) text += "#HttpOnly_";
    // Host-only cookies are written without a leading dot and with "FALSE", so loadLocked reads
    // the same flag back.
    text += (c.hostOnly ? "" : ".") + c.domain + "\t" + (c.hostOnly ? "FALSE" : "TRUE") + "\t" + c.path + "\t" +
            (c.secure ? "TRUE" : "FALSE") + "\t" + std::to_string(c.expires) + "\t" + c.name + "\t" + c.value + "\n";
  }
  // Written beside the file and renamed over it, so a crash mid-write never
  // leaves half a store; readable by the user only, like any cookie jar.
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::filesystem::path tmp = file_;
  tmp += ".tmp" + std::to_string(::getpid());
  // The process id in the temporary name keeps two processes that share the file from writing the
  // same temporary file.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  bool ok = true;
  // Retries a write interrupted by a signal; a zero-byte write or any other error ends the loop as
  // a failure, and the temporary file is then removed.
  for (std::size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else ok = n < 0 && errno == EINTR;
  }
  ok = ::close(fd) == 0 && ok;
  if (ok) std::filesystem::rename(tmp, file_, ec);
  if (!ok || ec) std::filesystem::remove(tmp, ec);
}

std::filesystem::path DefaultCookieFile() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // XDG_DATA_HOME counts only when it is absolute; otherwise HOME, then the password database,
  // give "~/.local/share/lumelo/cookies.txt". With no home at all the path is empty, and the store
  // keeps cookies in memory only, since loadLocked and saveLocked skip an empty file.
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "lumelo" / "cookies.txt";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || !home[0]) return {};
  return std::filesystem::path(home) / ".local" / "share" / "lumelo" / "cookies.txt";
}

CookieStore& SystemCookieStore() {
  // Never destroyed: a GuardedRequest worker may still store cookies while
  // static objects are torn down at exit.
  static CookieStore* store = new CookieStore(DefaultCookieFile());
  return *store;
}

}  // namespace lumelo
