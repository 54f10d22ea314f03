// BackgroundSearch against the loopback search sites: the same effects as
// the flows run on the calling thread, applied on the interface thread,
// which keeps answering while a service stalls.
#include "online/background_search.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "event_wait.h"
#include "online/result_row.h"
#include "search_test_fixture.h"
#include "stall_probe.h"

namespace lumelo {
namespace {

using services::AnswerMode;
using services::SearchSiteEndpoint;
using Lines = std::vector<std::string>;

// A log that notes the threads its calls come on.
class ThreadCheckedLog : public test::SearchLog {
 public:
  // Each override counts a call made off the interface thread and then passes it on, so the lines
  // stay as test::SearchLog writes them.
  void AddEntry(const std::string& title, const std::string& detail, const std::string& extra,
                const std::string& address) override {
    note();
    SearchLog::AddEntry(title, detail, extra, address);
  }
  void ClearPlaylist() override {
    note();
    SearchLog::ClearPlaylist();
  }
  void play(const std::string& item) override {
    note();
    SearchLog::play(item);
  }
  void showResultList() override {
    note();
    SearchLog::showResultList();
  }
  void clearRows() override {
    note();
    SearchLog::clearRows();
  }
  void addRow(const std::string& number, const std::string& title, const std::string& address) override {
    note();
    SearchLog::addRow(number, title, address);
  }

  int callsOffTheInterfaceThread = 0;

 private:
  void note() {
    // The interface thread is the thread of the QCoreApplication instance, where background
    // results must be applied.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++callsOffTheInterfaceThread;
  }
};

class BackgroundSearchTest : public test::SearchTest {
 protected:
  BackgroundSearch& background() {
    // The object is built on first use, so a test can set limits_ before it exists, as
    // FailingServicesGiveTheSameEffectsToo does with quick limits.
    if (!background_) background_ = std::make_unique<BackgroundSearch>(deployment_, limits_, ports());
    return *background_;
  }
  // All three ports go to async_, mirroring the synchronous run, which passes log_ for each.
  BackgroundSearch::Ports ports() { return {async_, async_, async_}; }
  bool waitIdle(int ms = 10000) {
    // Idle means both the search road and the row road have finished; the default wait is 10 s.
    return test::WaitUntil([this] { return !background().searching() && !background().resolving(); }, ms);
  }

  // The lines of `source` over `text` on the calling thread, then in the
  // background; each run starts with fresh logs and request lists.
  std::pair<Lines, Lines> bothRoads(int source, const std::string& text) {
    log_.lines.clear();
    sites_.clearRequests();
    SearchSources(deployment_, {*net_, log_, log_, log_}).Search(source, text);
    // The synchronous run's request count is kept so the background run can be held to exactly as
    // many requests.
    const std::size_t requests = sites_.requestCount();
    async_.lines.clear();
    sites_.clearRequests();
    background().search(source, text);
    EXPECT_TRUE(waitIdle());
    EXPECT_EQ(sites_.requestCount(), requests);
    return {log_.lines, async_.lines};
  }

  HttpSearchFetcher::Limits limits_;
  ThreadCheckedLog async_;
  std::unique_ptr<BackgroundSearch> background_;
};

TEST_F(BackgroundSearchTest, EverySourceHasTheEffectsOfTheFlowOnTheCallingThread) {
  const std::string plain = withHost("http://{host}/video/abc/1.mp4");
  // The cases span sources 0 to 6, texts with and without results, three kinds of address for
  // source 5, and -1 and 7, which both roads must treat alike.
  const struct {
    int source;
    std::string text;
  } cases[] = {
      {0, "让子弹飞"}, {0, "大话"},     {0, "无此片"},   {1, "仙剑奇侠传"},
      {2, "夜来香"},   {3, "甜蜜蜜"},   {4, "让子弹飞"}, {4, "无此片"},
      {5, "http://v.qq.com/cover/k/kkyx1lgfl3lrbh8.html"}, {5, "http://www.m1905.com/vod/play/583927.shtml"},
      {5, plain},      {6, "家有儿女"}, {6, "武林"},     {6, "无此剧"},
      {-1, "让子弹飞"}, {7, "让子弹飞"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.source) + " " + c.text);
    const auto [sync, async] = bothRoads(c.source, c.text);
    EXPECT_EQ(async, sync);
  }
  EXPECT_EQ(async_.callsOffTheInterfaceThread, 0);
}

TEST_F(BackgroundSearchTest, FailingServicesGiveTheSameEffectsToo) {
  limits_ = QuickLimits();
  // Empty answers and answers without markers are tried for sources 0, 1, 4 and 6, then for a
  // source 5 address.
  for (const AnswerMode mode : {AnswerMode::kEmpty, AnswerMode::kWithoutMarkers}) {
    sites_.setAllModes(mode);
    for (const int source : {0, 1, 4, 6}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " " + std::to_string(source));
      const auto [sync, async] = bothRoads(source, "让子弹飞");
      EXPECT_EQ(async, sync);
    }
    const auto [sync, async] = bothRoads(5, "http://v.qq.com/cover/k/kkyx1lgfl3lrbh8.html");
    EXPECT_EQ(async, sync);
  }
}

TEST_F(BackgroundSearchTest, ARequestTheFlowsWouldIgnoreDropsNothing) {
  search(SearchSource::kThirdSiteSeries, "家有儿女");
  const Lines rows = log_.only("row");
  ASSERT_EQ(rows.size(), 4u);
  log_.lines.clear();
  search(SearchSource::kFilms, "让子弹飞");
  // The expected lines come from one source 0 search and one row resolution on the calling thread,
  // and nothing else.
  ResolveResultRow(rows[0].substr(rows[0].rfind('|') + 1), *net_, log_);

  // Their effects cannot have come yet: they come through the event loop.
  background().search(0, "让子弹飞");
  background().resolveRow(rows[0].substr(rows[0].rfind('|') + 1));
  background().search(-1, "让子弹飞");
  // The later calls with -1, kSearchSourceCount and "x" must not cancel the earlier real requests,
  // since the wanted lines are exactly those of the two real ones.
  background().search(kSearchSourceCount, "让子弹飞");
  background().resolveRow("x");
  EXPECT_TRUE(background().searching());
  EXPECT_TRUE(background().resolving());
  ASSERT_TRUE(waitIdle());
  // The two roads' effects come in whichever order their answers do.
  Lines got = async_.lines;
  Lines want = log_.lines;
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

TEST_F(BackgroundSearchTest, ResultRowsResolveAsOnTheCallingThread) {
  search(SearchSource::kThirdSiteSeries, "家有儿女");
  Lines addresses;
  for (const std::string& row : log_.only("row")) addresses.push_back(row.substr(row.rfind('|') + 1));
  ASSERT_EQ(addresses.size(), 4u);
  // Besides the four real rows, the addresses include an empty one, a one-letter one, a non-ASCII
  // one and a host address with an unknown id.
  addresses.insert(addresses.end(), {"", "x", "中", withHost("http://{host}/code/vinfo.php?id=nothing")});
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    log_.lines.clear();
    ResolveResultRow(address, *net_, log_);
    async_.lines.clear();
    background().resolveRow(address);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(async_.lines, log_.lines);
  }
  EXPECT_EQ(async_.callsOffTheInterfaceThread, 0);
}

TEST_F(BackgroundSearchTest, AStalledServiceNeitherFreezesTheInterfaceNorHoldsANewerSearch) {
  for (const int source : {0, 4, 5, 6}) {
    SCOPED_TRACE(source);
    sites_.setAllModes(AnswerMode::kStalled);
    sites_.clearRequests();
    async_.lines.clear();
    test::StallProbe probe;
    const std::string text = source == 5 ? "http://v.qq.com/cover/k/kkyx1lgfl3lrbh8.html" : "让子弹飞";
    background().search(source, text);
    // Waiting for the first request ensures the search is really stuck on the stalled service
    // before the checks.
    ASSERT_TRUE(test::WaitUntil([this] { return sites_.requestCount() == 1; }));
    test::Pump(200);
    EXPECT_TRUE(background().searching());
    // StallProbe reports the longest gap in the event loop. Staying under 50 ms while the service
    // stalls shows the interface thread kept running.
    EXPECT_LT(probe.longestGapMs(), 50);
    EXPECT_TRUE(async_.lines.empty());

    // The newer search: only its effects, those of a search on its own.
    sites_.setAllModes(AnswerMode::kNormal);
    // Searching again replaces the stalled search. The comparison below shows none of the stalled
    // search's effects got mixed in.
    background().search(source, text);
    ASSERT_TRUE(waitIdle());
    test::Pump(100);
    EXPECT_LT(probe.longestGapMs(), 50);
    log_.lines.clear();
    SearchSources(deployment_, {*net_, log_, log_, log_}).Search(source, text);
    // Checking that the log is non-empty keeps the equality from passing on two empty logs.
    EXPECT_FALSE(log_.lines.empty());
    EXPECT_EQ(async_.lines, log_.lines);
  }
}

TEST_F(BackgroundSearchTest, ARowStalledOnTheScriptIsDroppedForANewerOne) {
  search(SearchSource::kThirdSiteSeries, "家有儿女");
  const Lines rows = log_.only("row");
  ASSERT_EQ(rows.size(), 4u);
  // Only the address script stalls, so the row road blocks while the search road stays free.
  sites_.setMode(SearchSiteEndpoint::kAddressScript, AnswerMode::kStalled);
  test::StallProbe probe;
  background().resolveRow(rows[0].substr(rows[0].rfind('|') + 1));
  ASSERT_TRUE(test::WaitUntil([this] { return sites_.requests(SearchSiteEndpoint::kAddressScript).size() == 1; }));
  test::Pump(200);
  EXPECT_LT(probe.longestGapMs(), 50);
  // The search road goes on meanwhile.
  background().search(3, "甜蜜蜜");
  ASSERT_TRUE(test::WaitUntil([this] { return !background().searching(); }));
  EXPECT_EQ(async_.lines, (Lines{"play mp3://甜蜜蜜", "add 甜蜜蜜|网络音乐|04:09|mp3://甜蜜蜜"}));

  sites_.setMode(SearchSiteEndpoint::kAddressScript, AnswerMode::kNormal);
  async_.lines.clear();
  const std::string second = rows[1].substr(rows[1].rfind('|') + 1);
  // The second row replaces the first, which is still stalled on the script.
  background().resolveRow(second);
  ASSERT_TRUE(waitIdle());
  log_.lines.clear();
  ResolveResultRow(second, *net_, log_);
  EXPECT_EQ(async_.lines, log_.lines);
  EXPECT_EQ(async_.lines.size(), 3u);
  test::Pump(100);
  // The count is still three after more pumping, so the dropped first row never adds effects late.
  EXPECT_EQ(async_.lines.size(), 3u);
}

TEST_F(BackgroundSearchTest, DestroyedWhileStalledItReturnsAtOnceAndAppliesNothing) {
  // The program's own limits, far longer than the test.
  sites_.setAllModes(AnswerMode::kStalled);
  // Both roads are stalled at once under the default limits_.
  background().search(6, "家有儿女");
  background().resolveRow(scriptAddress("19rrok4n01"));
  ASSERT_TRUE(test::WaitUntil([this] {
    return sites_.requests(SearchSiteEndpoint::kThirdSite).size() == 1 &&
           sites_.requests(SearchSiteEndpoint::kAddressScript).size() == 1;
  }));
  QElapsedTimer clock;
  clock.start();
  background_.reset();
  // The reset must return without waiting for either stalled request.
  EXPECT_LT(clock.elapsed(), 1500);
  sites_.setAllModes(AnswerMode::kNormal);
  // With the services answering again and the loop pumped, nothing from the destroyed object may
  // be applied.
  test::Pump(300);
  EXPECT_TRUE(async_.lines.empty());
}

}  // namespace
}  // namespace lumelo
