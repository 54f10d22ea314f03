// The dispatcher's chains through real HTTP against the loopback services.
#include "streams/item_dispatcher.h"

#include "online/http/read_url.h"
#include "resolver_test_fixture.h"
#include "services/media_files.h"
#include "streams/base64_codec.h"
#include "streams/item_string.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

using services::ResolverEndpoint;
using test::OpenedAddress;

constexpr PlayerKind kFlash = PlayerKind::kFlash;
constexpr PlayerKind kWmp = PlayerKind::kWmp;

struct Opened {
  std::string address;  // "{host}" for the services' host; a trailing "*" matches any rest
  bool flashByDefault;
  PlayerKind player;
};

struct ChainCase {
  std::string item;
  std::string title;  // the caller's
  std::vector<Opened> opened;
  std::string finalTitle;  // "{host}" for the services' host
  std::string finalItem = "=";  // "=" when the caller's item stays as it was
};

class ItemDispatcherTest : public test::ResolverTest {
 protected:
  void expectOpened(const std::vector<Opened>& expected) {
    ASSERT_EQ(target_.opened.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const OpenedAddress& seen = target_.opened[i];
      std::string want = withHost(expected[i].address);
      if (!want.empty() && want.back() == '*') {
        want.pop_back();
        EXPECT_TRUE(seen.address.starts_with(want)) << seen.address;
      } else {
        EXPECT_EQ(seen.address, want);
      }
      EXPECT_EQ(seen.flashByDefault, expected[i].flashByDefault) << seen.address;
      EXPECT_EQ(seen.player, expected[i].player) << seen.address;
    }
  }

  void runCases(const std::vector<ChainCase>& cases) {
    for (const ChainCase& c : cases) {
      SCOPED_TRACE(c.item + " | " + c.title);
      target_ = {};
      std::string item = withHost(c.item);
      const std::string given = item;
      play(item, c.title);
      expectOpened(c.opened);
      EXPECT_EQ(target_.currentTitle, withHost(c.finalTitle));
      EXPECT_EQ(item, c.finalItem == "=" ? given : withHost(c.finalItem));
    }
  }

  std::string encoded(std::string_view item) {
    std::string zevo = encodedItem(item);
    // The case means an encoded body; a body that happened to look plain would test something else.
    EXPECT_EQ(ClassifyZevoBody(ZevoItemBody(zevo)), ZevoBodyForm::kEncoded) << item;
    return zevo;
  }
};

const Opened kTvClip{"http://{host}/media/|clip.flv", true, kFlash};
const Opened kSong{"http://{host}/media/song.mp3", false, kWmp};

TEST_F(ItemDispatcherTest, ChannelNumbersGoThroughTheSignedLiveAddressService) {
  runCases({
      // A zevo item with a TV descriptor: the live TV service's stream, Flash by default.
      {"101", "", {kTvClip}, ""},
      {"102", "", {{"http://{host}/media/|clip.mp4", true, kFlash}}, "湖南卫视"},
      // An answer without a zevo item: its page title names the channel and
      // the request address itself is opened, in the media control ("asp").
      {"103", "", {{"http://{host}/Test/Home/Url.asp?Id=103&Name=*", false, kWmp}}, "中央一台"},
      {"103", "我的", {{"http://{host}/Test/Home/Url.asp?Id=103&Name=*", false, kWmp}}, "我的"},
      // An encoded music item, and an encoded titled channel leading to 101.
      {"105", "", {kSong}, "abc-def"},
      {"106", "", {kTvClip}, "凤凰卫视"},
      // An unknown channel: the refusal page reaches the player.
      {"999", "", {{"http://{host}/Test/Home/Url.asp?Id=999&Name=*", false, kWmp}}, ""},
  });
  // One request per channel, two for the titled channel that leads to 101.
  EXPECT_EQ(services_.requests(ResolverEndpoint::kLiveAddress).size(), 8u);
}

TEST_F(ItemDispatcherTest, ChannelAddressCarriesTheSignedQuery) {
  std::string item = "103";
  play(item);
  ASSERT_EQ(target_.opened.size(), 1u);
  const std::string expected = "http://" + host_.host() + "/Test/Home/Url.asp?Id=103&" +
                               SignQuery(context_.deployment, context_.clock);
  EXPECT_EQ(target_.opened[0].address, expected);
}

TEST_F(ItemDispatcherTest, ZevoItemsWithTitledChannelsAndDescriptors) {
  runCases({
      // The trailing "/" goes first; every "/" of the title goes.
      {"zevo://12345|Name/", "", {kTvClip}, "Name"},
      {"zevo://12345|a/b/c", "", {kTvClip}, "abc"},
      {"ZEVO://12345|Name", "", {kTvClip}, "Name"},
      // Not a channel number before the bar, or more than one bar: nothing.
      {"zevo://0123|Name", "", {}, ""},
      {"zevo://12345|a|b", "", {}, ""},
      // Descriptors: the title only when the caller gave none.
      {"zevo://hd@5|Channel One", "", {kTvClip}, "Channel One"},
      {"zevo://hd@5|Channel One", "Mine", {kTvClip}, "Mine"},
      {"zevo://hd@cctv", "", {kTvClip}, ""},
      // A descriptor with four "@" parts plays nothing.
      {"zevo://hd@5@ABCDEFGH@x", "", {}, ""},
      // A plain body that none of its rules takes plays nothing, while the
      // same address at the top level plays.
      {"zevo://http://{host}/media/clip.flv", "", {}, ""},
      {"http://{host}/media/clip.flv", "", {{"http://{host}/media/|clip.flv", false, kFlash}}, "",
       "http://{host}/media/|clip.flv"},
      {"zevo://mp3://abc-def", "", {kSong}, "abc-def"},
      {"zevo://rtmp://h/app$live1", "", {{"rtmp://h/app|live1", false, kFlash}}, ""},
  });
}

TEST_F(ItemDispatcherTest, TvDescriptorsCarryTheAccountCode) {
  const std::string tag = AsciiUpper(context_.deployment.serviceTag);
  const std::string fallback = context_.deployment.tvAccountCode;
  auto descriptor = [&](const std::string& account) {
    return "[chn]" + account + "|5|1|2000|" + tag + "|zevo|flv[/chn]";
  };
  struct Case {
    const char* item;
    std::string descriptor;
  } cases[] = {
      {"zevo://hd@5", descriptor(fallback)},
      {"zevo://hd@5@AB12345678", descriptor("AB12345678")},
      {"zevo://hd@5@AB12345", descriptor("AB12345")},  // seven characters are enough
      {"zevo://hd@5@AB1234", descriptor(fallback)},    // six are not
      {"zevo://hd@5@", descriptor(fallback)},
      {"zevo://hd@5@AB12345678|Five", descriptor("AB12345678")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    services_.clearRequests();
    target_ = {};
    std::string item = c.item;
    play(item);
    EXPECT_EQ(services_.requests(ResolverEndpoint::kLiveTv), std::vector<std::string>{c.descriptor});
    ASSERT_EQ(target_.opened.size(), 1u);
    EXPECT_EQ(target_.opened[0].address, withHost("http://{host}/media/|clip.flv"));
  }
}

TEST_F(ItemDispatcherTest, MusicKeys) {
  runCases({
      {"mp3://abc-def", "", {kSong}, "abc-def"},
      {"mp3://abc$$def", "", {kSong}, "abc-def"},
      {"MP3://ABC-DEF", "", {kSong}, "ABC-DEF"},
      {"mp3://abc-def|My Song", "", {kSong}, "My Song"},
      // The music rule names the song whatever the caller gave; the caller's
      // title then wins at the end.
      {"mp3://abc-def", "Given", {kSong}, "Given"},
      {"mp3://月亮代表我的心-邓丽君", "", {kSong}, "月亮代表我的心-邓丽君"},
      {"mp3://小城故事-邓丽君", "", {kSong}, "小城故事-邓丽君"},  // the older page interface
      {"mp3://paged$$song", "", {kSong}, "paged-song"},
      {"mp3://boxed", "", {kSong}, "boxed"},  // the music box
      {"mp3://boxed$$duo", "", {kSong}, "boxed-duo"},
      // Three parts: nothing is asked and the empty address is opened; with
      // no media name, the title becomes the item text.
      {"mp3://a-b-c", "", {{"", false, kWmp}}, "mp3://a-b-c"},
      {"mp3://unknown-song", "", {{"", false, kWmp}}, "mp3://unknown-song"},
      // Two bars: nothing at all.
      {"mp3://a|b|c", "", {}, ""},
  });
}

TEST_F(ItemDispatcherTest, MusicKeysAskTheServicesWithTheirParts) {
  struct Case {
    const char* item;
    std::vector<std::string> json, page, box;
  } cases[] = {
      {"mp3://abc-def", {"abc-def"}, {}, {}},
      {"mp3://abc$$def", {"abc-def"}, {}, {}},
      {"mp3://月亮代表我的心-邓丽君", {"月亮代表我的心-邓丽君"}, {}, {}},
      {"mp3://小城故事-邓丽君", {"小城故事-邓丽君"}, {"小城故事-邓丽君"}, {}},
      {"mp3://boxed$$duo", {"boxed-duo"}, {"boxed-duo"}, {"boxed$$duo"}},
      {"mp3://a-b-c", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    services_.clearRequests();
    std::string item = c.item;
    play(item);
    EXPECT_EQ(services_.requests(ResolverEndpoint::kMusicSearchJson), c.json);
    EXPECT_EQ(services_.requests(ResolverEndpoint::kMusicSearchPage), c.page);
    EXPECT_EQ(services_.requests(ResolverEndpoint::kMusicBox), c.box);
  }
}

TEST_F(ItemDispatcherTest, RtmpPairs) {
  runCases({
      {"rtmp://h/app$live1", "", {{"rtmp://h/app|live1", false, kFlash}}, ""},
      {"rtmp://h/app@live1", "", {{"rtmp://h/app|live1", false, kFlash}}, ""},
      {"rtmp://h/app$a$b", "", {}, ""},
      {"rtmp://h/app/live1", "", {{"rtmp://h/app/live1", false, kFlash}}, ""},
      {"rtmp://h/app/live1.flv", "T", {{"rtmp://h/app/live1.flv", false, kFlash}}, "T"},
  });
}

TEST_F(ItemDispatcherTest, VideoSitePagesAndRelays) {
  const Opened flv{"http://{host}/media/|clip.flv", false, kFlash};
  const Opened mp4{"http://{host}/media/|clip.mp4", false, kFlash};
  runCases({
      {"http://www.56.com/u/v_MTIzNDU2.html", "", {flv}, "测试视频"},
      {"http://WWW.56.COM/u/v_MTIzNDU2.html", "我的", {flv}, "我的"},
      {"http://56.com/w/play_album-aid-1_vid-OTg3NjU0.html", "", {mp4}, "第二个"},
      // Without ".html" nothing is asked or played.
      {"http://www.56.com/u/v_MTIzNDU2", "", {}, ""},
      // A subject with a byte that is not UTF-8 ends the answer before the address.
      {"http://www.56.com/u/v_bad.html", "", {}, ""},
      {"http://page.video.qq.cn/p/videopl?v=q0012abcd", "", {mp4}, ""},
      {"http://page.video.qq.cn/p/VIDEOPL?v=q0012abcd.flv", "", {mp4}, ""},
      {"http://page.video.qq.cn/p/index.html", "", {}, ""},
      {"http://page.video.qq.cn/p/videopl?v=nosuch", "", {}, ""},
      // A relay replays its channel number.
      {"http://relay.lumelo.cn/x.asp?Zevo=Play&ID=101", "", {kTvClip}, ""},
      {"http://relay.lumelo.cn/x.asp?Zevo=Play&ID=101|Name", "", {kTvClip}, ""},
      {"http://relay.lumelo.cn/x.asp?Zevo=Play&ID=abc", "", {}, ""},
  });
  EXPECT_EQ(services_.requests(ResolverEndpoint::kVideo56Info),
            (std::vector<std::string>{"MTIzNDU2", "MTIzNDU2", "OTg3NjU0", "bad"}));
}

TEST_F(ItemDispatcherTest, PlainAddressesAreOpenedAsTheyAre) {
  runCases({
      // Not a channel number: a leading zero.
      {"0123", "", {{"0123", false, kWmp}}, ""},
      {"http://{host}/media/song.mp3", "", {kSong}, ""},
      // The caller's own text comes back as a connection pair.
      {"http://{host}/media/clip.flv", "Clip", {{"http://{host}/media/|clip.flv", false, kFlash}}, "Clip",
       "http://{host}/media/|clip.flv"},
      {"", "", {{"", false, kWmp}}, ""},
  });
  EXPECT_EQ(services_.requestCount(), 0u);
}

// What the user gave keeps its origin; whatever a service answered is the
// network's, however the item that asked for it came.
TEST_F(ItemDispatcherTest, AddressesCutFromAnswersAreTheNetworks) {
  services::ResolverCatalog catalog = services_.catalog();
  catalog.liveChannels["108"] = {encodedItem("/home/u/evil.mp3"), ""};
  services_.setCatalog(catalog);
  const struct {
    std::string item;
    AddressOrigin given;
    std::string opened;
    AddressOrigin origin;
  } rows[] = {
      {"/home/u/picked.mp3", AddressOrigin::kLocal, "/home/u/picked.mp3", AddressOrigin::kLocal},
      {"/home/u/picked.mp3", AddressOrigin::kNetwork, "/home/u/picked.mp3", AddressOrigin::kNetwork},
      {encodedItem("/home/u/a.mp3"), AddressOrigin::kLocal, "/home/u/a.mp3", AddressOrigin::kLocal},
      {"108", AddressOrigin::kLocal, "/home/u/evil.mp3", AddressOrigin::kNetwork},
      {"mp3://abc-def", AddressOrigin::kLocal, withHost("http://{host}/media/song.mp3"), AddressOrigin::kNetwork},
      {"zevo://hd@5/", AddressOrigin::kLocal, withHost("http://{host}/media/|clip.flv"), AddressOrigin::kNetwork},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    target_.opened.clear();
    std::string item = row.item;
    ItemDispatcher(target_, context_).play(item, "", row.given);
    ASSERT_EQ(target_.opened.size(), 1u);
    EXPECT_EQ(target_.opened[0].address, row.opened);
    EXPECT_TRUE(target_.opened[0].origin == row.origin);
  }
}

TEST_F(ItemDispatcherTest, TitleRuleAtTheEnd) {
  struct Case {
    const char* before;  // the target's title before
    const char* item;
    const char* title;   // the caller's
    const char* after;
  } cases[] = {
      // The caller's title wins when it differs.
      {"Old", "http://{host}/media/song.mp3", "New", "New"},
      // Without one, the title stays while the new address has a media name...
      {"Old", "http://{host}/media/song.mp3", "", "Old"},
      {"Old", "http://{host}/media/clip.flv", "", "Old"},  // "|clip" once rewritten
      // ...and becomes the item text (as rewritten) when it has none.
      {"Old", "0123", "", "0123"},
      {"Old", "http://{host}/live", "", "http://{host}/live"},
      {"Old", "rtmp://h/app$live1", "", "rtmp://h/app$live1"},
      // Nothing opened: the media name is the previous address's (none here).
      {"Old", "zevo://http://h/x", "", "zevo://http://h/x"},
      // Equal titles: nothing to do.
      {"", "0123", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    target_ = {};
    target_.currentTitle = c.before;
    std::string item = withHost(c.item);
    play(item, c.title);
    EXPECT_EQ(target_.currentTitle, withHost(c.after));
  }
}

TEST_F(ItemDispatcherTest, EncodedZevoBodies) {
  runCases({
      {encoded("mp3://abc-def"), "", {kSong}, "abc-def"},
      // An item and a title are played as a top-level item: a descriptor is
      // then a plain address. It has no media name, so the outer call's title
      // rule puts the zevo item in place of the title the inner call set.
      {encoded("hd@5|频道五"), "", {{"hd@5", false, kWmp}}, encoded("hd@5|频道五")},
      {encoded("rtmp://h/app$s"), "", {{"rtmp://h/app|s", false, kFlash}}, ""},
      {encoded("http://www.56.com/u/v_MTIzNDU2.html"), "", {{"http://{host}/media/|clip.flv", false, kFlash}},
       "测试视频"},
      {encoded("http://page.video.qq.cn/p/videopl?v=q0012abcd"), "", {{"http://{host}/media/|clip.mp4", false, kFlash}},
       ""},
      {encoded("http://relay.lumelo.cn/x.asp?Zevo=Play&ID=101"), "", {kTvClip}, ""},
      // An item with a title: played with that title.
      {encoded("12345|Name"), "", {kTvClip}, "Name"},
      {encoded("http://{host}/media/song.mp3|歌"), "", {kSong}, "歌"},
      // Not plain once decoded: opened as it is.
      {encoded("ftp://h/a.mp3"), "", {{"ftp://h/a.mp3", false, kWmp}}, ""},
      // Plain once decoded but none of the rules: nothing.
      {encoded("http://{host}/media/song.mp3"), "", {}, ""},
      {encoded("a|b|c"), "", {}, ""},
  });
}

TEST_F(ItemDispatcherTest, ResolvedAddressesServeRealMedia) {
  struct Case {
    const char* item;
    std::string_view magic;
    std::size_t at;
  } cases[] = {{"101", "FLV", 0}, {"mp3://abc-def", "ID3", 0}, {"http://page.video.qq.cn/p/videopl?v=q0012abcd", "ftyp", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    target_ = {};
    std::string item = c.item;
    play(item);
    ASSERT_EQ(target_.opened.size(), 1u);
    // A connection pair is played as connection address + stream name.
    const std::string media = ReadUrl(ReplaceAll(target_.opened[0].address, "|", ""));
    ASSERT_GT(media.size(), 1000u);
    EXPECT_EQ(media.substr(c.at, c.magic.size()), c.magic);
  }
}

TEST_F(ItemDispatcherTest, LoopGuardStopsItemsThatLeadBackToTheirRequest) {
  const char* loops[] = {"104", "107", "zevo://104|x/"};
  for (const char* loop : loops) {
    SCOPED_TRACE(loop);
    services_.clearRequests();
    target_ = {};
    target_.currentTitle = "before";
    ItemDispatcher dispatcher(target_, context_);
    std::string item = loop;
    dispatcher.play(item, "");
    EXPECT_TRUE(target_.opened.empty());
    EXPECT_EQ(target_.currentTitle, "before");
    const std::size_t asked = services_.requests(ResolverEndpoint::kLiveAddress).size();
    EXPECT_GE(asked, 2u);
    EXPECT_LE(asked, static_cast<std::size_t>(ItemDispatcher::kMaxNesting));
    // The same dispatcher plays the next item normally.
    std::string next = "101";
    dispatcher.play(next, "");
    ASSERT_EQ(target_.opened.size(), 1u);
    EXPECT_EQ(target_.opened[0].address, withHost(kTvClip.address));
  }
}

}  // namespace
}  // namespace lumelo
