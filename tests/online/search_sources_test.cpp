// The seven search sources against the loopback search sites.
#include <string>
#include <vector>

#include "online/http/read_url.h"
#include "search_test_fixture.h"
#include "services/media_files.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

using services::SearchSiteEndpoint;
using Lines = std::vector<std::string>;

class SearchSourcesTest : public test::SearchTest {
 protected:
  // Substitutes the loopback host for "{host}" in every line, so the tables stay independent of
  // the port.
  Lines expected(const Lines& lines) const {
    Lines out;
    for (const std::string& line : lines) out.push_back(withHost(line));
    return out;
  }
};

// Indices outside the seven sources: no log line and no request. The one log records all three of
// the flow's outputs.
TEST_F(SearchSourcesTest, AnIndexWithoutAFlowDoesNothing) {
  for (const int index : {-1, 7, 100}) {
    SearchSources sources(deployment_, {*net_, log_, log_, log_});
    sources.Search(index, "让子弹飞");
  }
  EXPECT_TRUE(log_.lines.empty());
  EXPECT_EQ(sites_.requestCount(), 0u);
}

// The search site gets the text unchanged, and the parsing site is asked about the main video
// host's page for the first id found. Films are labelled "-第N段" and 网络电影, series "-第N集" and 网络电视剧.
TEST_F(SearchSourcesTest, FilmsAndSeriesListEveryPartOfTheFirstVideoFound) {
  const struct {
    SearchSource source;
    const char* text;
    Lines lines;
    const char* searched;  // what the video search site was asked
    const char* id;        // the video the parsing site was asked about
  } cases[] = {
      {SearchSource::kFilms,
       "让子弹飞",
       {"add 让子弹飞-第1段|网络电影|04:09|http://{host}/video/XMTI5NjQ0MDY4/1.mp4",
        "add 让子弹飞-第2段|网络电影|04:09|http://{host}/video/XMTI5NjQ0MDY4/2.flv"},
       "让子弹飞",
       "XMTI5NjQ0MDY4"},
      // A part of a title finds it; the site's own encoding of the text
      // (UTF-8, percent-encoded) reaches it intact.
      {SearchSource::kFilms,
       "大话",
       {"add 大话西游-第1段|网络电影|04:09|http://{host}/video/XMjA4NzM1OTI0/1.flv",
        "add 大话西游-第2段|网络电影|04:09|http://{host}/video/XMjA4NzM1OTI0/2.mp4",
        "add 大话西游-第3段|网络电影|04:09|http://{host}/video/XMjA4NzM1OTI0/3.mp4"},
       "大话",
       "XMjA4NzM1OTI0"},
      {SearchSource::kSeries,
       "仙剑奇侠传",
       {"add 仙剑奇侠传-第1集|网络电视剧|04:09|http://{host}/video/XNDIxMzU2NzA4/1.mp4",
        "add 仙剑奇侠传-第2集|网络电视剧|04:09|http://{host}/video/XNDIxMzU2NzA4/2.flv",
        "add 仙剑奇侠传-第3集|网络电视剧|04:09|http://{host}/video/XNDIxMzU2NzA4/3.mp4"},
       "仙剑奇侠传",
       "XNDIxMzU2NzA4"},
      // Nothing found: the site recommends its popular film, and that is
      // the first video on the page.
      {SearchSource::kFilms,
       "A&B 100%",
       {"add 让子弹飞-第1段|网络电影|04:09|http://{host}/video/XMTI5NjQ0MDY4/1.mp4",
        "add 让子弹飞-第2段|网络电影|04:09|http://{host}/video/XMTI5NjQ0MDY4/2.flv"},
       "A&B 100%",
       "XMTI5NjQ0MDY4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log_.lines.clear();
    // Request logs are cleared per case so each expectation counts only that search.
    sites_.clearRequests();
    search(c.source, c.text);
    EXPECT_EQ(log_.lines, expected(c.lines));
    EXPECT_EQ(sites_.requests(SearchSiteEndpoint::kVideoSearch), Lines{c.searched});
    EXPECT_EQ(sites_.requests(SearchSiteEndpoint::kAddressParse),
              Lines{"http://" + deployment_.mainVideoHost + "/v_show/id_" + c.id + ".html"});
  }
}

// The first part is served as the mp4 clip and the second as the flv clip, matching their
// extensions.
TEST_F(SearchSourcesTest, FilmPartsAreTheServicesMedia) {
  search(SearchSource::kFilms, "让子弹飞");
  const Lines added = log_.only("add");
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(ReadUrl(added[0].substr(added[0].rfind('|') + 1)), mediaBytes(services::kMp4Clip));
  EXPECT_EQ(ReadUrl(added[1].substr(added[1].rfind('|') + 1)), mediaBytes(services::kFlvClip));
}

// Parsing answers made up for each case: what the films flow adds from them.
TEST_F(SearchSourcesTest, ParsingAnswersDecideWhichPartsAreAdded) {
  const struct {
    const char* name;
    const char* answer;
    Lines lines;
  } cases[] = {
      {"three names and two addresses add nothing",
       "<N>甲-1<P><U>http://h/1.mp4<C><N>甲-2<P><U>http://h/2.mp4<C><N>甲-3<P>", {}},
      {"two names and three addresses add nothing",
       "<N>甲-1<P><U>http://h/1.mp4<C><N>甲-2<P><U>http://h/2.mp4<C><U>http://h/3.mp4<C>", {}},
      {"no \"-\" after the first name: an empty prefix, every non-empty name",
       "<N>第一段<P><U>http://h/1.mp4<C><N><P><U>http://h/2.mp4<C><N>其他<P><U>http://h/3.mp4<C>",
       {"add 第一段|网络电影|04:09|http://h/1.mp4", "add 其他|网络电影|04:09|http://h/3.mp4"}},
      {"names without the prefix are left out",
       "<N>甲-1<P><U>http://h/1.mp4<C><N>乙-2<P><U>http://h/2.mp4<C><N>甲乙-3<P><U>http://h/3.mp4<C>",
       {"add 甲-1|网络电影|04:09|http://h/1.mp4", "add 甲乙-3|网络电影|04:09|http://h/3.mp4"}},
      {"the prefix is found case-sensitively",
       "<N>Abc-1<P><U>http://h/1.mp4<C><N>abc-2<P><U>http://h/2.mp4<C>",
       {"add Abc-1|网络电影|04:09|http://h/1.mp4"}},
      {"a name may span lines, an address may not",
       "<N>甲-1\r\n上<P><U>http://h/1.mp4<C><N>甲-2<P><U>http://h/2.mp4\r\n<C>",
       {"add 甲-1\r\n上|网络电影|04:09|http://h/1.mp4"}},
      {"only network addresses are added",
       "<N>甲-1<P><U>/etc/passwd<C><N>甲-2<P><U>file:///home/a.mp4<C><N>甲-3<P><U>C:\\a.mp4<C>"
       "<N>甲-4<P><U>mp3://甲<C><N>甲-5<P><U>RTMP://h/live<C><N>甲-6<P><U>mms://h/6<C><N>甲-7<P><U><C>",
       {"add 甲-5|网络电影|04:09|RTMP://h/live", "add 甲-6|网络电影|04:09|mms://h/6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.lines.clear();
    const std::string answer = c.answer;
    sites_.setRewrite(SearchSiteEndpoint::kAddressParse, [answer](std::string) { return answer; });
    search(SearchSource::kFilms, "让子弹飞");
    EXPECT_EQ(log_.lines, c.lines);
  }
}

TEST_F(SearchSourcesTest, MusicVideoAndSongPlayThenAppend) {
  const std::string live = "http://" + deployment_.liveAddressHost + "/liveurl/yyt.asp?";
  const struct {
    SearchSource source;
    const char* text;
    Lines lines;
  } cases[] = {
      {SearchSource::kMusicVideo,
       "月亮代表我的心",
       {"play " + live + "月亮代表我的心.flv", "add 月亮代表我的心|网络mtv|04:09|" + live + "月亮代表我的心.flv"}},
      // Not encoded.
      {SearchSource::kMusicVideo, "a b&c", {"play " + live + "a b&c.flv", "add a b&c|网络mtv|04:09|" + live + "a b&c.flv"}},
      {SearchSource::kMusicVideo, "", {"play " + live + ".flv", "add |网络mtv|04:09|" + live + ".flv"}},
      {SearchSource::kSong, "甜蜜蜜", {"play mp3://甜蜜蜜", "add 甜蜜蜜|网络音乐|04:09|mp3://甜蜜蜜"}},
      {SearchSource::kSong, "", {"play mp3://", "add |网络音乐|04:09|mp3://"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log_.lines.clear();
    search(c.source, c.text);
    EXPECT_EQ(log_.lines, c.lines);
  }
  // Neither asks anything itself.
  EXPECT_EQ(sites_.requestCount(), 0u);
  // The live-stream service streams a Flash video for a name.
  EXPECT_EQ(ReadUrl(live + "abc.flv"), mediaBytes(services::kFlvClip));
}

// Unlike the music-video flow, the second site adds first and then plays. The parsing site is
// asked three times: the page with "?flag ", the page alone, then the stream with "?flag ".
TEST_F(SearchSourcesTest, SecondSiteAppendsTheStreamAndPlaysWhatItParsesTo) {
  search(SearchSource::kSecondSite, "甄嬛");
  const std::string stream = withHost("http://{host}/video/le1528734/1.mp4");
  EXPECT_EQ(log_.lines, (Lines{"add 甄嬛传|乐视视频|04:09|" + stream, "play " + stream}));
  const std::string page = "http://" + deployment_.secondVideoHost + "/ptv/pplay/1528734.html";
  EXPECT_EQ(sites_.requests(SearchSiteEndpoint::kSecondSite), Lines{"甄嬛"});
  EXPECT_EQ(sites_.requests(SearchSiteEndpoint::kAddressParse), (Lines{"?flag " + page, page, "?flag " + stream}));
  EXPECT_EQ(ReadUrl(stream), mediaBytes(services::kMp4Clip));
}

TEST_F(SearchSourcesTest, SecondSiteWithoutAStreamAddsAndPlaysNothing) {
  // The answer's address is a local path, so the flow stops after the first parse request.
  sites_.setRewrite(SearchSiteEndpoint::kAddressParse, [](std::string) { return std::string("<N>标题<P><U>C:\\x.flv<X>"); });
  search(SearchSource::kSecondSite, "甄嬛");
  EXPECT_TRUE(log_.lines.empty());
  // The title is not asked for once the stream address is refused.
  EXPECT_EQ(sites_.requests(SearchSiteEndpoint::kAddressParse).size(), 1u);
}

// A "/cover/" page is parsed once and only added; "both" holds "/cover/" and "/vod/" and takes the
// cover path; a "/vod/" page is parsed twice, then played and added; other text is played as it
// stands, with no parse request.
TEST_F(SearchSourcesTest, PastedPageAddresses) {
  const std::string cover = "http://v.qq.com/cover/k/kkyx1lgfl3lrbh8.html";
  const std::string vod = "http://www.m1905.com/vod/play/583927.shtml";
  const std::string both = "http://v.qq.com/cover/vod/a.html";
  const std::string plain = withHost("http://{host}/video/abc/1.mp4");
  const struct {
    std::string text;
    Lines lines;
    Lines parsed;  // what the parsing site was asked
  } cases[] = {
      {cover, {"clear", "add 来自QQ视频|网络音乐|04:09|{cover}"}, {"?flag " + cover}},
      {both, {"clear", "add 来自QQ视频|网络音乐|04:09|{both}"}, {"?flag " + both}},
      // The "#flv" mark stays on this side: the fragment is never sent.
      {vod, {"clear", "play {vod}", "add 来自M1905视频|网络音乐|04:09|{vod}"}, {"?flag " + vod, "?flag " + vod}},
      {plain, {"play " + plain}, {}},
      {"C:\\影片\\a.avi", {"play C:\\影片\\a.avi"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log_.lines.clear();
    sites_.clearRequests();
    search(SearchSource::kPageAddress, c.text);
    // Sizes are asserted first so the loop below never indexes past the log.
    ASSERT_EQ(log_.lines.size(), c.lines.size()) << ::testing::PrintToString(log_.lines);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const std::string& line = c.lines[i];
      const std::size_t mark = line.find('{');
      if (mark == std::string::npos) {
        EXPECT_EQ(log_.lines[i], line);
        continue;
      }
      // The parsing site names a stream of its own for each page.
      EXPECT_EQ(log_.lines[i].substr(0, mark), line.substr(0, mark));
      // From the mark on, the logged text must be a loopback /video/ stream; the vod page's stream
      // serves the flv clip, the others the mp4 clip.
      const std::string address = log_.lines[i].substr(mark);
      EXPECT_TRUE(address.starts_with(withHost("http://{host}/video/"))) << address;
      EXPECT_EQ(ReadUrl(address), mediaBytes(line.find("{vod}") != std::string::npos ? services::kFlvClip
                                                                                       : services::kMp4Clip));
    }
    EXPECT_EQ(sites_.requests(SearchSiteEndpoint::kAddressParse), c.parsed);
  }
}

TEST_F(SearchSourcesTest, PastedPageWhoseParseFailsOnlyClearsThePlaylist) {
  // A non-network address from the parser leaves only the clear that both page kinds start with.
  sites_.setRewrite(SearchSiteEndpoint::kAddressParse, [](std::string) { return std::string("<U>/tmp/x.flv<X>"); });
  for (const char* page : {"http://v.qq.com/cover/a/b.html", "http://www.m1905.com/vod/play/1.shtml"}) {
    SCOPED_TRACE(page);
    log_.lines.clear();
    search(SearchSource::kPageAddress, page);
    EXPECT_EQ(log_.lines, Lines{"clear"});
  }
}

TEST_F(SearchSourcesTest, ThirdSiteSeriesFillsTheResultList) {
  const struct {
    const char* text;
    const char* key;
    int episodes;
  } cases[] = {{"家有儿女", "19rrok4n", 4}, {"武林", "20sxm9qa", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log_.lines.clear();
    search(SearchSource::kThirdSiteSeries, c.text);
    Lines want = {"show", "rows-clear"};
    for (int k = 1; k <= c.episodes; ++k) {
      const std::string n = std::to_string(k);
      // Row n is labelled text + "第n集" and points at the script address for key + "0" + n, e.g.
      // "19rrok4n" + "0" + "1" = "19rrok4n01".
      want.push_back("row " + n + "|" + c.text + "第" + n + "集|" + scriptAddress(c.key + std::string("0") + n));
    }
    EXPECT_EQ(log_.lines, want);
  }
  EXPECT_EQ(sites_.requests(SearchSiteEndpoint::kThirdSite), (Lines{"家有儿女", "武林"}));
}

TEST_F(SearchSourcesTest, ThirdSiteBlocksMadeUpForEachCase) {
  const std::string link = "<a href=\"http://h/v_";
  const struct {
    const char* name;
    std::string page;  // UTF-8 on the wire; written here as GBK and converted
    Lines rows;
  } cases[] = {
      {"no fen1 block", "<div class=\"other\">" + link + "1.html?_pos=1\">第1集</a></div>", {}},
      {"empty labels take no number",
       "<div class=\"fen1\">" + link + "1.html?_pos=1\">第1集</a>" + link + "2.html?_pos=2\"></a>" + link +
           "3.html?_pos=3\">第3集</a></div>",
       {"row 1|剧第1集|{script}://h/v_1.html", "row 2|剧第3集|{script}://h/v_3.html"}},
      {"more links than labels",
       "<div class=\"fen1\">" + link + "1.html?_pos=1\">第1集</a>" + link + "2.html&_pos=2</div>", {}},
      {"the block ends at its first </div>",
       "<div class=\"fen1\">" + link + "1.html?_pos=1\">第1集</a></div>" + link + "2.html?_pos=2\">第2集</a>",
       {"row 1|剧第1集|{script}://h/v_1.html"}},
  };
  // Each "{script}" stands for this prefix: a row's address is it plus the link after "http", e.g.
  // script + "://h/v_1.html".
  const std::string script = "http://" + deployment_.addressScriptHost + kAddressScriptPath + "http";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.lines.clear();
    // The page is written as GBK and sent as UTF-8, as the real site sends it.
    const std::string page = Utf8FromGbk(c.page);
    sites_.setRewrite(SearchSiteEndpoint::kThirdSite, [page](std::string) { return page; });
    search(SearchSource::kThirdSiteSeries, "剧");
    Lines want = {"show", "rows-clear"};
    // In the empty-label case the rows are numbered 1 and 2 while the labels keep 第1集 and 第3集: the
    // empty label is skipped.
    for (const std::string& row : c.rows) want.push_back(ReplaceAll(row, "{script}", script));
    EXPECT_EQ(log_.lines, want);
  }
}

}  // namespace
}  // namespace lumelo
