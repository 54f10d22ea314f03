/*
 * Checks DirectRequest against local test servers. A WireRecorder keeps each request it receives
 * and answers with that request's own bytes, so one call shows both the head that went out and the
 * body handed back. The fixture's services_ supplies slow, stalling and status endpoints. Options
 * go in as one designated-initializer struct, so each call names only what it changes.
 */
#include "online/http/direct_request.h"

#include <atomic>
#include <thread>

#include "http_test_fixture.h"
#include "loopback_server.h"
#include "services/forward_proxy.h"
#include "services/wire_recorder.h"

namespace lumelo {
namespace {

using services::ForwardProxy;
using services::RawReply;
using services::RawRequest;
using services::WireRecorder;

class DirectRequestTest : public test::HttpTest {
 protected:
  void SetUp() override {
    HttpTest::SetUp();
    recorder_.start();
  }
  WireRecorder recorder_;
};

TEST_F(DirectRequestTest, SendsExactlyTheSpecifiedLinesInOrder) {
  const std::string address = recorder_.url("/a/b?c=1");
  const std::vector<std::string> defaults = test::DefaultLines(address);
  const std::string form = "Content-Type: application/x-www-form-urlencoded";
  // An empty, PUT or DELETE method goes out as GET with no body, and a lowercase post keeps its
  // case. Caller header lines take the place of the first default line.
  struct Case {
    const char* method;
    const char* headers;
    const char* data;
    const char* requestLine;
    std::vector<std::string> lines;
    const char* body;
  } cases[] = {
      {"GET", "", "", "GET /a/b?c=1 HTTP/1.1", defaults, ""},
      {"", "", "", "GET /a/b?c=1 HTTP/1.1", defaults, ""},
      {"GET", "accept: text/html\r\nX-Test: 1\r\n", "", "GET /a/b?c=1 HTTP/1.1",
       {"accept: text/html", "X-Test: 1", defaults[1], defaults[2]}, ""},
      {"post", "", "a=1", "post /a/b?c=1 HTTP/1.1",
       {defaults[0], defaults[1], defaults[2], form, "Content-Length: 3"}, "a=1"},
      {"POST", "", "", "POST /a/b?c=1 HTTP/1.1", defaults, ""},
      {"PUT", "", "a=1", "GET /a/b?c=1 HTTP/1.1", defaults, ""},
      {"DELETE", "", "", "GET /a/b?c=1 HTTP/1.1", defaults, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.headers + " " + c.data);
    std::string body = DirectRequest({.address = address, .method = c.method, .headers = c.headers, .data = c.data});
    RawRequest seen = recorder_.last();
    EXPECT_EQ(seen.head, test::WireHead(c.requestLine, recorder_.host(), c.lines));
    EXPECT_EQ(seen.body, c.body);
    EXPECT_EQ(body, seen.wire());  // the echo comes back as the body, bytes unchanged
  }
}

TEST_F(DirectRequestTest, ReturnsRawHeadersWholeEvenPastTheOldBuffer) {
  std::string filler;
  // The reply head is well past 1024 bytes. There are 30 filler lines of 64 or 65 bytes (12 or 13
  // before the 50 f's, plus CRLF), about 1,940 in all, with the Set-Cookie line last, so a
  // shortened copy would lose it.
  for (int i = 0; i < 30; ++i) filler += "X-Filler-" + std::to_string(i) + ": " + std::string(50, 'f') + "\r\n";
  WireRecorder big([&](const RawRequest&) { return services::HttpReply("200 OK", filler + "Set-Cookie: late=1; path=/\r\n", "body"); });
  big.start();
  std::string raw = "untouched";
  EXPECT_EQ(DirectRequest({.address = big.url("/"), .rawHeaders = &raw}), "body");
  EXPECT_GT(raw.size(), 1024u);
  EXPECT_TRUE(raw.starts_with("HTTP/1.1 200 OK\r\nX-Filler-0: "));
  EXPECT_NE(raw.find("\r\nSet-Cookie: late=1; path=/\r\n"), std::string::npos);
  EXPECT_TRUE(raw.ends_with("\r\n\r\n"));

  raw = "untouched";
  // raw is reset first, so the test can see that a failed call clears the old text.
  DirectRequest({.address = "http://127.0.0.1:" + std::to_string(test::UnusedLoopbackPort()) + "/", .rawHeaders = &raw});
  EXPECT_EQ(raw, "");  // no response, no headers
}

TEST_F(DirectRequestTest, RunsPendingEventsWhileItReads) {
  int runs = 0;
  // The step is installed on this thread. The count shows that the wait runs it between reads
  // instead of blocking until the body ends.
  SetPendingEventsHandler([&] { ++runs; });
  EXPECT_EQ(DirectRequest({.address = services_.url("/http/slow?chunks=3&ms=150")}), "chunk 0\nchunk 1\nchunk 2\n");
  EXPECT_GE(runs, 10);  // one step at least every 20 ms of the ~450 ms wait
}

TEST_F(DirectRequestTest, RunsPendingEventsOnlyOnTheThreadThatInstalledTheStep) {
  // A worker that reads for the interface thread must never run its events.
  std::atomic<int> runs = 0;
  SetPendingEventsHandler([&] { ++runs; });
  const std::string address = services_.url("/http/slow?chunks=3&ms=100");
  std::string body;
  // The worker's call must still return the whole body while the count stays at zero. Only the
  // second call, made on the installing thread, raises it.
  std::thread worker([&] { body = DirectRequest({.address = address}); });
  worker.join();
  EXPECT_EQ(body, "chunk 0\nchunk 1\nchunk 2\n");
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(DirectRequest({.address = address}), body);
  EXPECT_GE(runs, 5);
}

TEST_F(DirectRequestTest, GivesUpOnAStallAfterItsLimitKeepingWhatArrived) {
  const auto start = std::chrono::steady_clock::now();
  // With a one-second limit, a body that stalls after its first bytes returns those bytes, and a
  // reply that never starts returns an empty string.
  EXPECT_EQ(DirectRequest({.address = services_.url("/http/stall-body?ms=20000"), .limitSeconds = 1}), "begin");
  EXPECT_EQ(DirectRequest({.address = services_.url("/http/stall?ms=20000"), .limitSeconds = 1}), "");
  EXPECT_LT(test::SecondsSince(start), 4.0);  // two limits of 1 s and a little
}

TEST_F(DirectRequestTest, GoesThroughANamedProxyWithTheAbsoluteAddress) {
  WireRecorder proxyWire;  // plays the proxy, to see what reaches a proxy byte for byte
  proxyWire.start();
  const std::string address = recorder_.url("/p?q=1");
  // The recorder acting as proxy gets the full address in the request line, and nothing reaches
  // the target.
  DirectRequest({.address = address, .proxy = proxyWire.host()});
  EXPECT_EQ(proxyWire.last().head, test::WireHead("GET " + address + " HTTP/1.1", recorder_.host(), test::DefaultLines(address)));
  EXPECT_EQ(recorder_.count(), 0u);

  // A forwarding proxy relays a POST. It logs the absolute line, the target sees the path form and
  // the body, and the echo returns unchanged.
  ForwardProxy proxy;
  proxy.start();
  std::string body = DirectRequest({.address = address, .method = "POST", .proxy = proxy.host(), .data = "k=v"});
  EXPECT_EQ(proxy.requestLines(), std::vector<std::string>{"POST " + address + " HTTP/1.1"});
  EXPECT_EQ(recorder_.last().requestLine(), "POST /p?q=1 HTTP/1.1");
  EXPECT_EQ(recorder_.last().body, "k=v");
  EXPECT_EQ(body, recorder_.last().wire());
}

}  // namespace
}  // namespace lumelo
