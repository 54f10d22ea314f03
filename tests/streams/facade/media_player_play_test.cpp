// MediaPlayer::play end to end: item strings resolved through the loopback
// services and played by the real players.
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "event_wait.h"
#include "resolver_test_fixture.h"
#include "services/media_files.h"
#include "streams/facade/media_player.h"
#include "streams/player_state_codes.h"
#include "loopback_server.h"
#include "streams/wmp/media_control.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

using services::AnswerMode;
using test::WaitUntil;

class MediaPlayerPlayTest : public test::ResolverTest {
 protected:
  void SetUp() override {
    ResolverTest::SetUp();
    player_.setResolverContext(context_);
    parent_.resize(400, 300);
    parent_.show();
    player_.create(&parent_, 0, 0, 320, 240);
  }

  QWidget* windowOf(PlayerKind kind) {
    return kind == PlayerKind::kFlash ? player_.flashPlayer().control().hostWindow() : player_.wmpPlayer().hostWindow();
  }

  QWidget parent_;
  MediaPlayer player_{ResolverContext{}, {{"ao", "null"}}};
};

TEST_F(MediaPlayerPlayTest, ItemsEndPlayingInTheirPlayer) {
  const std::string flvAddress = services_.mediaUrl(services::kFlvClip);
  const struct {
    std::string item;
    PlayerKind player;
    const char* media;
    std::string title;
    std::string itemAfter;  // the caller's text after play
  } rows[] = {
      {"mp3://abc-def", PlayerKind::kWmp, services::kMp3Song, "abc-def", "mp3://abc-def"},
      // 106 answers an encoded "101|凤凰卫视"; 101 answers a TV descriptor.
      {"106", PlayerKind::kFlash, services::kFlvClip, "凤凰卫视", "106"},
      {"102", PlayerKind::kFlash, services::kMp4Clip, "湖南卫视", "102"},
      // 105 answers an encoded music key.
      {"105", PlayerKind::kWmp, services::kMp3Song, "abc-def", "105"},
      // A plain Flash address comes back as a connection pair; its media has
      // a name, so the title stays what it was.
      {flvAddress, PlayerKind::kFlash, services::kFlvClip, "abc-def",
       ReplaceAll(flvAddress, "/clip.flv", "/|clip.flv")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    std::string item = row.item;
    player_.play(item, "", 0);
    EXPECT_EQ(item, row.itemAfter);
    EXPECT_EQ(player_.activePlayer(), row.player);
    ASSERT_TRUE(
        WaitUntil([&] { return player_.state() == kStatePlaying && player_.durationText() == "00:10"; }, 5000))
        << player_.state() << " " << player_.durationText();
    EXPECT_EQ(player_.currentUrl(), services_.mediaUrl(row.media));
    EXPECT_EQ(player_.title(), row.title);
    player_.togglePause();
    ASSERT_TRUE(WaitUntil([&] { return player_.state() == kStatePaused; }, 2000));
    const std::string position = player_.positionText();
    EXPECT_TRUE(position == "00:00" || position == "00:01") << position;
    EXPECT_EQ(player_.timeText(), position + "/00:10");

    QWidget* other = windowOf(row.player == PlayerKind::kFlash ? PlayerKind::kWmp : PlayerKind::kFlash);
    EXPECT_EQ(other->size(), QSize(0, 0));
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(windowOf(row.player)->geometry(), QRect(0, 0, 320, 240));
  }
}

TEST_F(MediaPlayerPlayTest, FailuresReachThePlayerQuietly) {
  // A channel answered by a page: the page names the channel, and the
  // request address itself goes to the media control, which cannot play it.
  std::string item = "103";
  player_.play(item, "", 0);
  EXPECT_EQ(player_.title(), "中央一台");
  EXPECT_EQ(player_.activePlayer(), PlayerKind::kWmp);
  const std::string request = "http://" + host_.host() + "/Test/Home/Url.asp?Id=103&Name=";
  EXPECT_EQ(player_.currentUrl().substr(0, request.size()), request);
  EXPECT_TRUE(WaitUntil([&] { return player_.state() == kStateNotPlayable; }, 5000)) << player_.state();

  // A channel that names itself: nothing is opened, the title stays.
  item = "104";
  const std::string before = player_.currentUrl();
  player_.play(item, "", 0);
  EXPECT_EQ(player_.currentUrl(), before);
  EXPECT_EQ(player_.title(), "中央一台");

  // Every service answering empty: the music rule opens the empty address,
  // and the media control then holds nothing. With no media name, the
  // title becomes the item.
  services_.setAllModes(AnswerMode::kEmpty);
  item = "mp3://abc-def";
  player_.play(item, "", 0);
  EXPECT_EQ(player_.title(), "mp3://abc-def");
  EXPECT_EQ(player_.activePlayer(), PlayerKind::kWmp);
  EXPECT_EQ(player_.currentUrl(), "");
  EXPECT_EQ(player_.state(), kStateStopped);
}

// A music search that answers with a local file's address, as a URL or as
// a bare path: the address is the network's, so it is not opened; the play
// fails as an unopenable address does and the player names no address. The
// same file picked on this machine plays.
TEST_F(MediaPlayerPlayTest, AnswersNamingLocalFilesOpenNothing) {
  const std::string local = GbkFromUtf8((mediaDir() / services::kMp3Song).string());
  std::string answer;
  test::LoopbackServer search;
  search.http().Get("/api/links2", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content("[{\"postfix\":\"mp3\",\"url\":\"" + answer + "\",\"size\":1}]", "text/plain");
  });
  search.start();
  ResolverContext context = context_;
  context.deployment.musicSearchHost = search.host();
  context.deployment.musicBoxHost = search.host();
  player_.setResolverContext(context);
  for (const std::string& address : {"file://" + local, local, "FILE://" + local}) {
    SCOPED_TRACE(address);
    answer = address;
    std::string item = "mp3://abc-def";
    player_.play(item, "");
    EXPECT_EQ(player_.activePlayer(), PlayerKind::kWmp);
    EXPECT_EQ(player_.currentUrl(), "");
    EXPECT_TRUE(WaitUntil([&] { return player_.state() == kStateNotPlayable; }, 2000)) << player_.state();
    EXPECT_FALSE(player_.wmpPlayer().control()->engine().isActive());
  }
  // An address cut from the answer that the Flash player would take.
  answer = ReplaceAll(local, ".mp3", ".flv");
  std::string item = "mp3://abc-def";
  player_.play(item, "");
  EXPECT_EQ(player_.activePlayer(), PlayerKind::kFlash);
  EXPECT_EQ(player_.currentUrl(), "");
  EXPECT_TRUE(WaitUntil([&] { return player_.state() == kStateNotPlayable; }, 2000)) << player_.state();
  search.stop();

  item = local;
  player_.play(item, "", AddressOrigin::kLocal);
  EXPECT_TRUE(WaitUntil([&] { return player_.state() == kStatePlaying; }, 5000)) << player_.state();
  EXPECT_EQ(player_.currentUrl(), local);
  // Not picked on this machine (the default): refused.
  item = local;
  player_.play(item, "");
  EXPECT_EQ(player_.currentUrl(), "");
}

}  // namespace
}  // namespace lumelo
