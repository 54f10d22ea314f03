// The DJ list: the list page and download page readers, the thunder link
// decoder, the random pick and press, and the prefetch against the loopback
// DJ site, on a worker thread through DjListLoader.
#include "shell/dj_list.h"
#include "shell/dj_list_loader.h"
#include "shell/dj_random_play.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "event_wait.h"
#include "loopback_server.h"
#include "online/http/read_url.h"
#include "services/dj_site_service.h"
#include "services/media_files.h"
#include "services/service_host.h"
#include "streams/base64_codec.h"
#include "temp_dir.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

using services::DjSiteEndpoint;
using services::DjSiteService;
using services::DjTrack;

// The standard Base64 alphabet, passed to the codec explicitly.
constexpr std::string_view kStandardBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string thunder(std::string_view address) {
  return Base64Encode("AA" + std::string(address) + "ZZ", kStandardBase64);
}

// What the player keeps of a track name: the page is read without spaces.
std::string shownName(const DjTrack& t) { return ReplaceAll(ReplaceAll(t.name, " ", ""), "　", ""); }

// Turns tracks into the entries ListDjPage should yield: the space-stripped name, then the id
// inside "{[" and "]}". A track named "DJ 一" with id 7 gives "DJ一{[7]}".
std::vector<std::string> pairsOf(const std::vector<DjTrack>& tracks) {
  std::vector<std::string> pairs;
  for (const DjTrack& t : tracks) pairs.push_back(shownName(t) + "{[" + t.id + "]}");
  return pairs;
}

// The loopback DJ site; its tone file is a few marked bytes, enough to see
// that a decoded address reaches it.
class DjSiteTest : public ::testing::Test {
 protected:
  // The tone file is written before the host starts. The deployment reads the host's port only
  // after start.
  void SetUp() override {
    media_.write(services::kMp3Song, kToneBytes);
    host_.start();
    deployment_ = Deployment::loopback(host_.port());
  }

  static constexpr std::string_view kToneBytes = "ID3\x03 a DJ tone";
  test::TempDir media_;
  services::ServiceHost host_;
  // site_ is built from host_ and media_, which are declared above it and so are constructed
  // first.
  DjSiteService site_{host_, media_.path()};
  Deployment deployment_;
};

// --- ListDjPage ---------------------------------------------------------

TEST_F(DjSiteTest, ListPageGivesNamesWithIdsAndTheSummary) {
  // Pages 1, 7 and 300 cover the first page, a middle one and the last of the 300 that the summary
  // reports.
  struct Case {
    int page;
    std::string summary;
  } cases[] = {
      {1, "歌曲总数（6000）总页数（300）当前页（1）"},
      {7, "歌曲总数（6000）总页数（300）当前页（7）"},
      {300, "歌曲总数（6000）总页数（300）当前页（300）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // The list starts with a stale entry, which shows that a successful read replaces the whole
    // list rather than appending to it.
    DjList list{"left over"};
    EXPECT_EQ(ListDjPage(list, 1, c.page, deployment_), c.summary);
    EXPECT_EQ(list, pairsOf(DjSiteService::TracksOn(1, c.page)));
  }
  // Only the last request is checked; its path carries group 1 and page 300.
  EXPECT_EQ(site_.requests(DjSiteEndpoint::kListPage).back(), "/html/1/List_1_300.html");

  // A second group and page shows that both numbers reach the request path: group 4, page 2 asks
  // "/html/4/List_4_2.html".
  DjList other;
  ListDjPage(other, 4, 2, deployment_);
  EXPECT_EQ(other, pairsOf(DjSiteService::TracksOn(4, 2)));
  EXPECT_EQ(site_.requests(DjSiteEndpoint::kListPage).back(), "/html/4/List_4_2.html");
}

TEST_F(DjSiteTest, NamesWithoutIdsFailAndKeepTheList) {
  // One name more than there are ids: a play link outside a row.
  site_.setListPageRewrite([](std::string page) {
    // Inserting an extra play-target link before the block end gives one more name than there are
    // ids, so names and ids cannot be paired.
    return ReplaceAll(page, "<DIV class=t_border>",
                      "<p><a href=\"/play/0.htm\" target=\"play\">连播全部</a></p>\r\n<DIV class=t_border>");
  });
  DjList list{"夜店舞曲{[7]}", "慢摇{[8]}"};
  const DjList before = list;
  // A failed read returns "获取失败" and leaves the list exactly as it was. An unreachable site
  // instead empties the list.
  EXPECT_EQ(ListDjPage(list, 1, 3, deployment_), "获取失败");
  EXPECT_EQ(list, before);
}

TEST_F(DjSiteTest, BlockEndMarkerIsCaseSensitive) {
  site_.setListPageRewrite(
      [](std::string page) { return ReplaceAll(page, "<DIV class=t_border>", "<div class=t_border>"); });
  DjList list{"left over"};
  // No block without its exact end marker: no tracks, but the pager still reads.
  EXPECT_EQ(ListDjPage(list, 1, 9, deployment_), "歌曲总数（6000）总页数（300）当前页（9）");
  EXPECT_TRUE(list.empty());
}

// With nothing listening on the port there is no page text. The list is emptied, and each
// bracketed part of the summary is empty rather than the call failing.
TEST(DjListPage, UnreachableSiteGivesNoTracksAndEmptyParts) {
  DjList list{"left over"};
  EXPECT_EQ(ListDjPage(list, 1, 1, Deployment::loopback(test::UnusedLoopbackPort())),
            "歌曲总数（）总页数（）当前页（）");
  EXPECT_TRUE(list.empty());
}

TEST(DjListPage, SpacesGoOnCharacterBoundaries) {
  // "啊" is B0 A1: with the A1 A4 of "·" after it, a byte search would find
  // a full-width space (A1 A1) across the two characters.
  const std::string body =
      "</ul></DIV>\t<li>value= 1 /></li>< li class=x><a target=\"play\">DJ 啊·B　版</a>\r\n"
      "value=2\t/></li><li class=x><a  target=\"play\">　</a><DIV class=t_border>";
  // The body also shows how ids are read. The id is taken after "value=" up to "/>" with ordinary
  // spaces removed but a tab kept, so the second id is "2\t". A name made only of a full-width
  // space still yields an entry, with an empty name.
  DjList list;
  ReadDjListPage(body, list);
  EXPECT_EQ(list, (DjList{"DJ啊·B版{[1]}", "{[2\t]}"}));
}

// --- Thunder links ----------------------------------------------------------

TEST(DecodeThunderLink, Table) {
  // Embedded zero bytes need an explicit length. With 19 bytes the zero sits inside the address;
  // with 23 bytes it sits after "ZZ".
  const std::string zeroInside = Base64Encode(std::string("AAhttp://h/a\0.mp3ZZ", 19), kStandardBase64);
  const std::string zeroAfter = Base64Encode(std::string("AAhttp://h/a.mp3ZZ\0tail", 23), kStandardBase64);
  struct Case {
    std::string link;
    std::string address;
  } cases[] = {
      {thunder("http://dj.example.cn/mp3/2008/夜店舞曲.mp3"), "http://dj.example.cn/mp3/2008/夜店舞曲.mp3"},
      {thunder("http://h/a.mp3"), "http://h/a.mp3"},      // 18 bytes: "==" fill
      {thunder("http://h/ab.mp3"), "http://h/ab.mp3"},    // 19 bytes: "=" fill
      {thunder("http://h/abc.mp3"), "http://h/abc.mp3"},  // 20 bytes: no fill
      {thunder("http://h/a.mp3").substr(1), ""},          // length not a multiple of 4
      {thunder("http://h/a.mp3") + "QQ", ""},
      {"", ""},
      {zeroInside, ""},  // the text ends before "ZZ"
      {zeroAfter, "http://h/a.mp3"},
      {Base64Encode("http://h/a.mp3", kStandardBase64), ""},  // no markers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(DecodeThunderLink(c.link), c.address);
  }
}

TEST(DjDownloadAddress, TakesOnlyWebAddressesFromThePage) {
  // Builds a download page line with the link inside an href and the exact "</A></li>" ending.
  // Each case varies only the address, except the one with a lowercase ending.
  auto page = [](std::string_view address) {
    return "<li><a href=\"thunder://" + thunder(address) + "\">迅雷专用高速下载</A></li>";
  };
  // Only addresses that start with http, in any letter case, come through. Local paths, other
  // schemes, an address holding a line break, a lowercase "</a>" end and a page with no link all
  // give an empty string.
  struct Case {
    std::string page;
    std::string address;
  } cases[] = {
      {page("http://h/djmp3/慢摇.mp3"), "http://h/djmp3/慢摇.mp3"},
      {page("HTTPS://h/a.mp3"), "HTTPS://h/a.mp3"},
      {page("file:///etc/passwd"), ""},
      {page("/home/user/song.mp3"), ""},
      {page("C:\\music\\a.mp3"), ""},
      {page("mp3://月亮代表我的心"), ""},
      {page("http://h/a.mp3\r\nX: y"), ""},
      {"<li><a href=\"thunder://" + thunder("http://h/a.mp3") + "\">迅雷专用高速下载</a></li>", ""},  // case of the end
      {"<html>该舞曲不存在</html>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(DjDownloadAddress(c.page), c.address);
  }
}

// --- The pick and the press ---------------------------------------------

TEST(PickDjPosition, StaysWithinTheLowestPickAndTheListLength) {
  // A fixed seed makes the run repeatable, and 2000 draws over seven possible positions leave next
  // to no chance of missing one.
  std::mt19937 rng(12345);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(PickDjPosition(10, 4, rng));
  // Positions count from 1 up to and including the list length: with 10 tracks and a lowest pick
  // of 4, every value from 4 to 10 appears.
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7, 8, 9, 10}));

  // Each of these edge cases has only one possible answer. Fewer tracks than the lowest pick, or
  // an empty list, give 0. A lowest pick equal to the length gives that position. A lowest pick of
  // 0 on a one-track list still gives 1, so 0 only ever means no pick.
  struct Case {
    int n, k, only;
  } cases[] = {{3, 4, 0}, {0, 1, 0}, {0, 0, 0}, {4, 4, 4}, {1, 1, 1}, {1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " " << c.k);
    EXPECT_EQ(PickDjPosition(c.n, c.k, rng), c.only);
  }
}

TEST(PlayRandomDj, PlaysACopyAndAppendsTheRewrittenAddress) {
  // Row 0 is the current row before the call. The test checks that the DJ row is appended after it
  // without taking the current mark.
  PlaylistStore store;
  store.AddEntry("频道", "央视", "", "101");
  store.at(0).drawState = kCurrentRow;
  store.currentIndex = 0;
  const DjList list{"http://h/djmp3/一.mp3", "http://h/djmp3/二.mp3", "http://h/djmp3/三.mp3", "http://h/djmp3/四.mp3"};
  std::vector<std::string> played;
  // The lowest pick of "DJ慢摇" is 4: with four tracks only the fourth can come.
  const int row = PlayRandomDj(
      list, "DJ慢摇", 4,
      [&](std::string& a) {
        played.push_back(a);
        a = "http://h/djmp3/重写.mp3";
      },
      store);
  EXPECT_EQ(played, (std::vector<std::string>{"http://h/djmp3/四.mp3"}));
  EXPECT_EQ(list[3], "http://h/djmp3/四.mp3");
  // The returned row is the index of the appended entry: 1, after the existing channel row.
  ASSERT_EQ(row, 1);
  const PlaylistEntry& e = store.at(1);
  EXPECT_EQ(e.title, "重写");
  EXPECT_EQ(e.detail, "DJ慢摇");
  EXPECT_EQ(e.extra, "");
  EXPECT_EQ(e.address, "http://h/djmp3/重写.mp3");
  EXPECT_EQ(store.currentIndex, 0);
  EXPECT_EQ(store.at(0).drawState, kCurrentRow);
  // The new row's draw state equals its stripe state, so it is not drawn as the current row.
  EXPECT_EQ(e.drawState, e.stripeState);
}

TEST(PlayRandomDj, EachIconKeepsToItsLowestPick) {
  const DjList list{"http://h/1.mp3", "http://h/2.mp3", "http://h/3.mp3", "http://h/4.mp3", "http://h/5.mp3"};
  // For each icon, 300 random plays must reach every track from the icon's lowest pick to the end,
  // and none before it. Each play appends exactly one row, labelled with the icon's group.
  for (const DjIcon& icon : kDjIcons) {
    SCOPED_TRACE(icon.group);
    PlaylistStore store;
    std::set<std::string> played;
    for (int i = 0; i < 300; ++i)
      PlayRandomDj(
          list, icon.group, icon.lowestPick, [&](std::string& a) { played.insert(a); }, store);
    // list.begin() + lowestPick - 1 turns the 1-based lowest pick into an index: a lowest pick of
    // 3 keeps tracks 3 to 5.
    EXPECT_EQ(played, std::set<std::string>(list.begin() + icon.lowestPick - 1, list.end()));
    EXPECT_EQ(store.size(), 300);
    EXPECT_EQ(store.at(299).detail, icon.group);
  }
}

TEST(PlayRandomDj, FewerTracksThanTheLowestPickDoNothing) {
  PlaylistStore store;
  int plays = 0;
  const DjPlay play = [&](std::string&) { ++plays; };
  // When the list is shorter than the lowest pick, including an empty list, the call returns -1
  // without calling play or touching the store.
  EXPECT_EQ(PlayRandomDj({"http://h/a.mp3", "http://h/b.mp3"}, "DJ国外", 3, play, store), -1);
  EXPECT_EQ(PlayRandomDj({}, "DJ现场", 1, play, store), -1);
  EXPECT_EQ(plays, 0);
  EXPECT_TRUE(store.empty());
}

// --- The prefetch -------------------------------------------------------

TEST_F(DjSiteTest, PrefetchGivesEachTracksDownloadAddress) {
  // Page 5 of group 1 costs one list page request, then one download page request per track, asked
  // by track id in list order. Each returned address matches the site's own track URL.
  const DjList addresses = PrefetchDjList(deployment_, 5);
  const std::vector<DjTrack> tracks = DjSiteService::TracksOn(1, 5);
  ASSERT_EQ(addresses.size(), tracks.size());
  std::vector<std::string> asked;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    EXPECT_EQ(addresses[i], site_.trackUrl(tracks[i]));
    asked.push_back("/Down.asp?id=" + tracks[i].id);
  }
  EXPECT_EQ(site_.requests(DjSiteEndpoint::kListPage), (std::vector<std::string>{"/html/1/List_1_5.html"}));
  EXPECT_EQ(site_.requests(DjSiteEndpoint::kDownloadPage), asked);
  // The address is the site's own track.
  EXPECT_EQ(ReadUrl(addresses[0]), kToneBytes);
}

TEST_F(DjSiteTest, PrefetchKeepsTracksWhoseLinkIsMissing) {
  // A download page without its link, or one of garbage, still keeps a slot for its track. The
  // result is a full page of empty strings, so positions stay aligned with the list.
  site_.setMode(DjSiteEndpoint::kDownloadPage, services::AnswerMode::kWithoutMarkers);
  EXPECT_EQ(PrefetchDjList(deployment_, 2), DjList(services::kDjTracksPerPage, ""));

  site_.setMode(DjSiteEndpoint::kDownloadPage, services::AnswerMode::kGarbage);
  EXPECT_EQ(PrefetchDjList(deployment_, 2), DjList(services::kDjTracksPerPage, ""));
}

TEST_F(DjSiteTest, PrefetchOfAFailedListPageAsksNothingMore) {
  // Two failures are tried: an empty list page, then a page where each "value=" gains an extra id
  // before it, giving more ids than names. Both times the prefetch returns nothing and no download
  // page is asked.
  site_.setMode(DjSiteEndpoint::kListPage, services::AnswerMode::kEmpty);
  EXPECT_TRUE(PrefetchDjList(deployment_, 2).empty());
  site_.setListPageRewrite(
      [](std::string page) { return ReplaceAll(page, "value=", "value=1 /></li><li class=x>value="); });
  site_.setMode(DjSiteEndpoint::kListPage, services::AnswerMode::kNormal);
  EXPECT_TRUE(PrefetchDjList(deployment_, 2).empty());
  EXPECT_TRUE(site_.requests(DjSiteEndpoint::kDownloadPage).empty());
}

TEST_F(DjSiteTest, StoppedPrefetchMakesNoFurtherRequest) {
  std::stop_source stop;
  int fetches = 0;
  // The stop is requested inside the third fetch, which follows the list page and one download
  // page. That fetch still returns its body, but the prefetch asks nothing more and returns an
  // empty list rather than a partial one.
  const DjFetch fetch = [&](const std::string& address) {
    if (++fetches == 3) stop.request_stop();
    return ReadUrl(address);
  };
  EXPECT_TRUE(PrefetchDjList(deployment_, 1, stop.get_token(), fetch).empty());
  EXPECT_EQ(fetches, 3);
  EXPECT_EQ(site_.requests(DjSiteEndpoint::kDownloadPage).size(), 2u);
}

TEST(DjListPage, RandomPagesStayInRange) {
  // Only the smallest and largest pages seen are checked, so both ends must be reached in 20000
  // draws; gaps in between would not be caught.
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) seen.insert(RandomDjPage());
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), kDjPageCount);
}

// --- The loader -----------------------------------------------------------

// Where the loader's requests ran and whether they have all returned; shared
// with the worker, which may outlive the test's objects.
struct FetchLog {
  // Guards only the thread set; the two counters are atomic and read without it.
  std::mutex mutex;
  // Thread ids of every fetch, used to show that all fetches ran on one thread other than the
  // test's.
  std::set<Qt::HANDLE> threads;
  // running counts fetches in flight and finished counts those that returned, so running 0 with
  // finished 1 means the one stalled fetch came back.
  std::atomic<int> running{0};
  std::atomic<int> finished{0};
};

DjFetch loggedFetch(const std::shared_ptr<FetchLog>& log) {
  // The lambda holds its own shared_ptr copy of the log, so a worker that outlives the test still
  // writes to live memory.
  return [log](const std::string& address) {
    {
      // The lock is released before the request, so a stalled request never blocks the test's
      // reads of the thread set.
      std::lock_guard lock(log->mutex);
      log->threads.insert(QThread::currentThreadId());
    }
    ++log->running;
    std::string body = ReadUrl(address, {2, 10});
    --log->running;
    ++log->finished;
    return body;
  };
}

TEST_F(DjSiteTest, LoaderDeliversOnItsOwnThread) {
  auto log = std::make_shared<FetchLog>();
  DjListLoader loader(deployment_);
  loader.setFetch(loggedFetch(log));
  Qt::HANDLE deliveredOn = nullptr;
  int deliveries = 0;
  // The connection has no receiver context, so the slot runs on whichever thread emits. Checking
  // that this is the test's thread shows the loader hands its result back before emitting.
  QObject::connect(&loader, &DjListLoader::loaded, [&] {
    deliveredOn = QThread::currentThreadId();
    ++deliveries;
  });
  loader.start(11);
  // isLoading is already true straight after start, before any result exists.
  EXPECT_TRUE(loader.isLoading());
  ASSERT_TRUE(test::WaitUntil([&] { return loader.isLoaded(); }, 20000));
  // Pumping the event loop lets any second, queued delivery arrive before the count is checked.
  test::Pump(50);
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(deliveredOn, QThread::currentThreadId());
  {
    std::lock_guard lock(log->mutex);
    // One thread handled the list page and all the download pages, and it is not the test's
    // thread.
    ASSERT_EQ(log->threads.size(), 1u);
    EXPECT_NE(*log->threads.begin(), QThread::currentThreadId());
  }
  ASSERT_EQ(loader.list().size(), static_cast<std::size_t>(services::kDjTracksPerPage));
  EXPECT_EQ(loader.list().front(), site_.trackUrl(DjSiteService::TracksOn(1, 11).front()));
  loader.start(12);  // only the first start counts
  test::Pump(50);
  EXPECT_EQ(deliveries, 1);
}

TEST_F(DjSiteTest, LoaderDestroyedBeforeItsResultArrivesDropsIt) {
  auto log = std::make_shared<FetchLog>();
  auto loader = std::make_unique<DjListLoader>(deployment_);
  loader->setFetch(loggedFetch(log));
  bool delivered = false;
  QObject::connect(loader.get(), &DjListLoader::loaded, [&] { delivered = true; });
  loader->start(4);
  // The result is posted but the event loop has not run yet.
  for (int i = 0; i < 2000 && log->finished < 1 + services::kDjTracksPerPage; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The extra 50 ms gives the worker time to post after its last fetch.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  loader.reset();
  test::Pump(100);
  EXPECT_FALSE(delivered);
}

// A list page that answers only when the test lets it.
class StalledSite {
 public:
  StalledSite() {
    // Each list page request counts itself and wakes waitForRequest. It then blocks until release
    // or 30 s, so a request can be held in flight while the loader is destroyed.
    server_.http().Get(R"(/html/.*)", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++arrived_;
      arrivedSignal_.notify_all();
      released_.wait_for(lock, std::chrono::seconds(30), [this] { return release_; });
      res.set_content(DjSiteService::ListPageHtml(1, 1), "text/html; charset=gbk");
    });
    // Counts download page requests; the stall test only checks that this count stays at 0.
    server_.http().Get("/Down.asp", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++downloads_;
      res.set_content("", "text/html");
    });
    server_.start();
  }
  ~StalledSite() {
    // Releasing first frees any handler still blocked before the server stops.
    release();
    server_.stop();
  }
  bool waitForRequest() {
    std::unique_lock lock(mutex_);
    // The predicate form covers spurious wake-ups and a request that arrived before the wait
    // began. It gives false after 10 s without a request.
    return arrivedSignal_.wait_for(lock, std::chrono::seconds(10), [this] { return arrived_ > 0; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    release_ = true;
    released_.notify_all();
  }
  int downloads() {
    std::lock_guard lock(mutex_);
    return downloads_;
  }
  int port() const { return server_.port(); }

 private:
  // Guards both counts and release_; both condition variables wait on it.
  std::mutex mutex_;
  std::condition_variable arrivedSignal_, released_;
  int arrived_ = 0;
  int downloads_ = 0;
  bool release_ = false;
  test::LoopbackServer server_;
};

TEST(DjListLoader, DestroyedWhileItsRequestStallsAbandonsItAndCrashesNothing) {
  StalledSite site;
  auto log = std::make_shared<FetchLog>();
  auto loader = std::make_unique<DjListLoader>(Deployment::loopback(site.port()));
  loader->setFetch(loggedFetch(log));
  bool delivered = false;
  QObject::connect(loader.get(), &DjListLoader::loaded, [&] { delivered = true; });
  loader->start(1);
  ASSERT_TRUE(site.waitForRequest());
  EXPECT_EQ(log->running, 1);
  // The stalled request is abandoned, not left to its limit (10 s here):
  // the worker has ended by the time the loader is gone.
  loader.reset();
  EXPECT_EQ(log->running, 0);
  EXPECT_EQ(log->finished, 1);

  // The site answers afterwards: the worker asked no download page, and
  // nothing is delivered.
  site.release();
  test::Pump(100);
  EXPECT_FALSE(delivered);
  EXPECT_EQ(site.downloads(), 0);
  EXPECT_EQ(log->finished, 1);
}

// --- Input the site was never meant to send ---------------------------------

TEST(DjListPage, RandomPagesAndLinksKeepThePromises) {
  // The pieces are page, pager and link markers, space characters, Chinese characters and lone
  // bytes from the two-byte range, a zero byte and link parts. They are mixed with random bytes so
  // the readers meet near-miss input.
  static const std::string_view pieces[] = {"</ul></DIV>",
                                            "<DIV class=t_border>",
                                            "<DIVclass=t_border>",
                                            "target=\"play\">",
                                            "</a>",
                                            "value=",
                                            "/></li><li class=",
                                            "{[",
                                            "]}",
                                            "<div id=\"right\">",
                                            "class='linkMthis'>",
                                            "首</a><A href=",
                                            "class='link'>共",
                                            "页",
                                            "class='linkNthis'>[",
                                            "]</a></li><A href=",
                                            "</a></div>",
                                            " ",
                                            "　",
                                            "\t",
                                            "中",
                                            "啊",
                                            "\xA1",
                                            "\x81",
                                            "\xFE",
                                            std::string_view("\0", 1),
                                            "thunder://",
                                            "\">迅雷专用高速下载</A></li>",
                                            "QUFodHRwOi8vaC9hLm1wM1pa",
                                            "=",
                                            "==",
                                            "AA",
                                            "ZZ",
                                            "http://",
                                            "file://"};
  // A fixed seed keeps every run the same.
  std::mt19937 engine(20080612);
  auto next = [&] {
    std::string s;
    // Each text has 0 to 40 items. An item is a random byte with a chance of 1 in 4, otherwise a
    // random piece.
    const int length = std::uniform_int_distribution<int>(0, 40)(engine);
    for (int i = 0; i < length; ++i) {
      if (std::uniform_int_distribution<int>(0, 3)(engine) == 0)
        s += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(engine));
      else
        s += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(engine)];
    }
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string text = next();
    DjList list{"before"};
    const std::string summary = ReadDjListPage(text, list);
    // The promises checked are these. A failed read leaves the list untouched; otherwise the
    // summary starts with the total part and every entry carries its id brackets. Any download
    // address starts with "http" in any case. A text whose length is not a multiple of 4 never
    // decodes.
    if (summary == "获取失败") {
      EXPECT_EQ(list, DjList{"before"});
    } else {
      EXPECT_TRUE(summary.starts_with("歌曲总数（"));
      for (const std::string& e : list) EXPECT_TRUE(ContainsText(e, "{["));
    }
    const std::string address = DjDownloadAddress(text);
    EXPECT_TRUE(address.empty() || StartsWithNoCase(address, "http"));
    if (text.size() % 4 != 0) {
      EXPECT_EQ(DecodeThunderLink(text), "");
    }
  }
}

}  // namespace
}  // namespace lumelo

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest removes its own flags from argv first. The Qt application object then lives for
  // the whole run, giving the loader's posted results and Pump an event loop.
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
