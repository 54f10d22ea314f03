// The system cookie store: the cookies that requests read and that
// GuardedRequest stores when asked to. Persistent cookies live in a cookie
// file (the Netscape cookie-file format, one cookie a line); session cookies
// live in memory until the process ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

// Limits of the store, as browsers have them: a server can neither flood
// the store nor make every later request carry a huge Cookie line.
inline constexpr std::size_t kMaxCookiesPerDomain = 180;  // per registrable domain (or IP address)
inline constexpr std::size_t kMaxCookies = 3000;          // in all
inline constexpr std::size_t kMaxCookieBytes = 4096;      // name and value together
inline constexpr std::size_t kMaxCookieAttributeBytes = 1024;  // a longer attribute value is ignored

// One Set-Cookie line of an answer: the address that answered, the name
// and the rest of the line after the name's "=" (value and attributes).
struct SetCookieLine {
  std::string url;
  std::string name;
  std::string data;
};

// Thread-safe: requests on worker threads read and write the same store.
class CookieStore {
 public:
  // An empty `file` keeps every cookie in memory only.
  explicit CookieStore(std::filesystem::path file = {});
  CookieStore(const CookieStore&) = delete;
  CookieStore& operator=(const CookieStore&) = delete;

  // Forgets every cookie held in memory and uses `file` from now on; the
  // file is read on the next use. Tests point the system store at a
  // temporary folder with it.
  void setFile(std::filesystem::path file);
  std::filesystem::path file() const;

  // Stores the cookie `name` for the host and path of `url` ("http://host"
  // gives the path "/"). `data` is the rest of a Set-Cookie line after the
  // name's "=": the value, then attributes after ";" (expires, max-age,
  // domain, path, secure, httponly). A cookie whose expiry has passed
  // deletes the stored one; a Max-Age too large to count with lasts as long
  // as the store can tell. Returns false when the cookie is refused: an
  // empty or malformed name, control characters, name and value longer
  // than kMaxCookieBytes, or a domain attribute that does not cover the
  // url's host or is a public suffix other than the host itself (such a
  // cookie is kept for that host alone). The file is rewritten when a
  // persistent cookie changes; a file that cannot be written is left as it
  // was.
  //
  // Past kMaxCookiesPerDomain cookies of a registrable domain, or
  // kMaxCookies in all, the oldest go first.
  bool setCookie(std::string_view url, std::string_view name, std::string_view data);

  // Stores the lines in order as setCookie does, with one rewrite of the
  // file for all of them. When `deadline` passes before they are all in,
  // none is stored. Returns how many were not refused (0 past the deadline).
  std::size_t setCookies(const std::vector<SetCookieLine>& lines,
                         std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

  // "name=value" of every cookie that applies to `url`, joined by "; ",
  // longer paths first; empty when there is none. Secure cookies go to https
  // addresses only.
  std::string cookiesFor(std::string_view url);

 private:
  struct Cookie {
    std::string name;
    std::string value;
    std::string domain;  // lower-case, no leading dot
    bool hostOnly = true;
    std::string path;
    bool secure = false;
    bool httpOnly = false;
    std::int64_t expires = 0;  // seconds since the epoch; 0 for a session cookie
    std::uint64_t order = 0;   // creation order, for ties between equal paths and for eviction
    std::string group;         // the registrable domain that the per-domain limit counts in
  };

  static bool parse(std::string_view url, std::string_view name, std::string_view data, Cookie& cookie, bool& expired);
  // Puts the cookie in `cookies` (kept in creation order) and keeps the
  // limits; true when a persistent cookie came, changed or went.
  bool applyLocked(std::vector<Cookie>& cookies, Cookie cookie, bool expired);
  void loadLocked();
  void saveLocked() const;

  mutable std::mutex mutex_;
  std::filesystem::path file_;
  bool loaded_ = false;
  std::vector<Cookie> cookies_;
  std::uint64_t nextOrder_ = 0;
};

// "$XDG_DATA_HOME/lumelo/cookies.txt", or "~/.local/share/lumelo/cookies.txt"
// when XDG_DATA_HOME is not an absolute path; empty when there is no home.
std::filesystem::path DefaultCookieFile();

// The process-wide store, on DefaultCookieFile() until setFile moves it.
// It lives until the process ends.
CookieStore& SystemCookieStore();

}  // namespace lumelo
