// NewWindowRequest against the product's pages and the music-video service
// on loopback, with the real playlist store and fetcher; the player records
// what it is asked to play.
#include "online/new_window_request.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "event_wait.h"

#include "online/page_fetcher.h"
#include "online/play_page.h"
#include "scripted_player.h"
#include "services/media_files.h"
#include "services/product_web_service.h"
#include "services/resolver_services.h"
#include "shell/playlist_store.h"
#include "stall_probe.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

using services::ProductWebService;

// Linear search by id over the service's song list; an unknown id throws std::out_of_range
// carrying the id, so a mistyped id ends the test with an exception instead of a bad reference.
const services::WebSong& Song(const std::string& id) {
  for (const services::WebSong& song : ProductWebService::Songs())
    if (song.id == id) return song;
  throw std::out_of_range(id);
}

// The product's pages, the resolver services and a page whose player names
// whatever its "to" parameter says, on one loopback host.
struct LoopbackServices {
  // The body runs after every member is built, so both routes are registered on the host before
  // host.start() at the end.
  LoopbackServices() {
    resolvers.setCatalog(services::DemoResolverCatalog(Deployment::defaults()));
    // Echoes the "to" parameter unchanged as the player's URL, so a test chooses exactly what the
    // page names; the title's text before "--播放音乐" is "passwd".
    host.http().Get("/evil/play.asp", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("<title>passwd--播放音乐</title><param name=\"URL\" value=\"" + req.get_param_value("to") + "\">",
                      "text/html; charset=utf-8");
    });
    // A play page that answers only after "ms" milliseconds.
    host.http().Get("/slow/play.asp", [this](const httplib::Request& req, httplib::Response& res) {
      // Atomic because the handler runs on the host's thread while the test reads the count.
      ++slowRequests;
      // The wait goes through the host rather than a plain sleep. std::stol throws if "ms" is
      // missing, and every caller builds the address with slowPage.
      host.waitUnlessStopping(std::chrono::milliseconds(std::stol(req.get_param_value("ms"))));
      // The literal is GBK, converted so the body matches its UTF-8 content type.
      res.set_content(Utf8FromGbk("<title>慢--播放音乐</title><param name=\"URL\" value=\"http://127.0.0.1:9/slow.mp3\">"),
                      "text/html; charset=utf-8");
    });
    host.start();
  }

  // Declaration order is construction order: media must exist before resolvers takes its path, and
  // host before resolvers and web, which hold it by reference.
  test::TempDir media;
  services::ServiceHost host;
  services::ResolverServices resolvers{host, Deployment::defaults(), media.path()};
  ProductWebService web{host};
  std::atomic<int> slowRequests{0};
};

// The references and deployment_ follow services_, so the loopback port is known when deployment_
// is built. fetcher_, store_ and player_ come before request_, which is constructed from them.
class NewWindowRequestTest : public ::testing::Test {
 protected:
  NewWindowRequestTest() {
    // Both callbacks only append to logs, so a test sees each navigation and cover lookup as text,
    // in order.
    request_.navigate = [this](const std::string& address) { navigated_.push_back(address); };
    request_.startCoverLookup = [this](const std::string& title) { lookups_.push_back(title); };
  }

  // Returns a copy of the scripted player's log; each entry reads "play " followed by the address,
  // which is empty when nothing playable was found.
  std::vector<std::string> plays() const { return player_.calls; }

  LoopbackServices services_;
  services::ServiceHost& host_ = services_.host;
  services::ResolverServices& resolvers_ = services_.resolvers;
  ProductWebService& web_ = services_.web;
  const Deployment deployment_ = Deployment::loopback(host_.port());
  BlockingPageFetcher fetcher_{deployment_};
  PlaylistStore store_;
  test::ScriptedPlayer player_;
  NewWindowRequest request_{fetcher_, store_, player_, deployment_};
  std::vector<std::string> navigated_;
  std::vector<std::string> lookups_;
};

// The song path and the music-video path alike give detail "网络歌曲" and an empty extra, so only
// title and address differ between cases.
void ExpectEntry(const PlaylistEntry& entry, const std::string& title, const std::string& address) {
  EXPECT_EQ(entry.title, title);
  EXPECT_EQ(entry.detail, "网络歌曲");
  EXPECT_EQ(entry.extra, "");
  EXPECT_EQ(entry.address, address);
}

TEST_F(NewWindowRequestTest, PlayPageWithAMediaAddressAddsThePageTitleAndPlaysTheAddress) {
  // Song 101's page names a real media address, checked first so a change in the service shows up
  // here and not as a playback mismatch.
  const services::WebSong& song = Song("101");
  const std::string media = web_.playerAddress(song);
  ASSERT_EQ(media, host_.url("/media/song.mp3"));

  request_.handle(web_.playPageUrl(song.id));

  ASSERT_EQ(store_.size(), 1);
  ExpectEntry(store_.at(0), "小城故事", media);
  EXPECT_EQ(plays(), std::vector<std::string>{"play " + media});
  EXPECT_TRUE(lookups_.empty());
  EXPECT_TRUE(navigated_.empty());
  // Once for the address, once more for the title.
  EXPECT_EQ(web_.playPageRequests().size(), 2u);
}

TEST_F(NewWindowRequestTest, PlayPageWithASongKeyPlaysItAndStartsTheCoverLookup) {
  const services::WebSong& song = Song("102");
  request_.handle(web_.playPageUrl(song.id));

  ASSERT_EQ(store_.size(), 1);
  ExpectEntry(store_.at(0), "月亮代表我的心-邓丽君", "mp3://月亮代表我的心-邓丽君");
  EXPECT_EQ(plays(), std::vector<std::string>{"play mp3://月亮代表我的心-邓丽君"});
  EXPECT_EQ(lookups_, std::vector<std::string>{"月亮代表我的心-邓丽君"});
  EXPECT_TRUE(navigated_.empty());
  EXPECT_EQ(web_.playPageRequests().size(), 1u);
}

TEST_F(NewWindowRequestTest, MusicVideoLinkPlaysTheServiceAddressAndAddsTheLiveAddress) {
  const services::WebMusicVideo& video = ProductWebService::MusicVideos().front();
  const std::string link = ProductWebService::musicVideoLink(video);
  ASSERT_EQ(link, "mtv://夜来香/8801");

  request_.handle(link);

  EXPECT_EQ(plays(), std::vector<std::string>{"play " + resolvers_.mediaUrl(services::kFlvClip)});
  ASSERT_EQ(store_.size(), 1);
  ExpectEntry(store_.at(0), "夜来香", "http://" + host_.host() + "/liveurl/yyt.asp?夜来香/8801.flv");
  EXPECT_EQ(resolvers_.requests(services::ResolverEndpoint::kMusicVideoInfo), std::vector<std::string>{"夜来香/8801"});
  EXPECT_TRUE(navigated_.empty());
  EXPECT_TRUE(lookups_.empty());
}

// With no match the player gets the live-service address with a differently cased path, and the
// title is the text before the "/".
TEST_F(NewWindowRequestTest, AnUnknownMusicVideoPlaysTheLiveServiceFallback) {
  request_.handle("mtv://无此视频/1");
  EXPECT_EQ(plays(), std::vector<std::string>{"play http://" + host_.host() + "/LIveUrl/YYt.Asp?无此视频/1.flv"});
  ASSERT_EQ(store_.size(), 1);
  EXPECT_EQ(store_.at(0).title, "无此视频");
}

TEST_F(NewWindowRequestTest, OtherWebLinksAreShownInTheWebPageView) {
  const std::string page = host_.url("/corda/index.asp?page=2");
  request_.handle(page);
  EXPECT_EQ(navigated_, std::vector<std::string>{page});
  EXPECT_EQ(store_.size(), 0);
  EXPECT_TRUE(plays().empty());
}

TEST_F(NewWindowRequestTest, LinksOfOtherSchemesAreNeitherShownNorPlayed) {
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "mp3://demo", "about:blank", ""}) {
    request_.handle(link);
    EXPECT_TRUE(navigated_.empty()) << link;
  }
  EXPECT_EQ(store_.size(), 0);
  EXPECT_TRUE(plays().empty());
}

// Song 999 does not exist: the entry keeps the page's title "歌曲不存在" with no address, and the
// player is still called, with an empty address.
TEST_F(NewWindowRequestTest, PlayPageOfAnUnknownSongStillAddsAnEmptyEntryAndAsksToPlayIt) {
  request_.handle(web_.playPageUrl("999"));
  ASSERT_EQ(store_.size(), 1);
  ExpectEntry(store_.at(0), "歌曲不存在", "");
  EXPECT_EQ(plays(), std::vector<std::string>{"play "});
}

// Each target, local or not a network scheme, is emptied; the entry is still added and play is
// still asked for, with an empty address.
TEST_F(NewWindowRequestTest, PlayPageNamingALocalFileNeverPlaysIt) {
  for (const char* target : {"file:///etc/passwd", "/etc/passwd", "FILE:///etc/passwd", "dvd://1", "./song.mp3"}) {
    player_.calls.clear();
    store_.ClearPlaylist();
    request_.handle(host_.url("/evil/play.asp?to=") + target);
    ASSERT_EQ(store_.size(), 1) << target;
    EXPECT_EQ(store_.at(0).address, "") << target;
    EXPECT_EQ(plays(), std::vector<std::string>{"play "}) << target;
  }
}

// The file holds a valid play page, yet nothing from it appears: title and address both stay empty
// because the page is never read.
TEST_F(NewWindowRequestTest, PlayPageThatIsNoWebAddressIsNotRead) {
  test::TempDir dir;
  const std::filesystem::path page =
      dir.write("play.asp", "<title>本地--播放音乐</title><param name=\"URL\" value=\"http://127.0.0.1:9/x.mp3\">");
  request_.handle("file://" + page.string());
  ASSERT_EQ(store_.size(), 1);
  EXPECT_EQ(store_.at(0).address, "");
  EXPECT_EQ(store_.at(0).title, "");
}

TEST_F(NewWindowRequestTest, AddressHoldingBothMarkersRunsBothBranches) {
  const std::string link = web_.playPageUrl("102") + "&from=mtv://x/8888";
  request_.handle(link);
  ASSERT_EQ(store_.size(), 2);
  EXPECT_EQ(store_.at(0).address, "mp3://月亮代表我的心-邓丽君");
  EXPECT_EQ(store_.at(1).detail, "网络歌曲");
  EXPECT_EQ(plays().size(), 2u);
  EXPECT_TRUE(navigated_.empty());
}

// Everything a link did, as text, for comparing the two ways of handling it.
struct LinkEffects {
  std::vector<std::string> entries, plays, lookups, navigated;
};

// Runs the same links through the asynchronous start() and compares with the blocking handle().
class NewWindowStartTest : public NewWindowRequestTest {
 protected:
  LinkEffects effects() const {
    // Aggregate order is entries, plays, lookups, navigated; entries are flattened into
    // "title|detail|extra|address" strings after construction.
    LinkEffects out{{}, player_.calls, lookups_, navigated_};
    for (const PlaylistEntry& e : store_.entries())
      out.entries.push_back(e.title + "|" + e.detail + "|" + e.extra + "|" + e.address);
    return out;
  }
  // Clears all four records so the effects of one run never leak into the next.
  void forget() {
    store_.ClearPlaylist();
    player_.calls.clear();
    lookups_.clear();
    navigated_.clear();
  }
  // Polls running() for up to 10000 ms and returns false on timeout, so a hung request fails the
  // ASSERT instead of blocking the suite.
  bool waitIdle(NewWindowRequest& request) {
    return test::WaitUntil([&request] { return !request.running(); }, 10000);
  }
  void expectSame(const LinkEffects& got, const LinkEffects& want) {
    EXPECT_EQ(got.entries, want.entries);
    EXPECT_EQ(got.plays, want.plays);
    EXPECT_EQ(got.lookups, want.lookups);
    EXPECT_EQ(got.navigated, want.navigated);
  }
  std::string slowPage(int ms) const { return host_.url("/slow/play.asp?ms=" + std::to_string(ms)); }
};

// The list covers every branch the earlier tests use, plus slowPage(0), which answers at once.
TEST_F(NewWindowStartTest, EveryKindOfLinkHasTheEffectsOfHandlingItOnTheCallingThread) {
  const std::string links[] = {
      web_.playPageUrl("101"),
      web_.playPageUrl("102"),
      ProductWebService::musicVideoLink(ProductWebService::MusicVideos().front()),
      "mtv://无此视频/1",
      host_.url("/corda/index.asp?page=2"),
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mp3://demo",
      "",
      web_.playPageUrl("999"),
      host_.url("/evil/play.asp?to=file:///etc/passwd"),
      "file:///tmp/play.asp",
      web_.playPageUrl("102") + "&from=mtv://x/8888",
      slowPage(0),
  };
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    forget();
    request_.handle(link);
    const LinkEffects blocking = effects();
    forget();
    // The blocking effects were captured and cleared first, so both runs start from empty records.
    request_.start(link);
    ASSERT_TRUE(waitIdle(request_));
    expectSame(effects(), blocking);
  }
}

// The song's effects when handled alone are the reference; the stalled link must add nothing to
// them.
TEST_F(NewWindowStartTest, AStalledReadingNeitherFreezesTheInterfaceNorHoldsANewerLink) {
  const std::string song = web_.playPageUrl("102");
  request_.handle(song);
  const LinkEffects alone = effects();

  const struct {
    const char* name;
    std::string link;
  } cases[] = {
      {"a play page that stalls", slowPage(60000)},
      {"a music-video lookup that stalls", "mtv://夜来香/8801"},
  };
  // Set once for both cases; only the music-video case reaches the resolver, the other stalls on
  // the slow page.
  resolvers_.setMode(services::ResolverEndpoint::kMusicVideoInfo, services::AnswerMode::kStalled);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    test::StallProbe probe;
    request_.start(c.link);
    EXPECT_TRUE(request_.running());
    test::Pump(300);
    // The probe's longest gap stays under 50 ms while events are pumped for 300 ms, so the stalled
    // reading does not hold the calling thread.
    EXPECT_LT(probe.longestGapMs(), 50);
    EXPECT_TRUE(request_.running());
    EXPECT_TRUE(store_.empty());
    EXPECT_TRUE(player_.calls.empty());

    // A newer link started while the stall continues must finish on its own and leave exactly the
    // alone effects: the stalled link's results never appear.
    request_.start(song);
    ASSERT_TRUE(waitIdle(request_));
    test::Pump(100);
    EXPECT_LT(probe.longestGapMs(), 50);
    expectSame(effects(), alone);
  }
  // Only the first case asked the slow page, so exactly one request.
  EXPECT_EQ(services_.slowRequests, 1);
}

// Unlike a newer play link, a link that only navigates takes effect inside start() and leaves the
// 300 ms reading to finish and add "慢".
TEST_F(NewWindowStartTest, ALinkThatOnlyNavigatesDoesSoAtOnceAndLeavesAReadingRunning) {
  request_.start(slowPage(300));
  request_.start(host_.url("/corda/index.asp"));
  EXPECT_EQ(navigated_, std::vector<std::string>{host_.url("/corda/index.asp")});
  EXPECT_TRUE(request_.running());
  ASSERT_TRUE(waitIdle(request_));
  ASSERT_EQ(store_.size(), 1);
  EXPECT_EQ(store_.at(0).title, "慢");
  EXPECT_EQ(player_.calls, std::vector<std::string>{"play http://127.0.0.1:9/slow.mp3"});
}

TEST_F(NewWindowStartTest, DestroyedWhileStalledItReturnsAtOnceAndTouchesNothing) {
  resolvers_.setMode(services::ResolverEndpoint::kMusicVideoInfo, services::AnswerMode::kStalled);
  for (const std::string& link : {slowPage(60000), std::string("mtv://夜来香/8801")}) {
    SCOPED_TRACE(link);
    // A separate request with its own fetcher, destroyed mid-stall; its navigate callback is never
    // set.
    auto request = std::make_unique<NewWindowRequest>(std::make_shared<BlockingPageFetcher>(deployment_), store_,
                                                      player_, deployment_);
    request->startCoverLookup = [this](const std::string& title) { lookups_.push_back(title); };
    request->start(link);
    test::Pump(200);
    QElapsedTimer clock;
    clock.start();
    request.reset();
    // Both stalls last 60 seconds or more, yet destruction must return within 1.5 seconds.
    EXPECT_LT(clock.elapsed(), 1500);
    // Pumping afterwards lets any late result arrive; none may reach the store, the player or the
    // lookups.
    test::Pump(300);
    EXPECT_TRUE(store_.empty());
    EXPECT_TRUE(player_.calls.empty());
    EXPECT_TRUE(lookups_.empty());
  }
}

TEST(PlayPageMediaAddress, TakesNetworkAddressesOnly) {
  struct Case {
    std::string value;
    std::string expected;
  } cases[] = {
      {"http://h/a.mp3", "http://h/a.mp3"},
      {"HTTPS://h/a.mp3", "HTTPS://h/a.mp3"},
      {"mms://h/live", "mms://h/live"},
      {"mmsh://h/live", "mmsh://h/live"},
      {"rtsp://h:554/51", "rtsp://h:554/51"},
      {"rtmp://h/app/stream", "rtmp://h/app/stream"},
      {"rtmpt://h/app", "rtmpt://h/app"},
      {"mp3://甜蜜蜜-邓丽君", "mp3://甜蜜蜜-邓丽君"},
      {"file:///etc/passwd", ""},
      {"/etc/passwd", ""},
      {"C:\\music\\a.mp3", ""},
      {"~/a.mp3", ""},
      {" http://h/a.mp3", ""},
      {"51", ""},
      {"zevo://hd@5/", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const std::string page = "<param name=\"URL\" value=\"" + c.value + "\">";
    EXPECT_EQ(PlayPageMediaAddress(Utf8FromGbk(page)), c.expected) << c.value;
  }
}

TEST(PlayPageMediaAddress, ReadsTheFirstPlayerParameterOfAUtf8Page) {
  // Tag and attribute names match in any case, and the first parameter wins, so "1.mp3" and not
  // "2.mp3".
  const std::string page = "<PARAM NAME=\"url\" VALUE=\"http://h/1.mp3\"><param name=\"URL\" value=\"http://h/2.mp3\">";
  EXPECT_EQ(PlayPageMediaAddress(page), "http://h/1.mp3");
  // The page ends at a zero byte.
  const char zero[] = "<param name=\"URL\" value=\"http://h/a\0/etc\">";
  EXPECT_EQ(PlayPageMediaAddress(std::string(zero, sizeof zero - 1)), "");
  // A page in GBK ends at its first double-byte character.
  EXPECT_EQ(PlayPageMediaAddress("<title>歌</title><param name=\"URL\" value=\"http://h/a.mp3\">"), "");
  // Without the closing ">" the parameter is not read.
  EXPECT_EQ(PlayPageMediaAddress("<param name=\"URL\" value=\"http://h/a.mp3\""), "");
}

// "<TITLE>童年--播放音乐</TITLE>" gives "童年"; a title without the suffix, or no title, gives "".
TEST(PlayPageTitle, IsTheTitleBeforeItsSuffix) {
  EXPECT_EQ(PlayPageTitle(Utf8FromGbk("<TITLE>童年--播放音乐</TITLE>")), "童年");
  EXPECT_EQ(PlayPageTitle(Utf8FromGbk("<title>童年</title>")), "");
  EXPECT_EQ(PlayPageTitle(""), "");
}

}  // namespace
}  // namespace lumelo
