#include "cookie_store.h"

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
#include <memory>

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

bool isIpAddress(std::string_view host) {
  return host.find(':') != std::string_view::npos ||
         std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

bool domainMatches(std::string_view host, std::string_view domain) {
  if (host == domain) return true;
  return !isIpAddress(host) && host.size() > domain.size() && host.ends_with(domain) &&
         host[host.size() - domain.size() - 1] == '.';
}

bool pathMatches(std::string_view requestPath, std::string_view cookiePath) {
  if (!requestPath.starts_with(cookiePath)) return false;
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

}  // namespace

CookieStore::CookieStore(std::filesystem::path file) : file_(std::move(file)) {}

void CookieStore::setFile(std::filesystem::path file) {
  std::lock_guard lock(mutex_);
  file_ = std::move(file);
  cookies_.clear();
  loaded_ = false;
}

std::filesystem::path CookieStore::file() const {
  std::lock_guard lock(mutex_);
  return file_;
}

bool CookieStore::setCookie(std::string_view url, std::string_view name, std::string_view data) {
  UrlParts target;
  if (!splitUrl(url, target)) return false;
  name = trim(name);
  if (name.empty() || hasControlBytes(name) || hasControlBytes(data) || name.find_first_of(";=") != std::string_view::npos)
    return false;

  Cookie c;
  c.name = std::string(name);
  std::size_t semi = data.find(';');
  c.value = std::string(trim(data.substr(0, semi)));
  c.domain = target.host;
  c.path = defaultPath(target.path);
  bool expired = false;
  bool haveMaxAge = false;
  while (semi != std::string_view::npos) {
    std::size_t next = data.find(';', semi + 1);
    std::string_view attr = data.substr(semi + 1, next == std::string_view::npos ? std::string_view::npos : next - semi - 1);
    semi = next;
    std::size_t eq = attr.find('=');
    std::string key = AsciiLower(trim(attr.substr(0, eq)));
    std::string_view val = eq == std::string_view::npos ? std::string_view() : trim(attr.substr(eq + 1));
    if (key == "max-age") {
      std::int64_t seconds = 0;
      if (!parseInt(val, seconds)) continue;
      haveMaxAge = true;
      expired = seconds <= 0;
      c.expires = expired ? 0 : now() + seconds;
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
      if (!domainMatches(target.host, domain)) return false;
      c.domain = domain;
      c.hostOnly = isIpAddress(domain);  // an address covers only itself
    } else if (key == "path") {
      if (!val.empty() && val.front() == '/') c.path = std::string(val);
    } else if (key == "secure") {
      c.secure = true;
    } else if (key == "httponly") {
      c.httpOnly = true;
    }
  }

  std::lock_guard lock(mutex_);
  loadLocked();
  bool persistentChange = c.expires != 0;
  auto same = [&](const Cookie& o) { return o.name == c.name && o.domain == c.domain && o.path == c.path; };
  auto old = std::find_if(cookies_.begin(), cookies_.end(), same);
  if (old != cookies_.end()) {
    persistentChange = persistentChange || old->expires != 0;
    c.order = old->order;
    cookies_.erase(old);
  } else {
    c.order = nextOrder_++;
  }
  if (!expired) cookies_.push_back(std::move(c));
  if (persistentChange) saveLocked();
  return true;
}

std::string CookieStore::cookiesFor(std::string_view url) {
  UrlParts target;
  if (!splitUrl(url, target)) return {};
  std::lock_guard lock(mutex_);
  loadLocked();
  const std::int64_t t = now();
  std::vector<const Cookie*> matches;
  for (const Cookie& c : cookies_) {
    if (c.expires != 0 && c.expires <= t) continue;
    if (c.secure && !target.https) continue;
    if (c.hostOnly ? target.host != c.domain : !domainMatches(target.host, c.domain)) continue;
    if (!pathMatches(target.path, c.path)) continue;
    matches.push_back(&c);
  }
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
    for (std::size_t tab; f.size() < 6 && (tab = rest.find('\t')) != std::string_view::npos; rest.remove_prefix(tab + 1))
      f.push_back(rest.substr(0, tab));
    f.push_back(rest);
    std::int64_t expires = 0;
    if (f.size() != 7 || f[0].empty() || f[5].empty() || !parseInt(f[4], expires)) continue;
    if (expires != 0 && expires <= t) continue;
    Cookie c;
    std::string_view domain = f[0];
    c.hostOnly = f[1] != "TRUE";
    if (domain.front() == '.') domain.remove_prefix(1);
    c.domain = AsciiLower(domain);
    c.path = f[2].empty() ? "/" : std::string(f[2]);
    c.secure = f[3] == "TRUE";
    c.httpOnly = httpOnly;
    c.expires = expires;
    c.name = std::string(f[5]);
    c.value = std::string(f[6]);
    c.order = nextOrder_++;
    cookies_.push_back(std::move(c));
  }
}

void CookieStore::saveLocked() const {
  if (file_.empty()) return;
  std::string text = "# Netscape HTTP Cookie File\n# Lumelo's cookie store: persistent cookies only.\n\n";
  for (const Cookie& c : cookies_) {
    if (c.expires == 0) continue;
    if (c.httpOnly) text += "#HttpOnly_";
    text += (c.hostOnly ? "" : ".") + c.domain + "\t" + (c.hostOnly ? "FALSE" : "TRUE") + "\t" + c.path + "\t" +
            (c.secure ? "TRUE" : "FALSE") + "\t" + std::to_string(c.expires) + "\t" + c.name + "\t" + c.value + "\n";
  }
  // Written beside the file and renamed over it, so a crash mid-write never
  // leaves half a store; readable by the user only, like any cookie jar.
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::filesystem::path tmp = file_;
  tmp += ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  bool ok = true;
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
