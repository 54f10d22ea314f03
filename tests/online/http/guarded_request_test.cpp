/*
 * Checks GuardedRequest: the exact request it sends, the methods it refuses, its time limit, event
 * stepping and cancel flag, the cookies it returns or stores, proxy text and what survives a
 * redirect. Output strings start with a marker value, so each test can tell whether a call wrote
 * them. The cookie tests also call DirectRequest and FetchPage, to show that a stored cookie
 * reaches every requester. They read the cookie file kept under the fixture's dir_.
 */
#include "online/http/guarded_request.h"

#include "http_test_fixture.h"
#include "online/http/direct_request.h"
#include "online/http/fetch_page.h"
#include "services/forward_proxy.h"
#include "services/wire_recorder.h"

#include <atomic>
#include <fstream>
#include <thread>

namespace lumelo {
namespace {

using services::ForwardProxy;
using services::RawRequest;
using services::WireRecorder;

class GuardedRequestTest : public test::HttpTest {
 protected:
  void SetUp() override {
    HttpTest::SetUp();
    recorder_.start();
  }
  WireRecorder recorder_;
};

TEST_F(GuardedRequestTest, SendsExactlyTheSpecifiedLinesInOrder) {
  const std::string address = recorder_.url("/cover?id=7");
  const std::vector<std::string> d = test::DefaultLines(address);
  const std::string form = "Content-Type: application/x-www-form-urlencoded";
  // GET drops its data and sends no body. A caller's accept line replaces the first default line,
  // but a caller's content-type keeps all three defaults and goes first. Cookie text that is only
  // spaces sends no Cookie line.
  struct Case {
    const char* method;
    const char* headers;
    const char* data;
    const char* cookies;
    const char* requestLine;
    std::vector<std::string> lines;
    const char* body;
  } cases[] = {
      {"", "", "", "", "GET /cover?id=7 HTTP/1.1", d, ""},
      {"GET", "accept: */*\r\n", "a=1", "", "GET /cover?id=7 HTTP/1.1", {"accept: */*", d[1], d[2]}, ""},
      {"post", "", "a=1", "", "post /cover?id=7 HTTP/1.1", {d[0], d[1], d[2], form, "Content-Length: 3"}, "a=1"},
      // The caller's Content-Type stands; Content-Length still comes.
      {"POST", "content-type: text/plain\r\n", "abc", "", "POST /cover?id=7 HTTP/1.1",
       {"content-type: text/plain", d[0], d[1], d[2], "Content-Length: 3"}, "abc"},
      // The cookie text goes out untrimmed on its own line, last.
      {"GET", "", "", " x=1; y=2", "GET /cover?id=7 HTTP/1.1", {d[0], d[1], d[2], "Cookie:  x=1; y=2"}, ""},
      {"GET", "", "", "   ", "GET /cover?id=7 HTTP/1.1", d, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + "|" + c.headers + "|" + c.data + "|" + c.cookies);
    std::string body = GuardedRequest(
        {.address = address, .method = c.method, .data = c.data, .cookies = c.cookies, .timeLimitSeconds = 10, .headers = c.headers});
    RawRequest seen = recorder_.last();
    EXPECT_EQ(seen.head, test::WireHead(c.requestLine, recorder_.host(), c.lines));
    EXPECT_EQ(seen.body, c.body);
    EXPECT_EQ(body, seen.wire());
  }
}

TEST_F(GuardedRequestTest, RefusesMethodsOtherThanGetAndPost) {
  std::string cookies = "kept";
  std::string raw = "kept";
  // Each refused method returns an empty string before any connection. The recorder counts zero
  // and neither output is overwritten.
  for (const char* method : {"DELETE", "PUT", "HEAD"}) {
    EXPECT_EQ(GuardedRequest({.address = recorder_.url("/x"), .method = method, .returnedCookies = &cookies, .rawHeaders = &raw}), "");
  }
  EXPECT_EQ(recorder_.count(), 0u);
  EXPECT_EQ(cookies, "kept");
  EXPECT_EQ(raw, "kept");
}

TEST_F(GuardedRequestTest, StopsAStalledRequestAtItsLimitAndTheNextOneWorks) {
  std::string cookies = "kept";
  std::string raw = "kept";
  const auto start = std::chrono::steady_clock::now();
  // A two-second limit on a reply that never starts must end between 1.9 and 3 seconds, leaving
  // both outputs at their markers.
  EXPECT_EQ(GuardedRequest({.address = services_.url("/http/stall?ms=30000"),
                            .returnedCookies = &cookies,
                            .timeLimitSeconds = 2,
                            .rawHeaders = &raw}),
            "");
  const double waited = test::SecondsSince(start);
  EXPECT_GE(waited, 1.9);
  EXPECT_LT(waited, 3.0);
  EXPECT_EQ(cookies, "kept");
  EXPECT_EQ(raw, "kept");

  // A body that stalls half-way is stopped the same way.
  EXPECT_EQ(GuardedRequest({.address = services_.url("/http/stall-body?ms=30000"), .timeLimitSeconds = 1}), "");

  // Unlike DirectRequest, the stalled body above gives back nothing of what arrived. This call
  // shows that a stopped request leaves nothing that blocks the next one.
  EXPECT_EQ(GuardedRequest({.address = services_.url("/http/status?code=200&body=next"), .timeLimitSeconds = 2}), "next");
}

TEST_F(GuardedRequestTest, KeepAliveWaitRunsPendingEventsUntilTheLimit) {
  int runs = 0;
  SetPendingEventsHandler([&] { ++runs; });
  const auto start = std::chrono::steady_clock::now();
  // With keepUiAlive, the two-second wait must step events at least 20 times, about one every 100
  // ms, and still end on time.
  EXPECT_EQ(GuardedRequest({.address = services_.url("/http/stall?ms=30000"), .timeLimitSeconds = 2, .keepUiAlive = true}), "");
  EXPECT_LT(test::SecondsSince(start), 3.0);  // events do not stretch the limit
  EXPECT_GE(runs, 20);

  runs = 0;
  EXPECT_EQ(GuardedRequest({.address = services_.url("/http/slow?chunks=2&ms=100"), .keepUiAlive = true}), "chunk 0\nchunk 1\n");
  EXPECT_GE(runs, 3);

  runs = 0;
  GuardedRequest({.address = services_.url("/http/slow?chunks=2&ms=100")});
  EXPECT_EQ(runs, 0);  // without keep-alive the caller only waits
}

TEST_F(GuardedRequestTest, ACancelFlagEndsTheWaitLongBeforeTheLimit) {
  for (const bool keepUiAlive : {false, true}) {
    SCOPED_TRACE(keepUiAlive);
    std::atomic<bool> cancel{false};
    // A second thread sets the flag after 200 ms while the call waits on a reply that never
    // starts, with and without keepUiAlive. returnedCookies must stay untouched.
    std::thread canceller([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      cancel = true;
    });
    std::string cookies = "kept";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(GuardedRequest({.address = services_.url("/http/stall?ms=30000"),
                              .returnedCookies = &cookies,
                              .keepUiAlive = keepUiAlive,
                              .cancel = &cancel}),
              "");
    EXPECT_LT(test::SecondsSince(start), 5.0);  // the limit is 90 s
    EXPECT_EQ(cookies, "kept");
    canceller.join();
  }

  // Cancelled before the call: nothing goes out; a flag left false changes nothing.
  const std::atomic<bool> cancelled{true};
  EXPECT_EQ(GuardedRequest({.address = services_.url("/http/status?code=200&body=x"), .cancel = &cancelled}), "");
  const std::atomic<bool> running{false};
  EXPECT_EQ(GuardedRequest({.address = services_.url("/http/slow?chunks=2&ms=50"), .cancel = &running}),
            "chunk 0\nchunk 1\n");
}

TEST(GuardedTimeLimitTest, ZeroOrLessMeansNinetySeconds) {
  EXPECT_EQ(GuardedTimeLimit(0), std::chrono::seconds(90));
  EXPECT_EQ(GuardedTimeLimit(-3), std::chrono::seconds(90));
  EXPECT_EQ(GuardedTimeLimit(7), std::chrono::seconds(7));
}

TEST_F(GuardedRequestTest, ReturnsTheNonEmptyCookiesTheServerSet) {
  // The server sets a=1 and an empty b. Only a=1 comes back, replacing the old text, while the raw
  // head still holds the Set-Cookie line as sent.
  const std::string address =
      services_.url("/http/set-cookie?c=" + test::QueryValue("a=1; path=/") + "&c=" + test::QueryValue("b=; path=/"));
  std::string cookies = "old";
  std::string raw;
  EXPECT_EQ(GuardedRequest({.address = address, .returnedCookies = &cookies, .rawHeaders = &raw}), "ok");
  EXPECT_EQ(cookies, "a=1");
  EXPECT_NE(raw.find("Set-Cookie: a=1; path=/\r\n"), std::string::npos);
  EXPECT_EQ(SystemCookieStore().cookiesFor(services_.url("/")), "");  // not stored unasked

  // raw is not passed this time, so it must keep its marker, and the earlier call's output is not
  // written again.
  raw = "old";
  GuardedRequest({.address = address, .returnedCookies = &cookies});
  EXPECT_EQ(raw, "old");
}

TEST_F(GuardedRequestTest, StoredCookiesGoOutWithTheNextRequestersThatAllowCookies) {
  const std::string set = services_.url("/http/set-cookie?c=" + test::QueryValue("a=1; path=/") + "&c=" +
                                        test::QueryValue("b=; path=/") + "&c=" + test::QueryValue("keep=2; Max-Age=3600"));
  // Storing keeps all three cookies, the empty b included. Each of the three requesters then sends
  // them to the same host, and with storeCookies on, the caller's own cookies go first and the
  // stored ones follow.
  EXPECT_EQ(GuardedRequest({.address = set, .storeCookies = true}), "ok");

  const std::string echo = services_.url("/http/cookies");
  EXPECT_EQ(DirectRequest({.address = echo}), "a=1; b=; keep=2");
  EXPECT_EQ(FetchPage(echo), "a=1; b=; keep=2");
  EXPECT_EQ(GuardedRequest({.address = echo}), "a=1; b=; keep=2");
  // With cookies of its own and storing off, a request does not read the store.
  EXPECT_EQ(GuardedRequest({.address = echo, .cookies = "x=9"}), "x=9");
  EXPECT_EQ(GuardedRequest({.address = echo, .cookies = "x=9", .storeCookies = true}), "x=9; a=1; b=; keep=2");

  // Only the persistent cookie reaches the file.
  std::ifstream file(dir_.path() / "cookies.txt");
  // The file holds tab-separated entries. keep, which has Max-Age, is written there, and a, set
  // with no lifetime, is not.
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\tkeep\t2"), std::string::npos);
  EXPECT_EQ(text.find("\ta\t1"), std::string::npos);
}

TEST_F(GuardedRequestTest, FindsCookiesInAHeaderBlockLargerThanTheOldBuffer) {
  std::string filler;
  // 40 filler lines of 74 or 75 bytes make about 2,990 bytes before the Set-Cookie line, past
  // 2048. The cookie at the end must be both returned and stored.
  for (int i = 0; i < 40; ++i) filler += "X-Filler-" + std::to_string(i) + ": " + std::string(60, 'f') + "\r\n";
  WireRecorder big([&](const RawRequest&) {
    return services::HttpReply("200 OK", filler + "Set-Cookie: sid=42; path=/\r\n", "picture");
  });
  big.start();
  std::string cookies;
  std::string raw;
  EXPECT_EQ(GuardedRequest({.address = big.url("/"), .returnedCookies = &cookies, .rawHeaders = &raw, .storeCookies = true}), "picture");
  EXPECT_GT(raw.size(), 2048u);
  EXPECT_EQ(cookies, "sid=42");
  EXPECT_EQ(SystemCookieStore().cookiesFor(big.url("/")), "sid=42");
}

TEST_F(GuardedRequestTest, UsesAProxyWithSpacesRemovedAndBlankMeansDirect) {
  ForwardProxy proxy;
  proxy.start();
  const std::string address = recorder_.url("/via");
  // The proxy's host text is split by a space after four characters and padded at both ends. The
  // call must still go through the proxy, which logs one absolute-form line.
  const std::string spaced = " " + proxy.host().substr(0, 4) + " " + proxy.host().substr(4) + " ";
  std::string body = GuardedRequest({.address = address, .proxy = spaced});
  EXPECT_EQ(body, recorder_.last().wire());
  EXPECT_EQ(proxy.requestLines(), std::vector<std::string>{"GET " + address + " HTTP/1.1"});

  // Proxy text of spaces only means a direct request. The proxy's log stays at one line, and the
  // recorder sees a second request.
  body = GuardedRequest({.address = address, .proxy = "   "});
  EXPECT_EQ(body, recorder_.last().wire());
  EXPECT_EQ(proxy.requestLines().size(), 1u);
  EXPECT_EQ(recorder_.count(), 2u);
}

TEST_F(GuardedRequestTest, KeepsItsCookiesAndCredentialsForTheFirstHost) {
  WireRecorder other;
  other.start();
  // The services redirect to another recorder and the request follows. The cookies and user name
  // given for the first host do not go to the second.
  const std::string address = services_.url("/http/redirect?to=" + test::QueryValue(other.url("/landed")));
  std::string body = GuardedRequest({.address = address, .cookies = "x=1", .userName = "user", .password = "pass"});
  EXPECT_EQ(body, other.last().wire());
  EXPECT_EQ(other.last().requestLine(), "GET /landed HTTP/1.1");
  EXPECT_FALSE(other.last().hasHeader("Cookie"));
  EXPECT_FALSE(other.last().hasHeader("Authorization"));
}

}  // namespace
}  // namespace lumelo
