// NewWindowRequest against the product's pages and the music-video service
// on loopback, with the real playlist store and fetcher; the player records
// what it is asked to play.
#include "online/new_window_request.h"

#include <gtest/gtest.h>

#include "online/page_fetcher.h"
#include "online/play_page.h"
#include "scripted_player.h"
#include "services/media_files.h"
#include "services/product_web_service.h"
#include "services/resolver_services.h"
#include "shell/playlist_store.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

using services::ProductWebService;

const services::WebSong& Song(const std::string& id) {
  for (const services::WebSong& song : ProductWebService::Songs())
    if (song.id == id) return song;
  throw std::out_of_range(id);
}

// The product's pages, the resolver services and a page whose player names
// whatever its "to" parameter says, on one loopback host.
struct LoopbackServices {
  LoopbackServices() {
    resolvers.setCatalog(services::DemoResolverCatalog(Deployment::defaults()));
    host.http().Get("/evil/play.asp", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("<title>passwd--播放音乐</title><param name=\"URL\" value=\"" + req.get_param_value("to") + "\">",
                      "text/html; charset=utf-8");
    });
    host.start();
  }

  test::TempDir media;
  services::ServiceHost host;
  services::ResolverServices resolvers{host, Deployment::defaults(), media.path()};
  ProductWebService web{host};
};

class NewWindowRequestTest : public ::testing::Test {
 protected:
  NewWindowRequestTest() {
    request_.navigate = [this](const std::string& address) { navigated_.push_back(address); };
    request_.startCoverLookup = [this](const std::string& title) { lookups_.push_back(title); };
  }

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

void ExpectEntry(const PlaylistEntry& entry, const std::string& title, const std::string& address) {
  EXPECT_EQ(entry.title, title);
  EXPECT_EQ(entry.detail, "网络歌曲");
  EXPECT_EQ(entry.extra, "");
  EXPECT_EQ(entry.address, address);
}

TEST_F(NewWindowRequestTest, PlayPageWithAMediaAddressAddsThePageTitleAndPlaysTheAddress) {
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

TEST_F(NewWindowRequestTest, PlayPageOfAnUnknownSongStillAddsAnEmptyEntryAndAsksToPlayIt) {
  request_.handle(web_.playPageUrl("999"));
  ASSERT_EQ(store_.size(), 1);
  ExpectEntry(store_.at(0), "歌曲不存在", "");
  EXPECT_EQ(plays(), std::vector<std::string>{"play "});
}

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
  const std::string page = "<PARAM NAME=\"url\" VALUE=\"http://h/1.mp3\"><param name=\"URL\" value=\"http://h/2.mp3\">";
  EXPECT_EQ(PlayPageMediaAddress(page), "http://h/1.mp3");
  // The page ends at a zero byte.
  const char zero[] = "<param name=\"URL\" value=\"http://h/a\0/etc\">";
  EXPECT_EQ(PlayPageMediaAddress(std::string(zero, sizeof zero - 1)), "");
  // A page in GBK ends at its first double-byte character.
  EXPECT_EQ(PlayPageMediaAddress("<title>歌</title><param name=\"URL\" value=\"http://h/a.mp3\">"), "");
  EXPECT_EQ(PlayPageMediaAddress("<param name=\"URL\" value=\"http://h/a.mp3\""), "");
}

TEST(PlayPageTitle, IsTheTitleBeforeItsSuffix) {
  EXPECT_EQ(PlayPageTitle(Utf8FromGbk("<TITLE>童年--播放音乐</TITLE>")), "童年");
  EXPECT_EQ(PlayPageTitle(Utf8FromGbk("<title>童年</title>")), "");
  EXPECT_EQ(PlayPageTitle(""), "");
}

}  // namespace
}  // namespace lumelo
