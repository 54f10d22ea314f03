// The system cookie store: the cookies that requests read and that
// GuardedRequest stores when asked to. Persistent cookies live in a cookie
// file (the Netscape cookie-file format, one cookie a line); session cookies
// live in memory until the process ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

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
  // deletes the stored one. Returns false when the cookie is refused: an
  // empty or malformed name, control characters, or a domain attribute that
  // does not cover the url's host. The file is rewritten when a persistent
  // cookie changes; a file that cannot be written is left as it was.
  bool setCookie(std::string_view url, std::string_view name, std::string_view data);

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
    std::uint64_t order = 0;   // creation order, for ties between equal paths
  };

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
