#include "online/http/cookie_store.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lumelo {
namespace {

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CookieStoreTest, MatchesHostDomainAndPath) {
  CookieStore store;
  EXPECT_TRUE(store.setCookie("http://www.example.cn/a/b", "host", "1"));  // default path "/a"
  EXPECT_TRUE(store.setCookie("http://www.example.cn/", "dom", "2; Domain=.example.cn; Path=/"));
  EXPECT_TRUE(store.setCookie("http://www.example.cn/", "deep", "3; path=/a/b"));
  EXPECT_TRUE(store.setCookie("http://www.example.cn/", "safe", "4; secure"));

  EXPECT_EQ(store.cookiesFor("http://www.example.cn/a/b/c"), "deep=3; host=1; dom=2");
  EXPECT_EQ(store.cookiesFor("http://www.example.cn/ab"), "dom=2");
  EXPECT_EQ(store.cookiesFor("http://music.example.cn/a"), "dom=2");
  EXPECT_EQ(store.cookiesFor("http://example.cn/"), "dom=2");
  EXPECT_EQ(store.cookiesFor("http://badexample.cn/"), "");
  EXPECT_EQ(store.cookiesFor("https://www.example.cn/"), "dom=2; safe=4");
}

TEST(CookieStoreTest, ReplacesAndDeletesByNameDomainAndPath) {
  CookieStore store;
  store.setCookie("http://h.cn/", "a", "1");
  store.setCookie("http://h.cn/", "b", "2");
  store.setCookie("http://h.cn/", "a", "9");
  EXPECT_EQ(store.cookiesFor("http://h.cn/"), "a=9; b=2");  // the replacement keeps its place
  store.setCookie("http://h.cn/", "a", "x; Max-Age=0");
  store.setCookie("http://h.cn/", "b", "x; expires=Thu, 01 Jan 1970 00:00:00 GMT");
  EXPECT_EQ(store.cookiesFor("http://h.cn/"), "");
}

TEST(CookieStoreTest, RefusesWhatCannotBeStoredSafely) {
  CookieStore store;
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
    store.setCookie("http://127.0.0.1/", "kept", "1; Max-Age=3600");
    store.setCookie("http://h.cn/", "kept2", "2; expires=Wed, 01 Jan 2098 00:00:00 GMT; HttpOnly");
    store.setCookie("http://127.0.0.1/", "session", "3");
    EXPECT_EQ(store.cookiesFor("http://127.0.0.1/"), "kept=1; session=3");
  }
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(readFile(file).find("session"), std::string::npos);

  CookieStore again(file);
  EXPECT_EQ(again.cookiesFor("http://127.0.0.1/x"), "kept=1");
  EXPECT_EQ(again.cookiesFor("http://h.cn/"), "kept2=2");
  again.setCookie("http://127.0.0.1/", "kept", "; Max-Age=0");
  EXPECT_EQ(CookieStore(file).cookiesFor("http://127.0.0.1/"), "");
}

TEST(CookieStoreTest, SkipsDamagedLinesOfItsFile) {
  test::TempDir dir;
  const auto file = dir.write("cookies.txt",
                              "# comment\n"
                              "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tgood\tyes\n"
                              "broken line\n"
                              "127.0.0.1\tFALSE\t/\tFALSE\tsoon\tbad\tno\n"
                              "127.0.0.1\tFALSE\t/\tFALSE\t1\told\tno\n");
  CookieStore store(file);
  EXPECT_EQ(store.cookiesFor("http://127.0.0.1/"), "good=yes");
}

// Sets an environment variable for one scope and restores it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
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
    EXPECT_EQ(DefaultCookieFile(), std::filesystem::path("/tmp/xdg-data/lumelo/cookies.txt"));
  }
  ScopedEnv relative("XDG_DATA_HOME", "relative");
  EXPECT_EQ(DefaultCookieFile(), std::filesystem::path("/home/someone/.local/share/lumelo/cookies.txt"));
}

}  // namespace
}  // namespace lumelo
