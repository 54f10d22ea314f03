// Services that are down, answer nothing, answer without the markers, send
// 5 MB of garbage or stall: every chain ends quietly with the results the
// resolvers give up with.
#include <chrono>
#include <random>

#include "loopback_server.h"
#include "resolver_test_fixture.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

using services::AnswerMode;

struct Opened {
  std::string address;  // "{live}" for the live-stream host; a trailing "*" matches any rest
  bool flashByDefault;
  PlayerKind player;
};

struct FailureCase {
  const char* item;
  std::vector<Opened> opened;
  const char* title;
};

// What each chain does when no service gives anything usable.
const FailureCase kCases[] = {
    // The request address itself, with the (missing) page title.
    {"101", {{"http://{live}/Test/Home/Url.asp?Id=101&Name=*", false, PlayerKind::kWmp}}, ""},
    {"zevo://12345|Name", {{"http://{live}/Test/Home/Url.asp?Id=12345&Name=*", false, PlayerKind::kWmp}}, "Name"},
    {"http://relay.lumelo.cn/x.asp?Zevo=Play&ID=101",
     {{"http://{live}/Test/Home/Url.asp?Id=101&Name=*", false, PlayerKind::kWmp}},
     ""},
    // "http://" and nothing after it, which the Flash player takes as a pair.
    {"zevo://hd@5", {{"http://|", true, PlayerKind::kFlash}}, ""},
    // The empty address; with no media name the title becomes the item.
    {"mp3://abc-def", {{"", false, PlayerKind::kWmp}}, "mp3://abc-def"},
    // Nothing at all.
    {"http://www.56.com/u/v_MTIzNDU2.html", {}, ""},
    {"http://page.video.qq.cn/p/videopl?v=q0012abcd", {}, ""},
};

class ResolverFailureTest : public test::ResolverTest {
 protected:
  void runCases() {
    for (const FailureCase& c : kCases) {
      SCOPED_TRACE(c.item);
      target_ = {};
      std::string item = c.item;
      play(item);
      ASSERT_EQ(target_.opened.size(), c.opened.size());
      for (std::size_t i = 0; i < c.opened.size(); ++i) {
        std::string want = ReplaceAll(c.opened[i].address, "{live}", context_.deployment.liveAddressHost);
        const std::string& seen = target_.opened[i].address;
        if (!want.empty() && want.back() == '*') {
          want.pop_back();
          EXPECT_TRUE(seen.starts_with(want)) << seen;
        } else {
          EXPECT_EQ(seen, want);
        }
        EXPECT_EQ(target_.opened[i].flashByDefault, c.opened[i].flashByDefault);
        EXPECT_EQ(target_.opened[i].player, c.opened[i].player);
      }
      EXPECT_EQ(target_.currentTitle, c.title);
    }
  }
};

TEST_F(ResolverFailureTest, EveryServiceDown) {
  context_.deployment = Deployment::loopback(test::UnusedLoopbackPort());
  runCases();
}

TEST_F(ResolverFailureTest, EveryServiceAnswersEmpty) {
  services_.setAllModes(AnswerMode::kEmpty);
  runCases();
}

TEST_F(ResolverFailureTest, EveryServiceAnswersWithoutTheMarkers) {
  services_.setAllModes(AnswerMode::kWithoutMarkers);
  runCases();
}

TEST_F(ResolverFailureTest, EveryServiceAnswersFiveMegabytesOfGarbage) {
  services_.setAllModes(AnswerMode::kGarbage);
  runCases();
  // The garbage really came, once per request the chains make.
  EXPECT_EQ(services_.requestCount(), 9u);
}

TEST_F(ResolverFailureTest, RefusedSignatureReachesThePlayerAsThePage) {
  // A client that signs with other constants is refused; the refusal page
  // is no zevo item, so the request address is opened and no title is learnt.
  context_.deployment.signNumber = "999999999";
  std::string item = "101";
  play(item);
  ASSERT_EQ(target_.opened.size(), 1u);
  EXPECT_TRUE(target_.opened[0].address.starts_with("http://" + host_.host() + "/Test/Home/Url.asp?Id=101&"));
  EXPECT_EQ(target_.currentTitle, "");
  EXPECT_TRUE(services_.requests(services::ResolverEndpoint::kLiveTv).empty());
}

TEST_F(ResolverFailureTest, StalledServicesHoldPlayOnlyForTheRequestLimits) {
  services_.setAllModes(AnswerMode::kStalled);
  // Lives on the heap: the fixture's context outlives this body's locals.
  const auto quick = std::make_unique<PageRequestObject>(PageRequestObject{{1, 1, 2}});
  context_.requests = quick.get();
  struct Case {
    const char* item;
    int requests;
  } cases[] = {{"101", 1}, {"mp3://abc-def", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    target_ = {};
    std::string item = c.item;
    const auto start = std::chrono::steady_clock::now();
    play(item);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Each request gives up at its one-second stall limit (two at most).
    EXPECT_LT(seconds, 2.0 * c.requests + 1.0);
    EXPECT_EQ(target_.opened.size(), 1u);
  }
}

TEST_F(ResolverFailureTest, RandomItemsEndQuietly) {
  // Items stitched from the pieces the chains look at, against live
  // services: every play ends, opens at most two addresses (a 56 page with
  // both id styles) and makes a bounded number of requests. Seeded, so a
  // failure repeats.
  static const std::string_view pieces[] = {
      "zevo://", "ZEVO:", "hd@", "@", "|", "$", "$$", "/", "mp3://", "rtmp://", "http://", "101", "104", "107",
      "5", "-", "abc", "?Zevo=Play&ID=", "http://www.56.com/", "http://56.com/", "/v_", "vid-", ".html",
      "http://page.video.qq.cn/", "videopl?v=", "q0012abcd", "MTIzNDU2", ".flv", "中", "\x81", "%u",
      std::string_view("\0", 1)};
  std::mt19937 engine(20061208);
  std::size_t requests = 0, opened = 0;
  for (int i = 0; i < 300; ++i) {
    std::string item;
    const int length = std::uniform_int_distribution<int>(1, 6)(engine);
    for (int k = 0; k < length; ++k) item += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(engine)];
    SCOPED_TRACE(item);
    target_ = {};
    services_.clearRequests();
    play(item);
    EXPECT_LE(target_.opened.size(), 2u);
    EXPECT_LE(services_.requestCount(), static_cast<std::size_t>(3 * ItemDispatcher::kMaxNesting));
    requests += services_.requestCount();
    opened += target_.opened.size();
  }
  // The pieces reach the services and the players, not only the parsers.
  EXPECT_GT(requests, 30u);
  EXPECT_GT(opened, 100u);
}

}  // namespace
}  // namespace lumelo
