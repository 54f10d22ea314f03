// The loopback resolver services themselves: the signature check, the
// descriptor decoding, the UTF-8 answers, the music-video record and the
// demo catalog.
#include "resolver_test_fixture.h"
#include "services/media_files.h"
#include "streams/hex_tag.h"
#include "streams/tv_channel_address.h"
#include "text/gbk.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

using services::ResolverEndpoint;

class ResolverServicesTest : public test::ResolverTest {
 protected:
  // Asks the live-address service for item 101 with `query` appended as the signature. On
  // acceptance the page is exactly the catalog entry for 101.
  std::string liveAddress(const std::string& query) {
    return FetchPage(host_.url("/Test/Home/Url.asp?Id=101&" + query));
  }
  // Shifts the current time_t and converts it with localtime_r, giving the local wall clock the
  // service checks against. tm counts years from 1900 and months from 0, hence the corrections.
  static LocalDateTime secondsFromNow(std::time_t seconds) {
    const std::time_t then = std::time(nullptr) + seconds;
    std::tm tm{};
    localtime_r(&then, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  }
};

TEST_F(ResolverServicesTest, LiveAddressServiceAcceptsOnlyItsOwnFreshSignatures) {
  const Deployment& d = context_.deployment;
  EXPECT_EQ(liveAddress(SignQuery(d)), "zevo://hd@5/");

  // Keys end in "=" and may hold "/" (and, with another alphabet, "+"): the
  // service reads them from the raw query, undecoded.
  const LocalDateTime moment = MomentWithKey(d, [](std::string_view key) { return key.find('/') != key.npos; });
  // The two assertions make the premise explicit. If no moment in the next two minutes gave a key
  // holding "/", MomentWithKey falls back to the current time, and the test stops here instead of
  // checking an ordinary key.
  const std::string slashed = SignQueryAt(d, moment);
  ASSERT_NE(TextBetween(slashed, "Name=", "&").find('/'), std::string::npos);
  ASSERT_NE(TextBetween(slashed, "Name=", "&").find('='), std::string::npos);
  EXPECT_EQ(liveAddress(slashed), "zevo://hd@5/");

  const std::string good = SignQuery(d);
  std::string tampered = good;
  // The check value is the last field, so flipping its last character between '0' and '1' always
  // yields a different, still well-formed signature.
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  Deployment other = d;
  other.signPrefix = "Other";
  // Refused in turn: a wrong check, signatures an hour old and an hour ahead, another prefix, a
  // date that does not match the seconds, a lower-case field name, a query cut before its check,
  // and no query at all.
  const std::string refused[] = {
      tampered,
      SignQueryAt(d, secondsFromNow(-3600)),  // an hour old
      SignQueryAt(d, secondsFromNow(3600)),
      SignQuery(other),
      SignQueryFor(d, "2000-1-1", WallClockSecondsBetween(*ParseSignBaseDate(d.signBaseDate), SystemLocalClock())),
      ReplaceAll(good, "&Auto=", "&auto="),
      TextBetween(good + "|", "", "&Auto="),
      "",
  };
  for (const std::string& query : refused) {
    SCOPED_TRACE(query);
    const std::string page = liveAddress(query);
    EXPECT_EQ(page.find("zevo://"), std::string::npos);
    EXPECT_NE(page.find("签名错误"), std::string::npos);
  }
  // A wider window lets the old signature through.
  services_.setSignatureWindow(7200);
  EXPECT_EQ(liveAddress(SignQueryAt(d, secondsFromNow(-3600))), "zevo://hd@5/");
}

TEST_F(ResolverServicesTest, LiveTvServiceDecodesTheHexTaggedDescriptor) {
  const Deployment& d = context_.deployment;
  auto ask = [&](const std::string& query) { return FetchPage(host_.url("/playlive.php?" + query)); };
  // Channel 5 under account AB12345678. The expected stream ends in a quote because the service
  // closes the zevo address with one.
  const std::string descriptor = TvChannelDescriptor("5", "AB12345678", d);
  const std::string stream = "zevo://" + host_.host() + "/media/clip.flv\"";

  EXPECT_NE(ask(HexTag(descriptor, d)).find(stream), std::string::npos);
  EXPECT_NE(ask(AsciiLower(HexTag(descriptor, d))).find(stream), std::string::npos);  // hex and tag in any case
  EXPECT_NE(ask("cctv").find(stream), std::string::npos);                             // a bare channel name
  // The service records the decoded descriptor, not the hex, so both spellings of the hex log the
  // same request. The bare name is logged as given.
  EXPECT_EQ(services_.requests(ResolverEndpoint::kLiveTv),
            (std::vector<std::string>{descriptor, descriptor, "cctv"}));

  Deployment otherTag = d;
  otherTag.serviceTag = "other.example";
  // None of these may yield a zevo address: hex that has lost its first pair, hex without the tag,
  // a descriptor naming another tag, a three-character account, a descriptor cut after its fourth
  // field, and channel 77, which the catalog lacks.
  const std::string rejected[] = {
      HexTag(descriptor, d).substr(2),                            // not whole pairs
      HexTag(descriptor, d).substr(0, 2 * descriptor.size()),     // no tag
      HexTag(TvChannelDescriptor("5", "AB12345678", otherTag), d),
      HexTag("[chn]AB1|5|1|2000|" + AsciiUpper(d.serviceTag) + "|zevo|flv[/chn]", d),  // short account
      HexTag("[chn]AB12345678|5|1|2000[/chn]", d),
      HexTag(TvChannelDescriptor("77", "AB12345678", d), d),      // unknown channel
  };
  for (const std::string& query : rejected) {
    SCOPED_TRACE(query);
    EXPECT_EQ(ask(query).find("zevo://"), std::string::npos);
  }
}

TEST_F(ResolverServicesTest, VideoSitesAnswerInUtf8) {
  const std::string info = FetchPage(host_.url("/json/MTIzNDU2/"));
  // The info page carries the subject as UTF-8, and converting it back to GBK gives the catalog's
  // text. An unknown vid answers with an empty url element.
  EXPECT_NE(info.find(Utf8FromGbk("测试视频")), std::string::npos);
  EXPECT_EQ(TextBetween(Utf8ToGbk(info), "Subject\":\"", "\""), "测试视频");
  EXPECT_EQ(TextBetween(info, "url\":\"", "\""), services_.mediaUrl(services::kFlvClip));
  EXPECT_EQ(TextBetween(FetchPage(host_.url("/geturl?vid=q0012abcd")), "<url>", "</url>"),
            services_.mediaUrl(services::kMp4Clip));
  EXPECT_EQ(TextBetween(FetchPage(host_.url("/geturl?vid=nosuch")), "<url>", "</url>"), "");
}

TEST_F(ResolverServicesTest, MusicVideoServiceNamesAnFlvStream) {
  const std::string known = FetchPage(host_.url("/mvplayer/get-video-info?flex=true&videoId=8888"));
  EXPECT_EQ("http://" + TextBetweenExact(known, "http://", ".flv") + ".flv", services_.mediaUrl(services::kFlvClip));
  const std::string unknown = FetchPage(host_.url("/mvplayer/get-video-info?flex=true&videoId=1"));
  EXPECT_FALSE(unknown.empty());
  EXPECT_EQ(unknown.find("http://"), std::string::npos);
  EXPECT_EQ(services_.requests(ResolverEndpoint::kMusicVideoInfo), (std::vector<std::string>{"8888", "1"}));
}

TEST_F(ResolverServicesTest, DemoCatalogPlaysEveryEntry) {
  // Swaps in the demo catalog built for the default deployment, then plays each demo item end to
  // end.
  services_.setCatalog(services::DemoResolverCatalog(Deployment::defaults()));
  struct Case {
    const char* item;
    std::string address;
    const char* title;
  } cases[] = {
      {"1001", "http://{host}/media/|clip.flv", ""},
      {"1002", "http://{host}/media/|clip.flv", "湖南卫视"},
      {"1003", "http://{host}/media/song.mp3", "月亮代表我的心-邓丽君"},
      {"1004", "http://{host}/Test/Home/Url.asp?Id=1004&", "中央一台"},
      {"1005", "http://{host}/media/|clip.flv", "凤凰卫视"},
      {"mp3://demo", "http://{host}/media/song.mp3", "demo"},
      {"mp3://月亮代表我的心", "http://{host}/media/song.mp3", "月亮代表我的心"},
      {"http://www.56.com/u/v_MTIzNDU2.html", "http://{host}/media/|clip.flv", "测试视频"},
      {"http://page.video.qq.cn/p/videopl?v=q0012abcd", "http://{host}/media/|clip.mp4", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    target_ = {};
    std::string item = c.item;
    play(item);
    ASSERT_EQ(target_.opened.size(), 1u);
    // A prefix test: addresses are recorded after ClassifyAddress, and request addresses go on
    // with a signing query whose key depends on the moment.
    EXPECT_TRUE(target_.opened[0].address.starts_with(withHost(c.address))) << target_.opened[0].address;
    EXPECT_EQ(target_.currentTitle, c.title);
  }
}

}  // namespace
}  // namespace lumelo
