// The site resolvers' thresholds, markers and request forms, against a
// loopback server that answers each path with a body the case chooses.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "loopback_server.h"
#include "online/http/cookie_store.h"
#include "streams/escape_codec.h"
#include "streams/hex_tag.h"
#include "streams/music_address.h"
#include "streams/tv_channel_address.h"
#include "streams/video_site_address.h"
#include "temp_dir.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// Each test programs bodies_ by request path. The handler runs on the server's threads, so bodies_
// and asked_ are touched only under mutex_.
class SiteResolversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points the shared cookie store at a file in this test's temporary folder, so cookies set by
    // the answers stay there.
    SystemCookieStore().setFile(dir_.path() / "cookies.txt");
    server_.http().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      // The full target, query included, is logged before the lookup. Requests to paths with no
      // body therefore still appear in asked() and get a 404.
      asked_.push_back(req.target);
      auto it = bodies_.find(req.path);
      if (it == bodies_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "text/plain");
    });
    server_.start();
    // Every service address of the deployment now points at this one server, so each resolver's
    // requests land here.
    context_.deployment = Deployment::loopback(server_.port());
  }

  // Stops the server before the members are destroyed. mutex_ and bodies_ are declared after
  // server_ and so are destroyed first, yet a handler still running would use them.
  void TearDown() override { server_.stop(); }

  void answer(const std::string& path, const std::string& body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = body;
  }
  void reset() {
    std::lock_guard lock(mutex_);
    bodies_.clear();
    asked_.clear();
  }
  std::vector<std::string> asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  // The paths asked, without their queries.
  std::vector<std::string> askedPaths() {
    std::vector<std::string> paths;
    // Cuts each target at its first "?", keeping the whole target when there is none.
    for (const std::string& t : asked()) paths.push_back(t.substr(0, t.find('?')));
    return paths;
  }

  // Bodies in the forms that the search interface, the page interface and the music box answer
  // with. json puts url before size; page closes url with a quote and a comma.
  static std::string json(const std::string& url) { return "{\"postfix\":\"mp3\",\"url\":\"" + url + "\",\"size\":1}"; }
  static std::string page(const std::string& url) { return "{\"url\":\"" + url + "\",\"name\":\"n\"}"; }
  static std::string box(const std::string& encoded, const std::string& decoded) {
    return "<result><encode>" + encoded + "</encode><decode>" + decoded + "</decode></result>";
  }

  test::TempDir dir_;
  test::LoopbackServer server_;
  ResolverContext context_;
  std::mutex mutex_;
  std::map<std::string, std::string> bodies_;
  std::vector<std::string> asked_;
};

constexpr const char* kJson = "/api/links2";
constexpr const char* kPage = "/coo/common/ajaj_getUrls.jsp";
constexpr const char* kBox = "/x";

TEST_F(SiteResolversTest, MusicSearchTakesTheFirstMp3RecordThenThePageInterface) {
  struct Case {
    std::string json, page, result;
    std::vector<std::string> paths;
  } cases[] = {
      {json("http://a/b.m"), page("http://p/x.mp3"), "http://a/b.m", {kJson}},  // 12 characters are enough
      {json("http://a/bc"), page("http://p/x.mp3"), "http://p/x.mp3", {kJson, kPage}},
      {"[{\"postfix\":\"wma\",\"url\":\"http://w/a.wma\",\"size\":1},{\"postfix\":\"mp3\",\"url\":\"http://m/a.mp3\",\"size\":2}]",
       "", "http://m/a.mp3", {kJson}},
      // The MP3 record's url must come before its size.
      {"{\"postfix\":\"mp3\",\"url\":\"http://m/a.mp3\"}", page("http://p/x.mp3"), "http://p/x.mp3", {kJson, kPage}},
      // The page interface's url ends with a quote and a comma; without them nothing.
      {"", "{\"url\":\"http://p/x.mp3\"}", "", {kJson, kPage}},
      {"", page("http://p"), "http://p", {kJson, kPage}},  // no threshold on the page interface
  };
  // Each case starts with no bodies and no logged requests, so the paths asked show whether the
  // page interface was tried.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json + " / " + c.page);
    reset();
    answer(kJson, c.json);
    answer(kPage, c.page);
    EXPECT_EQ(MusicSearchAddress("k", context_), c.result);
    EXPECT_EQ(askedPaths(), c.paths);
  }
}

TEST_F(SiteResolversTest, SongAddressAsksTheMusicBoxBelowFourteenCharacters) {
  struct Case {
    std::string search, box, result;
    bool boxAsked;
  } cases[] = {
      {"http://a/b.mp3", box("http://b/d/zz.mp3", "s.mp3"), "http://a/b.mp3", false},
      {"http://a/b.mp", box("http://b/d/zz.mp3", "s.mp3"), "http://b/d/s.mp3", true},
      // The box's answer replaces a short search answer even when it is empty.
      {"http://a/b.mp", "", "", true},
      // The decoded name takes the place of the encoded file name, not of an
      // earlier occurrence of the same text.
      {"", box("http://h/ab/ab", "cd.mp3"), "http://h/ab/cd.mp3", true},
      {"", box("zz.mp3", "s.mp3"), "s.mp3", true},  // no folder at all
      {"", box("http://h/d/", "s.mp3"), "http://h/d/", true},
      {"", "<result><encode>http://h/d/zz.mp3</encode></result>", "http://h/d/", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search + " / " + c.box);
    reset();
    answer(kJson, json(c.search));
    answer(kBox, c.box);
    EXPECT_EQ(SongAddress("k", "", context_), c.result);
    const auto paths = askedPaths();
    // The box is asked only after both search interfaces, so it shows up as the last path asked.
    EXPECT_EQ(!paths.empty() && paths.back() == kBox, c.boxAsked);
  }
}

// The key is lower-cased and its " - " joined to "-". The box title separates parts with "$$",
// sent as %24%24, and ends in a literal "$$$$".
TEST_F(SiteResolversTest, MusicRequestsCarryTheKeyInEachInterfacesForm) {
  SongAddress("Abc - Def-Ghi", "", context_);
  const std::vector<std::string> seen = asked();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "/api/links2?query=abc-def-ghi");
  EXPECT_EQ(seen[1], "/coo/common/ajaj_getUrls.jsp?query=abc-def-ghi");
  EXPECT_EQ(seen[2], "/x?op=12&count=1&mtype=2&title=abc%24%24def%24%24ghi$$$$&listenreelect=0");

  reset();
  // With an artist, the search key becomes the name, "-" and the artist. UriEncode encodes it for
  // the first interface and for the box, EscapeText for the page interface.
  SongAddress("小城 故事", "邓丽君", context_);
  const std::vector<std::string> chinese = asked();
  ASSERT_EQ(chinese.size(), 3u);
  EXPECT_EQ(chinese[0], "/api/links2?query=" + UriEncode("小城 故事-邓丽君"));
  EXPECT_EQ(chinese[1], "/coo/common/ajaj_getUrls.jsp?query=" + EscapeText("小城 故事-邓丽君"));
  EXPECT_EQ(chinese[2], "/x?op=12&count=1&mtype=2&title=" + UriEncode("小城 故事$$邓丽君") + "$$$$&listenreelect=0");
}

TEST_F(SiteResolversTest, MusicAddressSplitsTheKeyAndNeedsThirteenCharacters) {
  struct Case {
    const char* key;
    std::string box;  // the search interfaces know nothing
    std::string result;
    std::string boxTitle;  // "" when no request is made
  } cases[] = {
      {"abc-def", box("http://h/a/zz", "bc"), "http://h/a/bc", "abc%24%24def"},
      {"abc-def", box("http://h/a/zz", "b"), "", "abc%24%24def"},  // 12 characters
      {"abc$$def", box("http://h/a/zz", "bc"), "http://h/a/bc", "abc%24%24def"},
      {"MP3://Abc-Def", box("http://h/a/zz", "bc"), "http://h/a/bc", "abc%24%24def"},
      {"abc", box("http://h/a/zz", "bc"), "http://h/a/bc", "abc"},
      {"a-b-c", box("http://h/a/zz", "bc"), "", ""},
      {"a$$b$$c", box("http://h/a/zz", "bc"), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    reset();
    answer(kBox, c.box);
    EXPECT_EQ(MusicAddress(c.key, context_), c.result);
    std::string title;
    // Keeps the last box request, so the title stays empty when none was made.
    for (const std::string& t : asked())
      if (t.starts_with("/x?")) title = t;
    EXPECT_EQ(title, c.boxTitle.empty() ? "" : "/x?op=12&count=1&mtype=2&title=" + c.boxTitle + "$$$$&listenreelect=0");
  }
}

TEST_F(SiteResolversTest, Video56NeedsAnAddressOfTwelveCharacters) {
  auto record = [](const std::string& subject, const std::string& url) {
    return Utf8FromGbk("{\"Subject\":\"" + subject + "\",\"url\":\"" + url + "\"}");
  };
  struct Case {
    std::string body, info;
  } cases[] = {
      {record("主题", "http://a/bcd"), "主题$$$http://a/bcd"},
      {record("主题", "http://a/bc"), ""},
      {record("", "http://a/bcd"), "$$$http://a/bcd"},
      {"{\"url\":\"http://a/bcd\"}", "$$$http://a/bcd"},  // no subject marker
      // A character GBK lacks keeps its GB18030 form; a byte that is not
      // UTF-8 ends the page there.
      {Utf8FromGbk("{\"Subject\":\"主") + "\xE2\x82\xA9" + "\",\"url\":\"http://a/bcd\"}",
       "主\x81\x36\xB2\x39$$$http://a/bcd"},
      {Utf8FromGbk("{\"Subject\":\"主") + "\xFF" + "\",\"url\":\"http://a/bcd\"}", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    reset();
    answer("/json/77/", c.body);
    EXPECT_EQ(Video56Info("77", context_), c.info);
    EXPECT_EQ(Video56Address("77", context_), c.info);
    // For a bare id, each call asks the same path once, and the address equals the info.
    EXPECT_EQ(asked(), (std::vector<std::string>{"/json/77/", "/json/77/"}));
  }
}

// An address without ".html" asks nothing. One holding both "v_" and "vid-" asks both ids in
// order, and the later answer stands even when empty, as the unanswered id 99 shows.
TEST_F(SiteResolversTest, Video56PageAddressesAskByTheirIds) {
  answer("/json/77/", Utf8FromGbk("{\"Subject\":\"S\",\"url\":\"http://a/bcd\"}"));
  answer("/json/88/", Utf8FromGbk("{\"Subject\":\"T\",\"url\":\"http://a/efg\"}"));
  struct Case {
    const char* page;
    std::string result;
    std::vector<std::string> asked;
  } cases[] = {
      {"http://www.56.com/u/v_77.html", "S$$$http://a/bcd", {"/json/77/"}},
      {"http://56.com/p/vid-88.html", "T$$$http://a/efg", {"/json/88/"}},
      {"http://www.56.com/u/v_77", "", {}},
      // Both styles in one address: the second decides.
      {"http://www.56.com/v_77.x/vid-88.html", "T$$$http://a/efg", {"/json/77/", "/json/88/"}},
      {"http://www.56.com/v_77.x/vid-99.html", "", {"/json/77/", "/json/99/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    {
      // Clears only asked_, because reset() would also drop the two bodies set before the loop.
      std::lock_guard lock(mutex_);
      asked_.clear();
    }
    EXPECT_EQ(Video56Address(c.page, context_), c.result);
    EXPECT_EQ(asked(), c.asked);
  }
}

TEST_F(SiteResolversTest, QqVideoThresholds) {
  struct Case {
    std::string url, info, address;
  } cases[] = {
      {"http://a/bc", "", ""},
      {"http://a/bcd", "http://a/bcd", ""},  // more than 11 for the record, at least 13 for the address
      {"http://a/bcde", "http://a/bcde", "http://a/bcde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    reset();
    answer("/geturl", "<?xml version=\"1.0\"?><root><url>" + c.url + "</url></root>");
    EXPECT_EQ(QqVideoInfo("v1", context_), c.info);
    EXPECT_EQ(QqVideoAddress("v1", context_), c.address);
    // A page address is reduced to its v parameter without the ".flv" ending, so it asks the same
    // "/geturl?vid=v1" as the bare id.
    EXPECT_EQ(QqVideoAddress("http://page.video.qq.cn/p/videopl?v=v1.flv", context_), c.address);
  }
  EXPECT_EQ(asked().back(), "/geturl?vid=v1");
  reset();
  // A page address with no v parameter returns "" without making a request.
  EXPECT_EQ(QqVideoAddress("http://page.video.qq.cn/p/play.html", context_), "");
  EXPECT_TRUE(asked().empty());
}

TEST_F(SiteResolversTest, TvChannelAddressTakesTheZevoAddressUpToAQuote) {
  struct Case {
    std::string body, result;
  } cases[] = {
      {"<param value=\"zevo://h/a/b.flv\">", "http://h/a/b.flv"},
      {"<param value=\"ZEVO://h/a/b.flv\">", "http://h/a/b.flv"},
      {"zevo://h/a/b.flv", "http://"},  // no closing quote
      {"", "http://"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    reset();
    answer("/playlive.php", c.body);
    EXPECT_EQ(TvChannelAddress("5", "", context_), c.result);
  }
  reset();
  // With an account, channel 5 is sent as the hex-tagged descriptor below, while "cctv" is sent as
  // it is.
  TvChannelAddress("5", "AB12345678", context_);
  TvChannelAddress("cctv", "AB12345678", context_);
  const std::string descriptor =
      "[chn]AB12345678|5|1|2000|" + AsciiUpper(context_.deployment.serviceTag) + "|zevo|flv[/chn]";
  EXPECT_EQ(asked(), (std::vector<std::string>{"/playlive.php?" + HexTag(descriptor, context_.deployment),
                                               "/playlive.php?cctv"}));
}

}  // namespace
}  // namespace lumelo
