#include "shell/list_file_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "loopback_server.h"
#include "shell/playlist_store.h"
#include "temp_dir.h"

namespace lumelo {
namespace {

struct Row {
  std::string title, detail, address;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.title << " | " << r.detail << " | " << r.address << "}";
}

std::vector<Row> rowsOf(const PlaylistStore& store) {
  std::vector<Row> rows;
  for (const auto& e : store.entries()) {
    EXPECT_EQ(e.extra, "");
    rows.push_back({e.title, e.detail, e.address});
  }
  return rows;
}

Deployment testDeployment() {
  Deployment d = Deployment::defaults();
  d.liveAddressHost = "live.test";
  d.productWebHost = "web.test";
  d.rtspStreamServer = "rtsp.test";
  d.rtmpStreamServer = "rtmp.test";
  d.musicVideoHost = "127.0.0.1:" + std::to_string(test::UnusedLoopbackPort());
  return d;
}

std::vector<Row> readLines(const std::string& text, const Deployment& d = testDeployment()) {
  PlaylistStore store;
  ReadListText(store, text, d);
  return rowsOf(store);
}

TEST(ReadListFile, PseudoSchemesBuildTheirAddresses) {
  struct Case {
    const char* line;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"wty://1409|湖南卫视|湖南电视台",
       {{"湖南卫视", "天翼电视", "http://live.test/LIveUrl/TYUrl.Asp?1409|湖南卫视|湖南电视台.flv"}}},
      {"yxd://45|湖南卫视[HD]|",
       {{"湖南卫视[HD]", "有线电视", "http://web.test/ftv/cmpn.swf?src=http://rtsp.test:554/45&skin=etv.jpg&auto_play=1&"}}},
      {"cmp://tlive12|MNET音乐|推荐频道",
       {{"MNET音乐", "网络电视",
         "http://web.test/ftv/cmpn.swf?src=stream4&rtmp=rtmp://rtmp.test/tlive12/&skins=etv.jpg&auto_play=1&"}}},
      {"uus://{81A87E1D-0000-0000-FFFF-FFFFFFFFFF14}|ESPN台湾|",
       {{"ESPN台湾", "UUSEE电视",
         "http://web.test/liveurl/uus.swf?skin=live.swf&autostart=true&type=uuseelive&plugins=showtime.swf&ver=3.8&pf="
         "&controlbar=hide&Guid={81A87E1D-0000-0000-FFFF-FFFFFFFFFF14}"}}},
      {"mp3://刘德华-冰雨", {{"刘德华-冰雨", "mp3列表", "mp3://刘德华-冰雨"}}},
      // The prefix test ignores case; the id is cut without regard to case too.
      {"WTY://7|频道|组", {{"频道", "天翼电视", "http://live.test/LIveUrl/TYUrl.Asp?7|频道|组.flv"}}},
      {"Yxd://9|有线|", {{"有线", "有线电视", "http://web.test/ftv/cmpn.swf?src=http://rtsp.test:554/9&skin=etv.jpg&auto_play=1&"}}},
      // The contains tests are case-sensitive.
      {"HTTP://h/x|名|组", {}},
      {"mms://h/live|中央一套|中央电视台", {{"中央一套", "网络电视", "mms://h/live"}}},
      {"rtmp://h/app/s|流|组", {{"流", "网络电视", "rtmp://h/app/s"}}},
      {"rtsp://h:554/51|本地|组", {}},
      // One entry per matching rule.
      {"http://a/1.flv|甲|mms://b/2|",
       {{"甲", "网络电视", "http://a/1.flv"}, {"甲", "网络电视", "mms://b/2"}}},
      {"http://a|x|http://b|", {{"x", "网络电视", "http://a"}}},
      // An address is complete only when a bar follows it.
      {"rtmp://r/a|x|http://h/y", {{"x", "网络电视", "http://"}, {"x", "网络电视", "rtmp://r/a"}}},
      // Bars missing: no title, and the address stops at nothing.
      {"http://nobar.example/a", {{"", "网络电视", "http://"}}},
      {"wty://12", {{"", "天翼电视", "http://live.test/LIveUrl/TYUrl.Asp?12.flv"}}},
      {"yxd://12", {{"", "有线电视", "http://web.test/ftv/cmpn.swf?src=http://rtsp.test:554/&skin=etv.jpg&auto_play=1&"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(readLines(c.line), c.rows) << c.line;
}

TEST(ReadListFile, ReadsGbkFileInOrderAndSkipsEmptyLines) {
  test::TempDir dir;
  const auto path = dir.write("tvlist.xml",
                              "wty://1|甲|乙\r\n\r\nrtsp://x/1|丙|丁\r\nmms://m/1|戊|己\r\n"
                              "yxd://2|庚|\r\n");
  PlaylistStore store;
  store.AddEntry("old", "", "", "");
  ReadListFile(store, path.string(), testDeployment());
  ASSERT_EQ(store.size(), 3);
  EXPECT_EQ(store.at(0).title, "甲");
  EXPECT_EQ(store.at(1).address, "mms://m/1");
  EXPECT_EQ(store.at(2).title, "庚");
  EXPECT_EQ(store.at(2).serial, "3");
}

// Rows read over older ones (whose memory is reused) keep nothing of them:
// not their texts, marks, origins or number; line ends of every kind.
TEST(ReadListFile, RowsReadOverAnOlderListKeepNothingOfIt) {
  PlaylistStore store;
  for (int i = 0; i < 5; ++i) {
    store.AddEntry("a much longer old title than any new one " + std::to_string(i), "old detail", "old extra",
                   "http://old.test/a/long/old/address/" + std::to_string(i), AddressOrigin::kNetwork);
    store.at(i).isCurrent = store.at(i).isPaused = store.at(i).isMissing = 1;
    store.at(i).drawState = kClicked;
  }
  ReadListText(store, "wty://1|甲|乙\rmp3://歌\n\nyxd://2|庚|", testDeployment());
  ASSERT_EQ(rowsOf(store), (std::vector<Row>{
                               {"甲", "天翼电视", "http://live.test/LIveUrl/TYUrl.Asp?1|甲|乙.flv"},
                               {"歌", "mp3列表", "mp3://歌"},
                               {"庚", "有线电视", CableChannelAddress("2", testDeployment())},
                           }));
  for (int row = 0; row < store.size(); ++row) {
    const PlaylistEntry& e = store.at(row);
    EXPECT_EQ(e.serial, std::to_string(row + 1));
    EXPECT_EQ(e.drawState, e.stripeState);
    EXPECT_EQ(e.isCurrent + e.isPaused + e.isMissing, 0);
    EXPECT_EQ(e.origin, AddressOrigin::kLocal);
  }
  // And a longer list over a shorter one.
  ReadListText(store, "wty://1|a|\r\nwty://2|b|\r\nwty://3|c|\r\nwty://4|d|\r\nwty://5|e|\r\nwty://6|f|", testDeployment());
  ASSERT_EQ(store.size(), 6);
  EXPECT_EQ(store.at(5).title, "f");
  EXPECT_EQ(store.at(5).serial, "6");
}

TEST(ReadListFile, MissingOrUselessFilesEmptyTheStore) {
  test::TempDir dir;
  PlaylistStore store;
  store.AddEntry("old", "", "", "");
  ReadListFile(store, (dir.path() / "none.xml").string(), testDeployment());
  EXPECT_TRUE(store.empty());

  store.AddEntry("old", "", "", "");
  ReadListFile(store, dir.write("rtsp.xml", "rtsp://a/1|x|y\r\n\r\n\r\nrtsp://b|c|d").string(), testDeployment());
  EXPECT_TRUE(store.empty());

  store.AddEntry("old", "", "", "");
  ReadListFile(store, dir.path().string(), testDeployment());  // a folder
  EXPECT_TRUE(store.empty());
}

TEST(ReadListFile, SurvivesBadBytes) {
  test::TempDir dir;
  std::mt19937 random(7);
  std::string garbage(256 * 1024, '\0');
  for (auto& c : garbage) c = static_cast<char>(random());
  PlaylistStore store;
  ReadListFile(store, dir.write("garbage.xml", garbage).string(), testDeployment());
  for (const auto& e : store.entries()) EXPECT_LE(e.address.size(), garbage.size());

  // One line of 1 MB with a real entry after it.
  std::string big = "http://big/" + std::string(1 << 20, 'a') + "|大|x\r\nmms://m|小|y\r\n";
  ReadListFile(store, dir.write("big.xml", big).string(), testDeployment());
  ASSERT_EQ(store.size(), 2);
  EXPECT_EQ(store.at(0).title, "大");
  EXPECT_EQ(store.at(0).address.size(), 11u + (1 << 20));
  EXPECT_EQ(store.at(1).title, "小");

  // A line that ends in a lone lead byte: the bar search must not run on
  // into the next line.
  ReadListFile(store, dir.write("lead.xml", "http://a|name\x81\r\n|next|\r\n").string(), testDeployment());
  ASSERT_EQ(store.size(), 1);
  EXPECT_EQ(store.at(0).title, "");
  EXPECT_EQ(store.at(0).address, "http://a");

  // A zero byte ends the line's text.
  ReadListFile(store, dir.write("zero.xml", std::string("mms://a|b|c\0http://x|y|z\r\n", 27)).string(),
               testDeployment());
  ASSERT_EQ(store.size(), 1);
  EXPECT_EQ(store.at(0).address, "mms://a");
}

class MusicVideoLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    server.http().Get("/mvplayer/get-video-info", [this](const httplib::Request& req, httplib::Response& res) {
      queries.push_back(req.get_param_value("videoId") + "&" + req.get_param_value("flex"));
      res.set_content(answer, "text/xml");
    });
    server.start();
    deployment = testDeployment();
    deployment.musicVideoHost = server.host();
  }
  // The handler writes `queries`: stop serving before the members go.
  void TearDown() override { server.stop(); }

  test::LoopbackServer server;
  Deployment deployment;
  std::string answer;
  std::vector<std::string> queries;
};

TEST_F(MusicVideoLookup, ResolvesThroughTheService) {
  answer = "<v><url>http://media.test/mv/12345.flv?k=1</url><u2>http://other.flv</u2></v>";
  const auto rows = readLines("mtv://12345\r\n", deployment);
  EXPECT_EQ(rows, (std::vector<Row>{{"12345", "mtv列表", "http://media.test/mv/12345.flv"}}));
  EXPECT_EQ(queries, (std::vector<std::string>{"12345&true"}));
}

// A key with a space or Chinese characters is sent percent-encoded, so it is
// asked at all, and the service gets the key's own bytes back.
TEST_F(MusicVideoLookup, KeysWithSpacesAndChineseAreAsked) {
  answer = "http://media.test/mv/found.flv";
  for (const std::string key : {"a b", "周杰伦 晴天"}) {
    queries.clear();
    EXPECT_EQ(ResolveMusicVideoId(key, deployment), "http://media.test/mv/found.flv") << key;
    EXPECT_EQ(queries, (std::vector<std::string>{key + "&true"})) << key;
  }
}

// The rows of a list on this machine are the user's own; the address the
// music-video service answered is the network's. A row added without an
// origin is the network's.
TEST_F(MusicVideoLookup, RowsKnowWhereTheirAddressesCameFrom) {
  answer = "http://media.test/mv/12345.flv";
  PlaylistStore store;
  ReadListText(store, "mtv://12345\r\nwty://1|甲|乙\r\nmp3://a-b\r\nhttp://h/x|名|组\r\n", deployment);
  ASSERT_EQ(store.size(), 4);
  EXPECT_TRUE(store.at(0).origin == AddressOrigin::kNetwork);
  for (int row = 1; row < 4; ++row) EXPECT_TRUE(store.at(row).origin == AddressOrigin::kLocal) << row;
  store.AddEntry("t", "d", "", "http://h/a.mp3");
  EXPECT_TRUE(store.at(4).origin == AddressOrigin::kNetwork);
  store.AddEntry("t", "d", "", "/home/u/a.mp3", AddressOrigin::kLocal);
  EXPECT_TRUE(store.at(5).origin == AddressOrigin::kLocal);
}

TEST_F(MusicVideoLookup, FallsBackWhenTheAnswerHoldsNoUsableAddress) {
  const std::string fallback = "http://live.test/LIveUrl/YYt.Asp?777.flv";
  for (const char* a : {"<v>no address</v>", "http://a.mp4", "http://a.flv" /* too short */, "x.flv http://late"}) {
    answer = a;
    EXPECT_EQ(ResolveMusicVideoId("777", deployment), fallback) << a;
  }
  answer = "http://abcdef.flv";
  EXPECT_EQ(ResolveMusicVideoId("777", deployment), "http://abcdef.flv");
  server.stop();
  EXPECT_EQ(ResolveMusicVideoId("777", deployment), fallback);
  // Every "mtv://" line yields an entry even with the service gone.
  EXPECT_EQ(readLines("MTV://777", deployment), (std::vector<Row>{{"777", "mtv列表", fallback}}));
}

}  // namespace
}  // namespace lumelo
