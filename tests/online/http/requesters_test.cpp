// Behaviour every requester shares, checked on each of them.
#include "http_test_fixture.h"
#include "loopback_server.h"
#include "online/http/direct_request.h"
#include "online/http/fetch_page.h"
#include "online/http/guarded_request.h"
#include "online/http/read_url.h"
#include "services/forward_proxy.h"
#include "services/wire_recorder.h"

#include <cstdlib>
#include <functional>

namespace lumelo {
namespace {

using services::RawRequest;
using services::WireRecorder;

struct Requester {
  const char* name;
  std::function<std::string(const std::string&)> get;
};

// Built once on first use and shared by every test; GuardedRequest alone is given a 20-second
// limit.
const std::vector<Requester>& requesters() {
  static const std::vector<Requester> all = {
      {"FetchPage", [](const std::string& a) { return FetchPage(a); }},
      {"DirectRequest", [](const std::string& a) { return DirectRequest({.address = a}); }},
      {"GuardedRequest", [](const std::string& a) { return GuardedRequest({.address = a, .timeLimitSeconds = 20}); }},
      {"ReadUrl", [](const std::string& a) { return ReadUrl(a); }},
  };
  return all;
}

class RequestersTest : public test::HttpTest {
 protected:
  void SetUp() override {
    HttpTest::SetUp();
    recorder_.start();
  }
  WireRecorder recorder_;
};

TEST_F(RequestersTest, NeverTakeAProxyFromTheEnvironment) {
  services::ForwardProxy proxy;
  proxy.start();
  const std::string via = "http://" + proxy.host();
  // Points both letter cases of the plain and the catch-all proxy variables at a working proxy,
  // overwriting any set before.
  for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) ::setenv(name, via.c_str(), 1);
  for (const Requester& r : requesters()) {
    SCOPED_TRACE(r.name);
    std::string body = r.get(recorder_.url("/direct"));
    // A body equal to the recorded request shows the recorder itself answered, not the proxy.
    EXPECT_EQ(body, recorder_.last().wire());
  }
  // Cleared again so later tests in the process do not inherit them.
  for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(name);
  EXPECT_TRUE(proxy.requestLines().empty());
  // One request per requester, none lost or repeated.
  EXPECT_EQ(recorder_.count(), requesters().size());
}

TEST_F(RequestersTest, ARefusedConnectionGivesEmpty) {
  // A loopback port with no listener, so each connection is refused.
  const std::string dead = "http://127.0.0.1:" + std::to_string(test::UnusedLoopbackPort()) + "/x";
  for (const Requester& r : requesters()) EXPECT_EQ(r.get(dead), "") << r.name;
}

TEST_F(RequestersTest, BringTenMegabytesWhole) {
  constexpr std::size_t kSize = 10u << 20;
  std::string expected(kSize, '\0');
  // Filled by LargeBodyByte, position by position, so any shifted, dropped or repeated byte shows.
  for (std::size_t i = 0; i < kSize; ++i) expected[i] = services::LargeBodyByte(i);
  for (const Requester& r : requesters()) {
    std::string body = r.get(services_.url("/http/large?bytes=" + std::to_string(kSize)));
    EXPECT_EQ(body.size(), kSize) << r.name;
    // EXPECT_TRUE rather than EXPECT_EQ keeps gtest from printing two 10 MiB strings when they
    // differ.
    EXPECT_TRUE(body == expected) << r.name;
  }
}

TEST_F(RequestersTest, ABodyCutShortIsEmptyForFetchPageAndWhatArrivedForTheOthers) {
  // A body of 1000 bytes declared and only 100 sent, the 'x' bytes DirectRequest and
  // GuardedRequest hand back.
  const std::string cut = services_.url("/http/cut?length=1000&send=100");
  EXPECT_EQ(FetchPage(cut), "");
  EXPECT_EQ(ReadUrl(cut), "");
  EXPECT_EQ(DirectRequest({.address = cut}), std::string(100, 'x'));
  EXPECT_EQ(GuardedRequest({.address = cut}), std::string(100, 'x'));
}

TEST_F(RequestersTest, SurviveMalformedAnswers) {
  // Four broken answers: no status line, a header line without a colon, a negative length, and
  // nothing at all.
  WireRecorder garbage([](const RawRequest&) { return services::RawReply{"NONSENSE\r\n\r\nbody", {}}; });
  WireRecorder noColon([](const RawRequest&) {
    return services::RawReply{"HTTP/1.1 200 OK\r\nthis line has no colon\r\nContent-Length: 2\r\n\r\nok", {}};
  });
  WireRecorder badLength([](const RawRequest&) {
    return services::RawReply{"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nbody", {}};
  });
  WireRecorder silent([](const RawRequest&) { return services::RawReply{"", {}}; });
  for (WireRecorder* w : {&garbage, &noColon, &badLength, &silent}) w->start();
  for (const Requester& r : requesters()) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.get(garbage.url("/")), "");
    EXPECT_EQ(r.get(badLength.url("/")), "");
    EXPECT_EQ(r.get(silent.url("/")), "");
    std::string tolerated = r.get(noColon.url("/"));
    // The colonless line may be skipped or refused, but no requester may return anything else.
    EXPECT_TRUE(tolerated == "ok" || tolerated.empty()) << tolerated;
  }
}

TEST_F(RequestersTest, RefuseAddressesWithControlCharacters) {
  for (const Requester& r : requesters()) {
    if (std::string(r.name) == "ReadUrl") continue;
    // The CR LF in the path would start a header of its own if it went out as written.
    EXPECT_EQ(r.get(recorder_.url("/a\r\nX-Evil: 1")), "") << r.name;
  }
  // Not one request reached the recorder, so each address was refused before sending.
  EXPECT_EQ(recorder_.count(), 0u);
}

TEST_F(RequestersTest, SendGbkAndSpacesPercentEncoded) {
  const std::string address = recorder_.url("/搜索 歌曲?q=周杰伦");
  // Only the first three requesters; the path and the query must go out as GBK bytes, each byte
  // and the space percent-encoded.
  for (const Requester& r : {requesters()[0], requesters()[1], requesters()[2]}) {
    r.get(address);
    EXPECT_EQ(recorder_.last().requestLine(), "GET /%CB%D1%CB%F7%20%B8%E8%C7%FA?q=%D6%DC%BD%DC%C2%D7 HTTP/1.1") << r.name;
  }
}

TEST_F(RequestersTest, FollowRedirects) {
  // The landing address is percent-encoded so the whole of it stays one query value.
  const std::string address = services_.url("/http/redirect?to=" + test::QueryValue(recorder_.url("/landed")));
  for (const Requester& r : requesters()) {
    std::string body = r.get(address);
    EXPECT_EQ(body, recorder_.last().wire()) << r.name;
    EXPECT_EQ(recorder_.last().requestLine(), "GET /landed HTTP/1.1") << r.name;
  }
}

TEST_F(RequestersTest, APostRedirectedBy302ContinuesAsGetAndBy307AsPost) {
  const std::string landed = test::QueryValue(recorder_.url("/landed"));
  // A 302 turns the POST into a GET, dropping its body along with Content-Length and Content-Type.
  DirectRequest({.address = services_.url("/http/redirect?code=302&to=" + landed), .method = "POST", .data = "a=1"});
  EXPECT_EQ(recorder_.last().requestLine(), "GET /landed HTTP/1.1");
  EXPECT_FALSE(recorder_.last().hasHeader("Content-Length"));
  EXPECT_FALSE(recorder_.last().hasHeader("Content-Type"));
  EXPECT_EQ(recorder_.last().body, "");

  // A 307 keeps the method and resends the three-byte body.
  GuardedRequest({.address = services_.url("/http/redirect?code=307&to=" + landed), .method = "POST", .data = "a=1"});
  EXPECT_EQ(recorder_.last().requestLine(), "POST /landed HTTP/1.1");
  EXPECT_EQ(recorder_.last().header("Content-Length"), "3");
  EXPECT_EQ(recorder_.last().body, "a=1");
}

TEST_F(RequestersTest, AnswerAnAuthenticationChallengeOnly) {
  GuardedRequest({.address = recorder_.url("/"), .userName = "u1", .password = "p1"});
  // The recorder sends no challenge, so the credentials must not go out unasked.
  EXPECT_FALSE(recorder_.last().hasHeader("Authorization"));
  EXPECT_EQ(GuardedRequest({.address = services_.url("/http/auth?user=u1&password=p1"), .userName = "u1", .password = "p1"}),
            "welcome u1");
  // A user name that is a header block goes out only base64-encoded.
  EXPECT_EQ(GuardedRequest({.address = services_.url("/http/auth?user=" + test::QueryValue("X-A: 1\r\nX-B: 2") + "&password=p1"),
                            .userName = "X-A: 1\r\nX-B: 2",
                            .password = "p1"}),
            "welcome X-A: 1\r\nX-B: 2");
}

}  // namespace
}  // namespace lumelo
