// The facade's background road with the real players: the interface thread
// keeps answering while a stalled service is asked, the state says the
// player is opening, and stop drops the request.
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "event_wait.h"
#include "resolver_test_fixture.h"
#include "services/media_files.h"
#include "stall_probe.h"
#include "streams/facade/media_player.h"
#include "streams/player_state_codes.h"

namespace lumelo {
namespace {

using services::AnswerMode;
using services::ResolverEndpoint;
using test::StallProbe;
using test::WaitUntil;

// The player is built with an empty resolver context and given the fixture's in SetUp, before
// create, so every request goes to the loopback services. The parent is shown so the player
// windows sit in a visible host.
class BackgroundPlayPlayerTest : public test::ResolverTest {
 protected:
  void SetUp() override {
    ResolverTest::SetUp();
    player_.setResolverContext(context_);
    parent_.resize(400, 300);
    parent_.show();
    player_.create(&parent_, 0, 0, 320, 240);
  }

  QWidget parent_;
  MediaPlayer player_{ResolverContext{}, {{"ao", "null"}}};
};

// With the live-address service stalled, the player stays in the transitioning state and names no
// address even after half a second of pumping. The probe's longest gap under 50 ms shows the event
// loop kept running meanwhile. The burst of ten requests must settle on the last one, a music
// item, and reach playing.
TEST_F(BackgroundPlayPlayerTest, AStalledServiceNeverStallsTheInterface) {
  services_.setMode(ResolverEndpoint::kLiveAddress, AnswerMode::kStalled);
  StallProbe probe;
  std::string item = "101";
  player_.playInBackground(item, "", AddressOrigin::kNetwork);
  EXPECT_EQ(player_.state(), kStateTransitioning);
  test::Pump(500);
  EXPECT_EQ(player_.state(), kStateTransitioning);
  EXPECT_EQ(player_.currentUrl(), "");
  EXPECT_LT(probe.longestGapMs(), 50);

  // Ten requests in a row, stalled and answering alike: the interface goes
  // on, and only the last one's address is opened.
  probe.restart();
  const char* items[] = {"101", "mp3://abc-def", "102", "103", "mp3://boxed", "106",
                         "mp3://paged$$song", "101", "105", "mp3://boxed$$duo"};
  for (const char* raw : items) {
    item = raw;
    player_.playInBackground(item, "", AddressOrigin::kNetwork);
  }
  ASSERT_TRUE(WaitUntil([&] { return !player_.resolving(); }, 5000));
  EXPECT_LT(probe.longestGapMs(), 50);
  EXPECT_EQ(player_.currentUrl(), services_.mediaUrl(services::kMp3Song));
  EXPECT_EQ(player_.title(), "boxed-duo");
  ASSERT_TRUE(WaitUntil([&] { return player_.state() == kStatePlaying; }, 5000)) << player_.state();
}

// After a first item is playing, a stalled request is started and then stopped: stop drops it at
// once and the state goes to stopped. The service is set answering again so the stalled worker
// ends, and the extra pump gives any late answer time to arrive. The address stays the first
// song's and the state stays stopped.
TEST_F(BackgroundPlayPlayerTest, StopDropsTheRequestAndNothingOpensAfterwards) {
  std::string item = "mp3://abc-def";
  player_.playInBackground(item, "", AddressOrigin::kNetwork);
  ASSERT_TRUE(WaitUntil([&] { return player_.state() == kStatePlaying; }, 5000)) << player_.state();

  services_.setMode(ResolverEndpoint::kLiveAddress, AnswerMode::kStalled);
  item = "101";
  player_.playInBackground(item, "", AddressOrigin::kNetwork);
  EXPECT_EQ(player_.state(), kStateTransitioning);
  player_.stop();
  EXPECT_FALSE(player_.resolving());
  ASSERT_TRUE(WaitUntil([&] { return player_.state() == kStateStopped; }, 3000)) << player_.state();
  services_.setMode(ResolverEndpoint::kLiveAddress, AnswerMode::kNormal);
  ASSERT_TRUE(WaitUntil([&] { return player_.background().workersRunning() == 0; }, 5000));
  test::Pump(200);
  EXPECT_EQ(player_.currentUrl(), services_.mediaUrl(services::kMp3Song));
  EXPECT_EQ(player_.state(), kStateStopped);
}

}  // namespace
}  // namespace lumelo
