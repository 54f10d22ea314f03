/*
 * Sets up what every resolver test shares. Media files are generated once per suite into a static
 * temporary folder. Each test then gets its own cookie file and the test catalog, starts the
 * service host, aims the deployment at its port and freezes the context's clock at a chosen
 * moment. play builds a new ItemDispatcher over target_ and context_ on every call, so only the
 * recording target carries over between plays, until a test clears it.
 */
#include "resolver_test_fixture.h"

#include <ctime>

#include "services/media_files.h"
#include "streams/base64_codec.h"
#include "text/gbk.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo::test {

std::unique_ptr<TempDir> ResolverTest::media_;

// Runs before any fixture object exists. That matters because the services_ member initializer
// calls mediaDir(), which needs media_ already set.
void ResolverTest::SetUpTestSuite() {
  media_ = std::make_unique<TempDir>();
  ASSERT_TRUE(services::MakeMediaFiles(media_->path()));
}

void ResolverTest::TearDownTestSuite() { media_.reset(); }

const std::filesystem::path& ResolverTest::mediaDir() { return media_->path(); }

void ResolverTest::SetUp() {
  SystemCookieStore().setFile(dir_.path() / "cookies.txt");
  services_.setCatalog(TestCatalog(Deployment::defaults()));
  host_.start();
  context_.deployment = Deployment::loopback(host_.port());
  // A key with "/" in it would put a "/" into the request address, and the
  // media name of such an address differs; tests that do not look at keys
  // sign at a moment whose key has none.
  const LocalDateTime moment =
      MomentWithKey(context_.deployment, [](std::string_view key) { return key.find('/') == std::string_view::npos; });
  // Every signature in a test uses this one moment, so a request address, and the media name drawn
  // from it, stay the same from play to play.
  context_.clock = [moment] { return moment; };
}

LocalDateTime ResolverTest::MomentWithKey(const Deployment& deployment,
                                          const std::function<bool(std::string_view)>& want) {
  const std::time_t now = std::time(nullptr);
  // Tries each second of the next two minutes and judges the key cut from between "Name=" and
  // "&TIme=", the same cut SignedKey makes.
  for (std::time_t k = 0; k < 120; ++k) {
    const std::time_t then = now + k;
    std::tm tm{};
    localtime_r(&then, &tm);
    const LocalDateTime moment{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    if (want(TextBetween(SignQueryAt(deployment, moment), "Name=", "&TIme="))) return moment;
  }
  return SystemLocalClock();
}

std::string ResolverTest::SignedKey(std::string_view address) { return TextBetween(address, "Name=", "&TIme="); }

services::ResolverCatalog ResolverTest::TestCatalog(const Deployment& deployment) {
  using services::kFlvClip;
  using services::kMp3Song;
  using services::kMp4Clip;
  // Wraps `item` in a zevo item whose body is encoded for this deployment, so catalog entries can
  // nest one item inside another.
  auto encoded = [&](const std::string& item) { return "zevo://" + EncodeZevoBody(item, deployment) + "/"; };
  services::ResolverCatalog c;
  c.liveChannels["101"] = {"zevo://hd@5/", ""};
  c.liveChannels["102"] = {"zevo://hd@6@AB12345678|湖南卫视/", ""};
  c.liveChannels["103"] = {"", "中央一台"};
  c.liveChannels["104"] = {"zevo://104|自己/", ""};  // names itself
  c.liveChannels["105"] = {encoded("mp3://abc-def"), ""};
  c.liveChannels["106"] = {encoded("101|凤凰卫视"), ""};
  c.liveChannels["107"] = {encoded("http://relay.lumelo.cn/x.asp?Zevo=Play&ID=107"), ""};  // relays to itself
  c.liveChannels["12345"] = {"zevo://hd@5/", ""};
  c.tvChannels["5"] = kFlvClip;
  c.tvChannels["6"] = kMp4Clip;
  c.tvChannels["cctv"] = kFlvClip;
  c.songs.push_back({"abc", "def", kMp3Song, true, false, false});
  c.songs.push_back({"月亮代表我的心", "邓丽君", kMp3Song, true, false, false});
  c.songs.push_back({"paged", "song", kMp3Song, false, true, false});
  c.songs.push_back({"小城故事", "邓丽君", kMp3Song, false, true, false});
  c.songs.push_back({"boxed", "", kMp3Song, false, false, true});
  c.songs.push_back({"boxed", "duo", kMp3Song, false, false, true});
  c.videos56["MTIzNDU2"] = {Utf8FromGbk("测试视频"), kFlvClip};
  c.videos56["OTg3NjU0"] = {Utf8FromGbk("第二个"), kMp4Clip};
  // A byte that is not UTF-8: the answer ends before the address.
  c.videos56["bad"] = {Utf8FromGbk("坏") + "\xFF", kFlvClip};
  c.qqVideos["q0012abcd"] = kMp4Clip;
  c.musicVideos["8888"] = kFlvClip;
  return c;
}

std::string ResolverTest::withHost(std::string_view text) const { return ReplaceAll(text, "{host}", host_.host()); }

std::string ResolverTest::encodedItem(std::string_view item) const {
  return "zevo://" + EncodeZevoBody(withHost(item), context_.deployment) + "/";
}

// A fresh dispatcher per call keeps no state from earlier plays; only target_ records across
// calls.
void ResolverTest::play(std::string& item, const std::string& title) {
  ItemDispatcher dispatcher(target_, context_);
  dispatcher.play(item, title);
}

}  // namespace lumelo::test
