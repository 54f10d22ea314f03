#include "online/http/response_cookies.h"

#include "online/http/cookie_store.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

TEST(ReturnedCookiesTest, ListsTheNonEmptyPairsOfTheSetCookieLines) {
  struct Case {
    const char* raw;
    const char* cookies;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/\r\nSet-Cookie: b=; path=/\r\n\r\n", "a=1"},
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/\r\nSet-Cookie:  sid=x=y ;path=/\r\n\r\n", "a=1; sid=x=y"},
      // A cookie without attributes is returned too.
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nSet-Cookie: b=2\r\n\r\n", "a=1; b=2"},
      // Only "Set-Cookie" in that letter case counts.
      {"HTTP/1.1 200 OK\r\nset-cookie: a=1; path=/\r\n\r\n", ""},
      {"HTTP/1.1 200 OK\r\nX-Set-Cookie-Note: a=1; path=/\r\n\r\n", ""},
      {"", ""},
      // A line that ends in half a GBK character ends there all the same,
      // and that half closes the value as the end of any line does.
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=\xd6\r\nSet-Cookie: b=2\r\n\r\n", "a=\xd6; b=2"},
      // A pair that could never go out on a Cookie line is left out.
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1\rX-B: 2\r\nSet-Cookie: c=\x7f\r\nSet-Cookie: d=4\r\n\r\n", "d=4"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReturnedCookies(c.raw), c.cookies) << c.raw;
}

TEST(StoreReturnedCookiesTest, StoresEachLineForTheHostWithItsAttributes) {
  CookieStore store;
  StoreReturnedCookies("HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/music\r\nSet-Cookie: b=2\r\nSet-Cookie: c\r\n\r\n",
                       "www.example.cn", store);
  EXPECT_EQ(store.cookiesFor("http://www.example.cn/music/x"), "a=1; b=2");
  EXPECT_EQ(store.cookiesFor("http://www.example.cn/other"), "b=2");
  EXPECT_EQ(store.cookiesFor("http://other.cn/music/x"), "");

  StoreReturnedCookies("HTTP/1.1 200 OK\r\nSet-Cookie: c=\xd6\r\nSet-Cookie: d=4\r\n\r\n", "www.example.cn", store);
  EXPECT_EQ(store.cookiesFor("http://www.example.cn/other"), "b=2; c=\xd6; d=4");
}

}  // namespace
}  // namespace lumelo
