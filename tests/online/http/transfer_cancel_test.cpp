#include "online/http/transfer_cancel.h"

#include "http_test_fixture.h"
#include "online/http/direct_request.h"
#include "online/http/fetch_page.h"
#include "online/http/guarded_request.h"
#include "online/http/read_url.h"

#include <functional>
#include <future>
#include <thread>

namespace lumelo {
namespace {

using namespace std::chrono_literals;

class TransferCancelTest : public test::HttpTest {};

// Each requester, run on a worker inside a cancel scope against a server
// that stalls for 30 s, gives up soon after the flag turns and says nothing
// came; the same worker's next request, outside the scope, works again.
TEST_F(TransferCancelTest, EveryRequesterOnTheThreadGivesUpWhenTheFlagTurns) {
  const std::string stalled = services_.url("/http/stall?ms=30000");
  const std::string answering = services_.url("/http/status?code=200&body=here");
  static PageRequestObject object;  // the default limits: 20/30/120 s
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> request;
  } cases[] = {
      {"FetchPage", [](const std::string& a) { return FetchPage(&object, a, "", "", "", ""); }},
      {"ReadUrl", [](const std::string& a) { return ReadUrl(a); }},
      {"DirectRequest", [](const std::string& a) { return DirectRequest({.address = a, .limitSeconds = 30}); }},
      {"GuardedRequest", [](const std::string& a) { return GuardedRequest({.address = a, .timeLimitSeconds = 60}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> cancel{false};
    const auto start = std::chrono::steady_clock::now();
    auto result = std::async(std::launch::async, [&] {
      std::string body;
      {
        const TransferCancelScope scope(cancel);
        body = c.request(stalled);
      }
      EXPECT_EQ(CurrentTransferCancelFlag(), nullptr);
      return body + "|" + c.request(answering);
    });
    std::this_thread::sleep_for(200ms);
    cancel = true;
    ASSERT_EQ(result.wait_for(10s), std::future_status::ready);  // far inside every limit
    EXPECT_EQ(result.get(), "|here");
    EXPECT_LT(test::SecondsSince(start), 10.0);
  }
}

TEST_F(TransferCancelTest, ScopesNestAndOnlyTheCallingThreadIsAffected) {
  std::atomic<bool> outer{false};
  std::atomic<bool> inner{true};
  {
    const TransferCancelScope a(outer);
    {
      const TransferCancelScope b(inner);
      EXPECT_TRUE(TransferCancelled());
      // Another thread's requests run on.
      auto other = std::async(std::launch::async, [&] {
        return FetchPage(services_.url("/http/status?code=200&body=free"));
      });
      EXPECT_EQ(other.get(), "free");
      EXPECT_EQ(FetchPage(services_.url("/http/status?code=200&body=free")), "");
    }
    EXPECT_EQ(CurrentTransferCancelFlag(), &outer);
    EXPECT_FALSE(TransferCancelled());
  }
  EXPECT_EQ(CurrentTransferCancelFlag(), nullptr);
}

}  // namespace
}  // namespace lumelo
