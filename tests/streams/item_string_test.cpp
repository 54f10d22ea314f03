/*
 * Pins down the item-string grammar by table: each test feeds literal items through one recogniser
 * or parser and compares every output field, so each row is a worked example of a rule.
 * RecogniseItem and the page-address checks read their hosts from a Deployment built by
 * StreamsTestDeployment, and one test edits that Deployment to show the hosts are not built in.
 * The last test feeds characters whose second byte equals a separator, to check that the parsers
 * step over whole double-byte characters.
 */
#include "streams/item_string.h"

#include <gtest/gtest.h>

#include "test_deployment.h"

namespace lumelo {
namespace {

using test::StreamsTestDeployment;

// A text counts as a channel number only when it is exactly the decimal form of an int32: no plus
// sign, no leading zero, no padding and no "-0". Both int32 ends are accepted, and one beyond
// either end is rejected. IsChannelNumber must agree with ChannelNumber on every row.
TEST(ChannelNumber, OnlyTheCanonicalTextOfAnInt32) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {"12345", 12345},
      {"0", 0},
      {"-5", -5},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"012345", std::nullopt},  // leading zero
      {"+5", std::nullopt},
      {"12a", std::nullopt},
      {"", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"-0", std::nullopt},
      {"-", std::nullopt},
      {"2147483648", std::nullopt},   // one past the top
      {"-2147483649", std::nullopt},  // one past the bottom
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    // The failure message quotes the text so that the empty row and the space-padded rows can be
    // told apart.
    EXPECT_EQ(ChannelNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(IsChannelNumber(c.text), c.value.has_value()) << '"' << c.text << '"';
  }
}

TEST(ZevoItem, PrefixIgnoresCaseSevenCharactersDropOneSlashGoes) {
  struct Case {
    const char* item;
    bool zevo;
    const char* body;
  };
  const Case cases[] = {
      {"zevo://abc", true, "abc"},
      {"ZEVO://abc", true, "abc"},
      {"Zevo://abc/", true, "abc"},    // one trailing "/" removed
      {"zevo://abc//", true, "abc/"},  // only one
      {"zevo:abc", true, "c"},         // seven characters go whatever they are
      {"zevo://", true, ""},
      {"zevo:///", true, ""},
      {"zevo", true, ""},
      {"zev", false, ""},
      {"xzevo://abc", false, "/abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsZevoItem(c.item), c.zevo) << c.item;
    EXPECT_EQ(ZevoItemBody(c.item), c.body) << c.item;
  }
}

// The first matching form wins, so a zevo item beats a channel number and a relay query beats an
// mp3 prefix. Anything unmatched, including the empty item and a leading-zero number, falls back
// to a plain address with complete true. complete false marks an item whose form was recognised
// but whose content breaks that form's rule.
TEST(RecogniseItem, FormsInTheOrderOfTheTable) {
  struct Case {
    const char* item;
    ItemForm form;
    const char* text;
    bool complete;
  };
  // For RTMP pairs, "$" or "@" splits app from stream and is rewritten as "|". An RTMP address
  // with neither keeps its text, and a repeated separator makes the item incomplete. The relay
  // query "Zevo=Play&ID=" is case-sensitive, and its text is the ID cut at "|".
  const Case cases[] = {
      {"zevo://12345/", ItemForm::kZevoItem, "12345", true},  // zevo before channel number
      {"12345", ItemForm::kChannelNumber, "12345", true},
      {"0123", ItemForm::kPlainAddress, "0123", true},
      {"rtmp://host/app$live1", ItemForm::kRtmpPair, "rtmp://host/app|live1", true},
      {"RTMP://host/app@live1", ItemForm::kRtmpPair, "RTMP://host/app|live1", true},
      {"rtmp://host/app$a@b", ItemForm::kRtmpPair, "rtmp://host/app|a@b", true},  // "$" before "@"
      {"rtmp://host/app$a$b", ItemForm::kRtmpPair, "", false},
      {"rtmp://host/app@a@b", ItemForm::kRtmpPair, "", false},
      {"rtmp://host/app/live1", ItemForm::kRtmpPair, "rtmp://host/app/live1", true},
      {"rtmp://host/x?Zevo=Play&ID=1", ItemForm::kRtmpPair, "rtmp://host/x?Zevo=Play&ID=1", true},
      {"http://www.56.com/u/v_OTk.html", ItemForm::kVideo56Page, "http://www.56.com/u/v_OTk.html", true},
      {"http://www.56.com/u/v_OTk", ItemForm::kVideo56Page, "http://www.56.com/u/v_OTk", false},
      {"http://www.56.com/u/v_1.html?Zevo=Play&ID=1", ItemForm::kVideo56Page, "http://www.56.com/u/v_1.html?Zevo=Play&ID=1", true},
      {"http://page.video.qq.cn/videopl?v=abc", ItemForm::kQqPage, "http://page.video.qq.cn/videopl?v=abc", true},
      {"http://page.video.qq.cn/other", ItemForm::kQqPage, "http://page.video.qq.cn/other", false},
      {"http://host/a.asp?Zevo=Play&ID=123", ItemForm::kRelayAddress, "123", true},
      {"http://host/a.asp?Zevo=Play&ID=123|Title", ItemForm::kRelayAddress, "123", true},
      {"http://host/a.asp?Zevo=Play&ID=12x", ItemForm::kRelayAddress, "12x", false},
      {"http://host/a.asp?zevo=play&id=123", ItemForm::kPlainAddress, "http://host/a.asp?zevo=play&id=123", true},
      {"mp3://x?Zevo=Play&ID=5", ItemForm::kRelayAddress, "5", true},  // relay before music
      {"mp3://abc-def", ItemForm::kMusicKey, "abc-def", true},
      {"MP3://abc$$def|Song", ItemForm::kMusicKey, "abc$$def", true},
      {"mp3://a|b|c", ItemForm::kMusicKey, "a|b|c", false},
      {"http://host/a.flv", ItemForm::kPlainAddress, "http://host/a.flv", true},
      {"", ItemForm::kPlainAddress, "", true},
  };
  // The deployment supplies the hosts that decide the two page forms in the table.
  const Deployment d = StreamsTestDeployment();
  for (const auto& c : cases) {
    const ItemParts p = RecogniseItem(c.item, d);
    EXPECT_EQ(p.form, c.form) << c.item;
    EXPECT_EQ(p.text, c.text) << c.item;
    EXPECT_EQ(p.complete, c.complete) << c.item;
  }
}

// Besides form and text, RecogniseItem fills number for channel numbers and relay IDs and title
// for music items. The title is the key with "$$" turned into "-" unless a "|" gives one. It also
// fills videoIds for pages: the QqPage id stops before ".flv", and the other page id follows
// "vid-" even with an upper-case scheme and a bare-domain host.
TEST(RecogniseItem, CarriesNumbersTitlesAndIds) {
  const Deployment d = StreamsTestDeployment();
  EXPECT_EQ(RecogniseItem("-5", d).number, -5);
  EXPECT_EQ(RecogniseItem("http://h/?Zevo=Play&ID=77", d).number, 77);
  EXPECT_EQ(RecogniseItem("mp3://abc$$def", d).title, "abc-def");
  EXPECT_EQ(RecogniseItem("mp3://歌手-歌名|显示的标题", d).title, "显示的标题");
  EXPECT_EQ(RecogniseItem("http://page.video.qq.cn/videopl?v=k0012.flv&x=1", d).videoIds,
            std::vector<std::string>{"k0012"});
  EXPECT_EQ(RecogniseItem("HTTP://56.com/x/vid-ABC.html", d).videoIds, std::vector<std::string>{"ABC"});
}

TEST(PageAddresses, HostsComeFromTheDeployment) {
  Deployment d = StreamsTestDeployment();
  EXPECT_TRUE(IsVideo56PageAddress("http://www.56.com/u/v_1.html", d));
  EXPECT_TRUE(IsVideo56PageAddress("HTTP://WWW.56.COM/u/v_1.html", d));
  EXPECT_TRUE(IsVideo56PageAddress("http://56.com/u/v_1.html", d));
  EXPECT_FALSE(IsVideo56PageAddress("http://v.56.com/u/v_1.html", d));
  EXPECT_FALSE(IsVideo56PageAddress("https://www.56.com/u/v_1.html", d));
  EXPECT_TRUE(IsQqPageAddress("http://PAGE.video.qq.cn/videopl?v=a", d));
  EXPECT_FALSE(IsQqPageAddress("http://page.video.qq.com/videopl?v=a", d));

  d.video56WwwHost = "www.v5.net";
  d.video56Domain = "v5.net";
  d.qqPageHost = "play.example.org";
  EXPECT_FALSE(IsVideo56PageAddress("http://www.56.com/u/v_1.html", d));
  EXPECT_TRUE(IsVideo56PageAddress("http://www.v5.net/u/v_1.html", d));
  EXPECT_TRUE(IsVideo56PageAddress("http://v5.net/u/v_1.html", d));
  EXPECT_TRUE(IsQqPageAddress("http://play.example.org/videopl?v=a", d));

  // An unset host names no site rather than every http address.
  d.video56WwwHost.clear();
  d.video56Domain.clear();
  d.qqPageHost.clear();
  EXPECT_FALSE(IsVideo56PageAddress("http://anything/v_1.html", d));
  EXPECT_FALSE(IsQqPageAddress("http://anything/videopl?v=a", d));
}

// Video56PageIds collects the text after "v_" and the text after "vid-", each up to ".html". When
// an address has both, both are returned in that order, and the "v_" id runs across the "vid-"
// part.
TEST(PageAddresses, Video56IdsFromBothAddressStyles) {
  struct Case {
    const char* text;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"http://www.56.com/u12/v_OTk4NTY.html", {"OTk4NTY"}},
      {"http://www.56.com/U12/V_OTk4NTY.HTML", {}},  // ".html" is case-sensitive
      {"http://www.56.com/w11/play_album-aid-1_vid-MTk.html", {"MTk"}},
      {"http://www.56.com/u12/v_OTk4NTY", {}},  // no ".html": nothing
      {"http://www.56.com/x/v_A/vid-B.html", {"A/vid-B", "B"}},
      {"http://www.56.com/pid-1.html", {""}},  // "id-" without "vid-": an empty id
  };
  for (const auto& c : cases) EXPECT_EQ(Video56PageIds(c.text), c.ids) << c.text;
}

// QqPageVideoId needs "videopl?v=" in any case and returns the text after it up to ".flv", which
// may be empty. Without that marker it returns nullopt. RelayChannel returns the ID cut at "|",
// but a leading zero or an empty ID gives nullopt. IsRelayAddress needs "ID" in upper case.
TEST(PageAddresses, QqIdAndRelayChannel) {
  EXPECT_EQ(QqPageVideoId("http://h/VideoPl?V=abc"), "abc");
  EXPECT_EQ(QqPageVideoId("http://h/videopl?v=abc.flv?x"), "abc");
  EXPECT_EQ(QqPageVideoId("http://h/videopl?v="), "");
  EXPECT_EQ(QqPageVideoId("http://h/play?v=abc"), std::nullopt);

  EXPECT_EQ(RelayChannel("http://h/a.asp?Zevo=Play&ID=42"), "42");
  EXPECT_EQ(RelayChannel("http://h/a.asp?Zevo=Play&ID=42|t"), "42");
  EXPECT_EQ(RelayChannel("http://h/a.asp?Zevo=Play&ID=042"), std::nullopt);
  EXPECT_EQ(RelayChannel("http://h/a.asp?Zevo=Play&ID="), std::nullopt);
  EXPECT_FALSE(IsRelayAddress("http://h/a.asp?Zevo=Play&Id=42"));
}

// ParseMusicItem splits the body at a single "|" into key and title and rejects a second bar.
// Without a bar, the title is the key with "$$" replaced by "-". Even the short "mp3:/" parses, to
// an empty key and title. SplitMusicKey splits at "$$" if present, else at "-", gives an empty
// second part when neither occurs, and rejects a repeated separator.
TEST(MusicKey, ItemTitleAndKeyParts) {
  struct ItemCase {
    const char* text;
    std::optional<std::pair<std::string, std::string>> keyAndTitle;
  };
  const ItemCase items[] = {
      {"mp3://abc-def", std::make_pair("abc-def", "abc-def")},
      {"mp3://abc$$def", std::make_pair("abc$$def", "abc-def")},
      {"mp3://a-b-c", std::make_pair("a-b-c", "a-b-c")},
      {"mp3://abc$$def|My Song", std::make_pair("abc$$def", "My Song")},
      {"mp3://|", std::make_pair("", "")},
      {"mp3://a|b|c", std::nullopt},
      {"mp3:/", std::make_pair("", "")},
  };
  for (const auto& c : items) {
    auto m = ParseMusicItem(c.text);
    ASSERT_EQ(m.has_value(), c.keyAndTitle.has_value()) << c.text;
    if (m) {
      EXPECT_EQ(std::make_pair(m->key, m->title), *c.keyAndTitle) << c.text;
    }
  }

  struct KeyCase {
    const char* key;
    std::optional<std::pair<std::string, std::string>> parts;
  };
  const KeyCase keys[] = {
      {"abc$$def", std::make_pair("abc", "def")},
      {"a$$b-c", std::make_pair("a", "b-c")},  // "$$" wins over "-"
      {"abc-def", std::make_pair("abc", "def")},
      {"abc", std::make_pair("abc", "")},
      {"", std::make_pair("", "")},
      {"a$$b$$c", std::nullopt},
      {"a-b-c", std::nullopt},
  };
  for (const auto& c : keys) EXPECT_EQ(SplitMusicKey(c.key), c.parts) << c.key;
}

// The plain check comes first: a known scheme prefix in any case (http, rtsp, mms, rtmp, mp3), an
// "hd" prefix or the listed digit prefix. After that, any "|" makes a titled channel, even one
// ParseTitledChannel would reject. Everything else, https and the empty body included, is treated
// as encoded.
TEST(ZevoBody, PlainTitledOrEncoded) {
  struct Case {
    const char* body;
    ZevoBodyForm form;
  };
  const Case cases[] = {
      {"http://host/a.flv", ZevoBodyForm::kPlain},
      {"RTSP://host/live", ZevoBodyForm::kPlain},
      {"mms://host/live", ZevoBodyForm::kPlain},
      {"Rtmp://host/app$s", ZevoBodyForm::kPlain},
      {"HD@123|Channel One", ZevoBodyForm::kPlain},  // plain wins over "|"
      {"hdx", ZevoBodyForm::kPlain},
      {"MP3://a-b", ZevoBodyForm::kPlain},
      {"6621abc", ZevoBodyForm::kPlain},
      {"https://host/a", ZevoBodyForm::kEncoded},
      {"12345|Name", ZevoBodyForm::kTitledChannel},
      {"abc|def|ghi", ZevoBodyForm::kTitledChannel},
      {"IRjXIhyaFHsaPZj8", ZevoBodyForm::kEncoded},
      {"", ZevoBodyForm::kEncoded},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyZevoBody(c.body), c.form) << c.body;
}

// Only a channel number, one "|" and a title are accepted; a non-numeric channel, a second bar or
// no bar gives nothing.
TEST(ZevoBody, TitledChannelLosesEverySlashOfItsTitle) {
  auto t = ParseTitledChannel("12345|a/b/c");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->channel, "12345");
  EXPECT_EQ(t->title, "abc");
  EXPECT_EQ(ParseTitledChannel("12345|湖南卫视")->title, "湖南卫视");
  EXPECT_FALSE(ParseTitledChannel("abc|Name"));
  EXPECT_FALSE(ParseTitledChannel("1|2|3"));
  EXPECT_FALSE(ParseTitledChannel("12345"));
}

// After the "hd@" prefix, in any case, the title is the text between the first "|" and any second
// one. hasTitle is set whenever a bar is present, even with an empty title. The rest splits at "@"
// into channel and an optional account, and three or more parts clear hasChannel but keep the
// title.
TEST(ZevoBody, TvDescriptorFields) {
  struct Case {
    const char* body;
    bool hasTitle;
    const char* title;
    bool hasChannel;
    const char* channel;
    const char* account;
  };
  const Case cases[] = {
      {"hd@123", false, "", true, "123", ""},
      {"hd@123@LM12345678", false, "", true, "123", "LM12345678"},
      {"hd@123|Channel One", true, "Channel One", true, "123", ""},
      {"HD@123@AB1|T|U", true, "T", true, "123", "AB1"},
      {"hd@1@2@3", false, "", false, "", ""},
      {"hd@1@2@3|Still titled", true, "Still titled", false, "", ""},
      {"hd@|", true, "", true, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(IsTvDescriptor(c.body)) << c.body;
    const TvDescriptor d = ParseTvDescriptor(c.body);
    EXPECT_EQ(d.hasTitle, c.hasTitle) << c.body;
    EXPECT_EQ(d.title, c.title) << c.body;
    EXPECT_EQ(d.hasChannel, c.hasChannel) << c.body;
    EXPECT_EQ(d.channel, c.channel) << c.body;
    EXPECT_EQ(d.account, c.account) << c.body;
  }
  // Without the "@" after "hd" the body is not a descriptor.
  EXPECT_FALSE(IsTvDescriptor("hd123"));
}

TEST(ItemSeparators, TrailBytesOfChineseCharactersAreNotSeparators) {
  // "亅" is 81 7C and "丂" is 81 40: their trail bytes are "|" and "@".
  EXPECT_EQ(RtmpOpenAddress("rtmp://host/丂"), "rtmp://host/丂");
  // The "@" after "app" is a real separator and becomes "|", while the one inside the following
  // character stays.
  EXPECT_EQ(RtmpOpenAddress("rtmp://host/app@丂"), "rtmp://host/app|丂");
  auto music = ParseMusicItem("mp3://亅-歌");
  ASSERT_TRUE(music);
  EXPECT_EQ(music->key, "亅-歌");
  EXPECT_EQ(ClassifyZevoBody("x亅"), ZevoBodyForm::kEncoded);
}

}  // namespace
}  // namespace lumelo
