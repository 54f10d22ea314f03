/*
 * Checks CookieStore: which cookies cookiesFor returns for an address and in what order, what
 * setCookie and setCookies refuse, and how persistent cookies go to a file while session cookies
 * stay in memory. It also checks the limits kept per domain, in total and per cookie, and where
 * the default file lives. Each test builds its own store, either in memory or on a file in a
 * temporary folder. Persistence is tested by opening a second CookieStore on the same file and
 * reading back what the first one saved.
 */
#include "online/http/cookie_store.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lumelo {
namespace {

std::string readFile(const std::filesystem::path& p) {
  // A missing file leaves the stream empty, so the result is an empty string.
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CookieStoreTest, MatchesHostDomainAndPath) {
  CookieStore store;
  // With no Path attribute, the path defaults to the directory of the address, so "/a/b" gives
  // "/a".
  EXPECT_TRUE(store.setCookie("http://www.example.cn/a/b", "host", "1"));  // default path "/a"
  EXPECT_TRUE(store.setCookie("http://www.example.cn/", "dom", "2; Domain=.example.cn; Path=/"));
  EXPECT_TRUE(store.setCookie("http://www.example.cn/", "deep", "3; path=/a/b"));
  EXPECT_TRUE(store.setCookie("http://www.example.cn/", "safe", "4; secure"));

  // Cookies with longer paths come first: deep on /a/b, then host on /a, then dom on /; the secure
  // cookie is left out of a plain http request.
  EXPECT_EQ(store.cookiesFor("http://www.example.cn/a/b/c"), "deep=3; host=1; dom=2");
  // "/ab" does not fall under "/a", because a path match needs a "/" boundary after the prefix.
  EXPECT_EQ(store.cookiesFor("http://www.example.cn/ab"), "dom=2");
  EXPECT_EQ(store.cookiesFor("http://music.example.cn/a"), "dom=2");
  EXPECT_EQ(store.cookiesFor("http://example.cn/"), "dom=2");
  // badexample.cn ends with the same letters as example.cn but is not a subdomain of it, so dom is
  // not sent.
  EXPECT_EQ(store.cookiesFor("http://badexample.cn/"), "");
  EXPECT_EQ(store.cookiesFor("https://www.example.cn/"), "dom=2; safe=4");
}

TEST(CookieStoreTest, ReplacesAndDeletesByNameDomainAndPath) {
  CookieStore store;
  store.setCookie("http://h.cn/", "a", "1");
  store.setCookie("http://h.cn/", "b", "2");
  store.setCookie("http://h.cn/", "a", "9");
  // Replacing a cookie keeps its place, so a stays ahead of b.
  EXPECT_EQ(store.cookiesFor("http://h.cn/"), "a=9; b=2");  // the replacement keeps its place
  // Max-Age=0 and an expiry date in the past both delete the cookie.
  store.setCookie("http://h.cn/", "a", "x; Max-Age=0");
  store.setCookie("http://h.cn/", "b", "x; expires=Thu, 01 Jan 1970 00:00:00 GMT");
  EXPECT_EQ(store.cookiesFor("http://h.cn/"), "");
}

TEST(CookieStoreTest, RefusesWhatCannotBeStoredSafely) {
  CookieStore store;
  // Refused in turn: an empty name, a value with CR LF, a name with a tab, a domain that does not
  // contain the host, and an address that cannot be parsed.
  EXPECT_FALSE(store.setCookie("http://h.cn/", "", "1"));
  EXPECT_FALSE(store.setCookie("http://h.cn/", "a", "1\r\nEvil: 2"));
  EXPECT_FALSE(store.setCookie("http://h.cn/", "a\tb", "1"));
  EXPECT_FALSE(store.setCookie("http://h.cn/", "a", "1; domain=other.cn"));
  EXPECT_FALSE(store.setCookie("not an address", "a", "1"));
  EXPECT_EQ(store.cookiesFor("http://h.cn/"), "");
  EXPECT_EQ(store.cookiesFor("http://other.cn/"), "");
}

TEST(CookieStoreTest, KeepsPersistentCookiesInItsFileAndSessionCookiesInMemory) {
  test::TempDir dir;
  const auto file = dir.path() / "data" / "cookies.txt";
  {
    CookieStore store(file);
    // Max-Age and expires make a cookie persistent; session has neither, so it lives only in
    // memory.
    store.setCookie("http://127.0.0.1/", "kept", "1; Max-Age=3600");
    store.setCookie("http://h.cn/", "kept2", "2; expires=Wed, 01 Jan 2098 00:00:00 GMT; HttpOnly");
    store.setCookie("http://127.0.0.1/", "session", "3");
    EXPECT_EQ(store.cookiesFor("http://127.0.0.1/"), "kept=1; session=3");
  }
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The file is written with owner-only permissions (0600) and never holds the session cookie.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(readFile(file).find("session"), std::string::npos);

  CookieStore again(file);
  EXPECT_EQ(again.cookiesFor("http://127.0.0.1/x"), "kept=1");
  EXPECT_EQ(again.cookiesFor("http://h.cn/"), "kept2=2");
  // Deleting through a store that was opened on the file rewrites the file, so a third store finds
  // nothing.
  again.setCookie("http://127.0.0.1/", "kept", "; Max-Age=0");
  EXPECT_EQ(CookieStore(file).cookiesFor("http://127.0.0.1/"), "");
}

TEST(CookieStoreTest, SkipsDamagedLinesOfItsFile) {
  test::TempDir dir;
  // The file lines are tab-separated: domain, flag, path, secure, expiry in seconds, name, value.
  // The "#" comment, the broken line, the line with a non-numeric expiry and the line that has
  // already expired are all skipped.
  const auto file = dir.write("cookies.txt",
                              "# comment\n"
                              "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tgood\tyes\n"
                              "broken line\n"
                              "127.0.0.1\tFALSE\t/\tFALSE\tsoon\tbad\tno\n"
                              "127.0.0.1\tFALSE\t/\tFALSE\t1\told\tno\n");
  CookieStore store(file);
  EXPECT_EQ(store.cookiesFor("http://127.0.0.1/"), "good=yes");
}

// The number of "name=value" pairs on a Cookie line.
std::size_t pairs(const std::string& line) { return line.empty() ? 0 : std::count(line.begin(), line.end(), ';') + 1; }

TEST(CookieStoreTest, RefusesDomainsThatArePublicSuffixes) {
  CookieStore store;
  struct Case {
    const char* url;
    const char* name;
    const char* data;
    bool stored;
  } cases[] = {
      {"http://www.shop.com.cn/", "a", "1; domain=com.cn", false},
      {"http://www.shop.com.cn/", "b", "1; domain=.cn", false},
      {"http://www.shop.com.cn/", "c", "1; domain=CN", false},
      {"http://pages.github.io/", "d", "1; domain=github.io", false},  // a suffix that a company runs
      {"http://www.shop.com.cn/", "e", "1; domain=shop.com.cn", true},
      // Set by the suffix itself, it is a cookie of that one host.
      {"http://com.cn/", "f", "1; domain=com.cn", true},
  };
  // The store returns true only for cookies it keeps; a domain that is itself a public suffix is
  // refused when it is set from a host beneath it.
  for (const Case& c : cases) EXPECT_EQ(store.setCookie(c.url, c.name, c.data), c.stored) << c.url << " " << c.data;
  EXPECT_EQ(store.cookiesFor("http://other.com.cn/"), "");
  EXPECT_EQ(store.cookiesFor("http://x.github.io/"), "");
  EXPECT_EQ(store.cookiesFor("http://x.shop.com.cn/"), "e=1");
  // Set from com.cn itself, f is kept as a host-only cookie, so it reaches com.cn but not
  // other.com.cn.
  EXPECT_EQ(store.cookiesFor("http://com.cn/"), "f=1");

  // A file written before such cookies were refused does not bring them back.
  test::TempDir dir;
  const auto file = dir.write("cookies.txt",
                              ".com.cn\tTRUE\t/\tFALSE\t4102444800\tplanted\t1\n"
                              ".shop.com.cn\tTRUE\t/\tFALSE\t4102444800\tfine\t2\n");
  // Loading applies the same suffix check, dropping the .com.cn line and keeping .shop.com.cn.
  EXPECT_EQ(CookieStore(file).cookiesFor("http://www.shop.com.cn/"), "fine=2");
}

TEST(CookieStoreTest, KeepsTheNewestCookiesOfADomainAndInAll) {
  CookieStore store;
  // One domain: its own host's cookies and those set for the whole domain.
  for (int i = 0; i < 100; ++i) store.setCookie("http://www.example.cn/", "w" + std::to_string(i), "1");
  for (int i = 0; i < 100; ++i) store.setCookie("http://music.example.cn/", "m" + std::to_string(i), "1; domain=example.cn");
  const std::string line = store.cookiesFor("http://www.example.cn/");
  EXPECT_EQ(pairs(line), 180u);
  EXPECT_TRUE(line.starts_with("w20=1; ")) << line.substr(0, 40);
  EXPECT_TRUE(line.ends_with("; m99=1"));

  // In all: 20 domains of 180 cookies, the oldest 600 go.
  CookieStore many;
  for (int d = 0; d < 20; ++d)
    for (int i = 0; i < 180; ++i) many.setCookie("http://site" + std::to_string(d) + ".cn/", "c" + std::to_string(i), "1");
  for (int d = 0; d < 20; ++d) {
    // 20 domains of 180 cookies make 3600; dropping the 600 oldest, in the order they were set,
    // empties site0 to site2 (540 cookies) and takes 60 from site3, which leaves it 120.
    const std::size_t expected = d < 3 ? 0 : d == 3 ? 120 : 180;
    EXPECT_EQ(pairs(many.cookiesFor("http://site" + std::to_string(d) + ".cn/")), expected) << d;
  }
}

TEST(CookieStoreTest, RefusesACookieOfMoreThanFourKilobytes) {
  CookieStore store;
  // Name plus value is 3 + 4093 = 4096 bytes, which is allowed; "bigger" gives 6 + 4091 = 4097 and
  // is refused.
  EXPECT_TRUE(store.setCookie("http://h.cn/", "big", std::string(4093, 'v')));
  EXPECT_FALSE(store.setCookie("http://h.cn/", "bigger", std::string(4091, 'v')));
  // The line is "big=" followed by 4093 bytes, 4097 in all.
  EXPECT_EQ(store.cookiesFor("http://h.cn/").size(), 4097u);
}

TEST(CookieStoreTest, AFileThatGrewPastTheLimitsIsCutBackOnLoading) {
  std::string lines;
  for (int i = 0; i < 9000; ++i) lines += "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tc" + std::to_string(i) + "\tv\n";
  test::TempDir dir;
  const std::string line = CookieStore(dir.write("cookies.txt", lines)).cookiesFor("http://127.0.0.1/");
  EXPECT_EQ(pairs(line), 180u);
  // Of 9000 cookies for one host, the last 180 (c8820 to c8999) survive loading.
  EXPECT_TRUE(line.starts_with("c8820=v; "));
}

TEST(CookieStoreTest, AHugeMaxAgeKeepsTheCookieForAsLongAsCanBeTold) {
  test::TempDir dir;
  const auto file = dir.path() / "cookies.txt";
  CookieStore store(file);
  struct Case {
    const char* maxAge;
    bool kept;
  } cases[] = {
      {"9223372036854775807", true},
      {"9223372036854775000", true},
      {"99999999999999999999999", true},
      {"-99999999999999999999999", false},
      {"3600", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxAge);
    // Max-Age values at or beyond the 64-bit range must still keep the cookie and survive a
    // reload, while a huge negative value deletes it; each case ends by deleting a with Max-Age=0.
    store.setCookie("http://h.cn/", "a", std::string("1; Max-Age=") + c.maxAge);
    EXPECT_EQ(store.cookiesFor("http://h.cn/"), c.kept ? "a=1" : "");
    EXPECT_EQ(CookieStore(file).cookiesFor("http://h.cn/"), c.kept ? "a=1" : "");
    store.setCookie("http://h.cn/", "a", "; Max-Age=0");
  }
}

TEST(CookieStoreTest, StoresABatchWithOneWriteAndNothingPastItsDeadline) {
  test::TempDir dir;
  const auto file = dir.path() / "cookies.txt";
  CookieStore store(file);
  const std::vector<SetCookieLine> lines = {
      {"http://h.cn/", "a", "1; Max-Age=3600"}, {"http://h.cn/", "", "refused"}, {"http://other.cn/", "b", "2; Max-Age=3600"}};
  // With a deadline that has already passed, nothing is stored and the file is not even created.
  EXPECT_EQ(store.setCookies(lines, std::chrono::steady_clock::now() - std::chrono::milliseconds(1)), 0u);
  EXPECT_EQ(store.cookiesFor("http://h.cn/"), "");
  EXPECT_FALSE(std::filesystem::exists(file));

  // Without a deadline, two of the three lines are kept; the one with an empty name is refused.
  EXPECT_EQ(store.setCookies(lines), 2u);
  EXPECT_EQ(CookieStore(file).cookiesFor("http://h.cn/"), "a=1");
  EXPECT_EQ(CookieStore(file).cookiesFor("http://other.cn/"), "b=2");
}

// Sets an environment variable for one scope and restores it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Whether the variable existed, and its value, are saved so the destructor can restore it; the
    // value is copied because setenv may invalidate the pointer that getenv returned.
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) ::setenv(name_, old_.c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(CookieStoreTest, DefaultFileFollowsXdgDataHome) {
  ScopedEnv home("HOME", "/home/someone");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-data");
    // An absolute XDG_DATA_HOME is used as the base folder.
    EXPECT_EQ(DefaultCookieFile(), std::filesystem::path("/tmp/xdg-data/lumelo/cookies.txt"));
  }
  ScopedEnv relative("XDG_DATA_HOME", "relative");
  // A relative XDG_DATA_HOME is ignored, and the file falls back to HOME/.local/share.
  EXPECT_EQ(DefaultCookieFile(), std::filesystem::path("/home/someone/.local/share/lumelo/cookies.txt"));
}

}  // namespace
}  // namespace lumelo
