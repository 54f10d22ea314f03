// Search sites that are down, answer nothing, answer without the markers,
// send 5 MB of garbage or stall: no flow adds an entry or a row or plays
// an answer, and none waits longer than its requests' limits.
#include <chrono>
#include <string>
#include <vector>

#include "loopback_server.h"
#include "online/result_row.h"
#include "search_test_fixture.h"

namespace lumelo {
namespace {

using services::AnswerMode;
using Lines = std::vector<std::string>;

struct FailureCase {
  const char* name;
  SearchSource source;  // kThirdSiteSeries with row set: ResolveResultRow
  const char* text;
  bool row = false;
  Lines lines;  // what the flow still does
  int requests; // at most this many requests, each within the limits
};

const FailureCase kCases[] = {
    {"films", SearchSource::kFilms, "让子弹飞", false, {}, 2},
    {"series", SearchSource::kSeries, "仙剑奇侠传", false, {}, 2},
    {"second site", SearchSource::kSecondSite, "甄嬛传", false, {}, 2},
    {"cover page", SearchSource::kPageAddress, "http://v.qq.com/cover/a/b.html", false, {"clear"}, 1},
    {"vod page", SearchSource::kPageAddress, "http://www.m1905.com/vod/play/1.shtml", false, {"clear"}, 2},
    {"third site", SearchSource::kThirdSiteSeries, "家有儿女", false, {"show", "rows-clear"}, 1},
    {"result row", SearchSource::kThirdSiteSeries, "", true, {"clear"}, 1},
};

class SearchFailureTest : public test::SearchTest {
 protected:
  void runCases() {
    for (const FailureCase& c : kCases) {
      SCOPED_TRACE(c.name);
      log_.lines.clear();
      const auto start = std::chrono::steady_clock::now();
      if (c.row) {
        ResolveResultRow(scriptAddress("19rrok4n01"), *net_, log_);
      } else {
        search(c.source, c.text);
      }
      seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      EXPECT_EQ(log_.lines, c.lines);
    }
  }
  std::vector<double> seconds;
};

TEST_F(SearchFailureTest, EveryServiceDown) {
  deployment_ = Deployment::loopback(test::UnusedLoopbackPort());
  runCases();
}

TEST_F(SearchFailureTest, EveryServiceAnswersEmpty) {
  sites_.setAllModes(AnswerMode::kEmpty);
  runCases();
}

TEST_F(SearchFailureTest, EveryServiceAnswersWithoutTheMarkers) {
  sites_.setAllModes(AnswerMode::kWithoutMarkers);
  runCases();
}

TEST_F(SearchFailureTest, EveryServiceAnswersFiveMegabytesOfGarbage) {
  sites_.setAllModes(AnswerMode::kGarbage);
  runCases();
  // The garbage really came: every request of every flow was answered.
  EXPECT_EQ(sites_.requestCount(), 2u + 2u + 2u + 1u + 2u + 1u + 1u);
}

TEST_F(SearchFailureTest, StalledServicesHoldEachFlowOnlyForItsRequestLimits) {
  sites_.setAllModes(AnswerMode::kStalled);
  net_ = std::make_unique<HttpSearchFetcher>(QuickLimits());
  runCases();
  ASSERT_EQ(seconds.size(), std::size(kCases));
  for (std::size_t i = 0; i < seconds.size(); ++i) {
    SCOPED_TRACE(kCases[i].name);
    // Each request gives up at its limit of one or two seconds.
    EXPECT_LT(seconds[i], 2.0 * kCases[i].requests + 1.0);
  }
}

TEST_F(SearchFailureTest, MusicVideoAndSongNeedNoService) {
  deployment_ = Deployment::loopback(test::UnusedLoopbackPort());
  search(SearchSource::kSong, "甜蜜蜜");
  EXPECT_EQ(log_.lines, (Lines{"play mp3://甜蜜蜜", "add 甜蜜蜜|网络音乐|04:09|mp3://甜蜜蜜"}));
}

}  // namespace
}  // namespace lumelo
