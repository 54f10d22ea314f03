/*
 * Checks FetchPage in its short form and in the form that takes a request object, against a local
 * recorder and the fixture's services. The cases cover how method and data become the request,
 * when credentials go out, and how the form without an object sends its data. They also show that
 * the object's limits bound a stalled server, and pin the shared object's default limits.
 */
#include "online/http/fetch_page.h"

#include "http_test_fixture.h"
#include "services/wire_recorder.h"

namespace lumelo {
namespace {

using services::RawRequest;
using services::WireRecorder;

class FetchPageTest : public test::HttpTest {
 protected:
  void SetUp() override {
    HttpTest::SetUp();
    recorder_.start();
  }
  WireRecorder recorder_;
};

TEST_F(FetchPageTest, SendsTheRequestObjectsLines) {
  const std::vector<std::string> base = {"Accept-Encoding: gzip, deflate", "Accept: */*", "Accept-Language: zh-cn"};
  std::vector<std::string> withBody = base;
  withBody.push_back("Content-Type: application/x-www-form-urlencoded");
  withBody.push_back("Content-Length: 3");
  // Unlike DirectRequest, get and post in any case go out in capitals, and another method such as
  // Purge goes out lowercased. The default lines are the three fixed ones in base.
  struct Case {
    const char* method;
    const char* data;
    const char* requestLine;
    std::vector<std::string> lines;
    const char* body;
  } cases[] = {
      {"", "", "GET /p?x=1 HTTP/1.1", base, ""},
      {"get", "", "GET /p?x=1 HTTP/1.1", base, ""},
      {"post", "a=1", "POST /p?x=1 HTTP/1.1", withBody, "a=1"},
      // One character of data: no body and no Content-Type.
      {"POST", "a", "POST /p?x=1 HTTP/1.1", base, ""},
      {"Purge", "", "purge /p?x=1 HTTP/1.1", base, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + "|" + c.data);
    std::string body = FetchPage(recorder_.url("/p?x=1"), c.method, c.data);
    RawRequest seen = recorder_.last();
    EXPECT_EQ(seen.head, test::WireHead(c.requestLine, recorder_.host(), c.lines));
    EXPECT_EQ(seen.body, c.body);
    EXPECT_EQ(body, seen.wire());
  }
}

TEST_F(FetchPageTest, OffersCredentialsOnlyWhenAskedAndWhenBothHaveTwoCharacters) {
  // Credentials go out only in answer to the server's challenge. Even then, a user name or
  // password of one character is not offered.
  FetchPage(recorder_.url("/"), "", "", "user", "pass");
  EXPECT_FALSE(recorder_.last().hasHeader("Authorization"));  // never sent unasked

  const std::string guarded = services_.url("/http/auth?user=us&password=pw");
  EXPECT_EQ(FetchPage(guarded, "", "", "us", "pw"), "welcome us");
  // The status is not examined: the challenge's own body comes back.
  EXPECT_EQ(FetchPage(services_.url("/http/auth?user=u&password=pw"), "", "", "u", "pw"), "who are you");
  EXPECT_EQ(FetchPage(guarded, "", "", "us", "p"), "who are you");
  EXPECT_EQ(FetchPage(services_.url("/http/status?code=404&body=gone")), "gone");
}

TEST_F(FetchPageTest, WithoutARequestObjectReadsTheAddressThroughReadUrl) {
  // With a null object, data never becomes a body. For an empty method it is dropped; for POST it
  // is added to the address as a query and sent with GET.
  FetchPage(nullptr, recorder_.url("/list"), "", "a=1", "", "");
  EXPECT_EQ(recorder_.last().requestLine(), "GET /list HTTP/1.1");
  FetchPage(nullptr, recorder_.url("/list"), "POST", "a=1", "", "");
  EXPECT_EQ(recorder_.last().requestLine(), "GET /list?a=1 HTTP/1.1");
  EXPECT_EQ(recorder_.last().body, "");
}

TEST_F(FetchPageTest, AStalledServerCannotHoldTheCallerPastTheLimits) {
  // The limits here are 1, 1 and 3 seconds. Each stalled call returns empty, and the call after
  // them still works, so no stalled state carries over.
  PageRequestObject quick{{1, 1, 3}};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(FetchPage(&quick, services_.url("/http/stall?ms=30000"), "", "", "", ""), "");
  EXPECT_EQ(FetchPage(&quick, services_.url("/http/stall-body?ms=30000"), "", "", "", ""), "");
  EXPECT_LT(test::SecondsSince(start), 4.0);  // two stall limits of 1 s and a little
  EXPECT_EQ(FetchPage(&quick, services_.url("/http/status?code=200&body=fine"), "", "", "", ""), "fine");
}

TEST(FetchPageLimitsTest, DefaultsAreABrowsersLimits) {
  const FetchPageLimits limits = SharedPageRequestObject()->limits;
  EXPECT_EQ(limits.connectSeconds, 20);
  EXPECT_EQ(limits.stallSeconds, 30);
  EXPECT_EQ(limits.totalSeconds, 120);
}

}  // namespace
}  // namespace lumelo
