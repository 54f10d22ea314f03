// What the searches find really plays: each source's result, handed to the
// real media player facade as the playlist would hand it, ends playing the
// services' media.
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "event_wait.h"
#include "online/result_row.h"
#include "search_test_fixture.h"
#include "services/resolver_services.h"
#include "streams/facade/media_player.h"
#include "streams/player_state_codes.h"

namespace lumelo {
namespace {

class SearchPlayTest : public test::SearchTest {
 protected:
  void SetUp() override {
    resolvers_.setCatalog(services::DemoResolverCatalog(Deployment::defaults()));
    SearchTest::SetUp();
    ResolverContext context;
    context.deployment = deployment_;
    player_.setResolverContext(context);
    parent_.resize(400, 300);
    parent_.show();
    player_.create(&parent_, 0, 0, 320, 240);
  }

  // The address of the last line of the log (after its last "|", or after
  // "play ").
  std::string lastAddress() const {
    if (log_.lines.empty()) return {};
    const std::string& line = log_.lines.back();
    return line.starts_with("play ") ? line.substr(5) : line.substr(line.rfind('|') + 1);
  }

  services::ResolverServices resolvers_{host_, Deployment::defaults(), mediaDir()};
  QWidget parent_;
  MediaPlayer player_{ResolverContext{}, {{"ao", "null"}}};
};

TEST_F(SearchPlayTest, EverySourceFindsSomethingThatPlays) {
  const struct {
    const char* name;
    std::function<void()> find;  // leaves the item to play last in the log
  } cases[] = {
      {"films", [&] { search(SearchSource::kFilms, "让子弹飞"); }},
      {"series", [&] { search(SearchSource::kSeries, "武林外传"); }},
      {"music video", [&] { search(SearchSource::kMusicVideo, "月亮代表我的心"); }},
      {"song", [&] { search(SearchSource::kSong, "月亮代表我的心"); }},
      {"second site", [&] { search(SearchSource::kSecondSite, "非诚勿扰"); }},
      {"cover page", [&] { search(SearchSource::kPageAddress, "http://v.qq.com/cover/k/abc.html"); }},
      {"vod page", [&] { search(SearchSource::kPageAddress, "http://www.m1905.com/vod/play/583927.shtml"); }},
      {"third site row",
       [&] {
         search(SearchSource::kThirdSiteSeries, "家有儿女");
         const std::string row = log_.lines.back();
         ResolveResultRow(row.substr(row.rfind('|') + 1), *net_, log_);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.lines.clear();
    c.find();
    std::string item = lastAddress();
    ASSERT_FALSE(item.empty());
    player_.play(item, "", 0);
    EXPECT_TRUE(test::WaitUntil(
        [&] { return player_.state() == kStatePlaying && player_.durationText() == "00:10"; }, 8000))
        << item << " " << player_.state() << " " << player_.durationText();
    player_.stop();
  }
}

}  // namespace
}  // namespace lumelo
