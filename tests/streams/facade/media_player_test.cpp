// MediaPlayer over both real players, on small local media: which player
// each call reaches, the switch between the players, and the state codes.
#include "streams/facade/media_player.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "event_wait.h"
#include "loopback_server.h"
#include "streams/player_state_codes.h"
#include "streams/wmp/media_control.h"
#include "player_test_options.h"
#include "test_media.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

using test::TestMedia;
using test::TestMediaKind;
using test::WaitUntil;
using test::gbkPath;
using test::kQuiet;

// Returns an empty QRect for a null window, so geometry can be compared before the players have
// made their windows without dereferencing null.
QRect geometryOf(QWidget* w) { return w ? w->geometry() : QRect(); }

// Fixture holding a shown 400x300 parent and a MediaPlayer built with an empty ResolverContext.
// Members are destroyed in reverse order, so player_ goes first while the parent of its windows
// still exists.
class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_.resize(400, 300);
    // The parent is shown so that child windows made by create() can report isVisible() true; Qt
    // reports a child of a hidden widget as not visible.
    parent_.show();
  }
  // Places both players' windows at (10, 20), 320x240, inside the parent; the tests below compare
  // geometries against this rectangle.
  void create() { player_.create(&parent_, 10, 20, 320, 240); }

  QWidget* wmpWindow() { return player_.wmpPlayer().hostWindow(); }
  QWidget* flashWindow() { return player_.flashPlayer().control().hostWindow(); }
  MediaControl& wmp() { return *player_.wmpPlayer().control(); }
  // Reads a variable of the Flash control's movie; the tests use playkz, playkj and playvolume to
  // see which commands the facade passed on.
  std::string flashVariable(const char* name) { return player_.flashPlayer().control().GetVariable(name); }

  // Opens `address` and waits until the facade reports it playing.
  bool openAndPlay(std::string address, bool flashByDefault = false, AddressOrigin origin = AddressOrigin::kLocal) {
    player_.openAddress(address, flashByDefault, origin);
    // Polls the facade's state for up to 5000 ms and returns false on timeout, so callers can
    // ASSERT on it.
    return WaitUntil([&] { return player_.state() == kStatePlaying; }, 5000);
  }

  QWidget parent_;
  MediaPlayer player_{ResolverContext{}, kQuiet};
};

TEST_F(MediaPlayerTest, IsEmptyUntilCreatedAndTakesItsSurfacesOnce) {
  std::string mp3 = gbkPath(TestMedia(TestMediaKind::Mp3));
  // Opening before create() is accepted, and every query then gives its empty answer: stopped, no
  // URL, a zeroed time text, toggleMute returning 0, no parent and no media bytes.
  player_.openAddress(mp3, false, AddressOrigin::kLocal);
  EXPECT_EQ(player_.state(), kStateStopped);
  EXPECT_EQ(player_.currentUrl(), "");
  EXPECT_EQ(player_.timeText(), "00:00/00:00");
  EXPECT_EQ(player_.toggleMute(), 0);
  EXPECT_EQ(player_.parentWindow(), nullptr);
  EXPECT_EQ(player_.mediaBytes(), "");
  player_.create(nullptr, 0, 0, 10, 10);  // no parent: the players stay empty
  EXPECT_EQ(wmpWindow(), nullptr);
  EXPECT_EQ(flashWindow(), nullptr);

  // Only a call with a real parent builds the windows. Defaults are then volume 100, not muted,
  // visible, no player shown yet, and both windows at the requested rectangle.
  create();
  const MediaPlayerFields& f = player_.fields();
  EXPECT_EQ(player_.parentWindow(), &parent_);
  EXPECT_EQ((QRect{player_.videoLeft(), player_.videoTop(), player_.videoWidth(), player_.videoHeight()}),
            QRect(10, 20, 320, 240));
  EXPECT_EQ(f.volume, 100);
  EXPECT_EQ(f.flashMuted, 0);
  EXPECT_EQ(f.visible, 1);
  EXPECT_EQ(f.shownPlayer, kShownNone);
  EXPECT_EQ(geometryOf(wmpWindow()), QRect(10, 20, 320, 240));
  EXPECT_EQ(geometryOf(flashWindow()), QRect(10, 20, 320, 240));
  // Called with no argument, setVisible returns 1 here, matching the visible field read above.
  EXPECT_EQ(player_.setVisible(), 1);

  QWidget other;
  player_.create(&other, 0, 0, 50, 50);  // the first surfaces stay
  EXPECT_EQ(player_.parentWindow(), &parent_);
  EXPECT_EQ(wmpWindow()->parentWidget(), &parent_);
  // The video rectangle also keeps the first create's 320 width, not the 50 passed to the second
  // call.
  EXPECT_EQ(player_.videoWidth(), 320);
}

TEST_F(MediaPlayerTest, SwitchingPlayersStopsTheOneLeftAndShrinksItsWindow) {
  create();
  const std::string flv = gbkPath(TestMedia(TestMediaKind::Flv));
  const std::string mp3 = gbkPath(TestMedia(TestMediaKind::Mp3));
  const std::filesystem::path flvPath(flv);

  std::string address = flv;
  player_.openAddress(address, false, AddressOrigin::kLocal);  // the caller's text comes back as a connection pair
  // The caller's string is rewritten as the folder with a trailing slash, a bar, then the file
  // name. For example "/dir/a.flv" becomes "/dir/" + "|" + "a.flv", giving "/dir/|a.flv".
  EXPECT_EQ(address, gbkPath(flvPath.parent_path()) + "/|" + gbkPath(flvPath.filename()));
  ASSERT_TRUE(WaitUntil([&] { return player_.state() == kStatePlaying; }, 5000));
  // An flv address with flashByDefault false still selects Flash. The unused wmp window is parked
  // at a 0x0 rectangle at the origin and hidden, not destroyed.
  EXPECT_EQ(player_.activePlayer(), PlayerKind::kFlash);
  EXPECT_EQ(player_.fields().shownPlayer, kShownFlash);
  EXPECT_EQ(player_.currentUrl(), flv);
  EXPECT_EQ(player_.mediaType(), "flv");
  // The media name is the file stem, so "a.flv" gives "a".
  EXPECT_EQ(player_.mediaName(), gbkPath(flvPath.stem()));
  EXPECT_EQ(geometryOf(flashWindow()), QRect(10, 20, 320, 240));
  EXPECT_TRUE(flashWindow()->isVisible());
  EXPECT_EQ(geometryOf(wmpWindow()), QRect(0, 0, 0, 0));
  EXPECT_FALSE(wmpWindow()->isVisible());

  // Opening an mp3 selects wmp. The Flash movie it leaves gets "stop" in its playkz variable, its
  // state drops to 0, and its window collapses to 0x0 and is hidden.
  ASSERT_TRUE(openAndPlay(mp3));
  EXPECT_EQ(player_.activePlayer(), PlayerKind::kWmp);
  EXPECT_EQ(player_.fields().shownPlayer, kShownWmp);
  EXPECT_EQ(player_.currentUrl(), mp3);
  EXPECT_EQ(flashVariable("playkz"), "stop");
  EXPECT_EQ(player_.flashPlayer().state(), 0);
  EXPECT_EQ(geometryOf(flashWindow()), QRect(0, 0, 0, 0));
  EXPECT_FALSE(flashWindow()->isVisible());
  EXPECT_EQ(geometryOf(wmpWindow()), QRect(10, 20, 320, 240));
  EXPECT_TRUE(wmpWindow()->isVisible());

  // The rectangle follows the active player and is kept for the next switch.
  player_.setVideoRect(1, 2, 100, 80);
  // Only the active player's window moves; the hidden Flash window stays 0x0.
  EXPECT_EQ(geometryOf(wmpWindow()), QRect(1, 2, 100, 80));
  EXPECT_EQ(geometryOf(flashWindow()), QRect(0, 0, 0, 0));
  // Switching back gives Flash the kept 1,2 100x80 rectangle rather than the one from create, and
  // wmp is left stopped.
  ASSERT_TRUE(openAndPlay(flv));
  EXPECT_EQ(geometryOf(flashWindow()), QRect(1, 2, 100, 80));
  EXPECT_EQ(geometryOf(wmpWindow()), QRect(0, 0, 0, 0));
  EXPECT_EQ(player_.wmpPlayer().playState(), MediaControl::kStopped);
}

// The active player paused a second into its media, the other one stopped
// after playing its own: most queries can tell the two apart.
class ForwardingTest : public MediaPlayerTest, public ::testing::WithParamInterface<PlayerKind> {
 protected:
  void SetUp() override {
    MediaPlayerTest::SetUp();
    create();
    const std::string mp3 = gbkPath(TestMedia(TestMediaKind::Mp3));
    const std::string flv = gbkPath(TestMedia(TestMediaKind::Flv));
    const bool flash = GetParam() == PlayerKind::kFlash;
    // First plays the media of the player that will end up inactive. When the next play switches
    // players, that one is stopped after having loaded media of its own, so the two players'
    // answers differ.
    ASSERT_TRUE(openAndPlay(flash ? mp3 : flv));
    // Played with a title, which the Flash player reports as its media's.
    std::string active = flash ? flv : mp3;
    player_.play(active, "片名", AddressOrigin::kLocal);
    // Waits for at least one second of play before pausing, so the active player's position is
    // nonzero and its paused state differs from the other's stopped one.
    ASSERT_TRUE(WaitUntil([&] { return player_.state() == kStatePlaying && player_.position() >= 1; }, 5000));
    player_.togglePause();
    ASSERT_TRUE(WaitUntil([&] { return player_.state() == kStatePaused; }, 2000));
  }
  bool flashActive() const { return GetParam() == PlayerKind::kFlash; }

  // What the test can see of both players.
  std::map<std::string, std::string> snapshot() {
    FlashControl& flash = player_.flashPlayer().control();
    // Each reading becomes a string so one map can hold both players. Window sizes read as "WxH",
    // for example "320x240" for the active window and "0x0" for the hidden one.
    return {
        {"wmp.volume", std::to_string(wmp().settings().volume())},
        {"wmp.mute", std::to_string(wmp().settings().mute())},
        {"wmp.balance", std::to_string(wmp().settings().balance())},
        {"wmp.playCount", std::to_string(wmp().settings().playCount())},
        {"wmp.state", std::to_string(wmp().playState())},
        {"wmp.position", player_.wmpPlayer().positionText()},
        {"wmp.shown", std::to_string(wmpWindow()->isVisible())},
        {"wmp.rect", std::to_string(wmpWindow()->width()) + "x" + std::to_string(wmpWindow()->height())},
        {"flash.playkz", flash.GetVariable("playkz")},
        {"flash.playkj", flash.GetVariable("playkj")},
        {"flash.playvolume", flash.GetVariable("playvolume")},
        {"flash.state", std::to_string(player_.flashPlayer().movieState())},
        {"flash.shown", std::to_string(flashWindow()->isVisible())},
        {"flash.rect", std::to_string(flashWindow()->width()) + "x" + std::to_string(flashWindow()->height())},
    };
  }
  // Returns the names whose values differ. It uses at() on before, which throws if a key is
  // missing; both maps come from snapshot(), so their keys match.
  static std::set<std::string> changes(const std::map<std::string, std::string>& before,
                                       const std::map<std::string, std::string>& after) {
    std::set<std::string> changed;
    for (const auto& [name, value] : after)
      if (before.at(name) != value) changed.insert(name);
    return changed;
  }
};

TEST_P(ForwardingTest, QueriesAnswerFromTheActivePlayer) {
  WmpControl& w = player_.wmpPlayer();
  FlashMoviePlayer& f = player_.flashPlayer();
  const auto number = [](double v) { return std::to_string(v); };
  // Each row reads one query three ways: through the facade, straight from wmp, and from the Flash
  // side. The facade must equal the active column. Where distinct is set, the two players must
  // also disagree, so a match proves the facade picked the right player. On the Flash side,
  // mediaType is the fixed "flv", and both title and author are the title passed to play() in
  // SetUp.
  const struct {
    const char* name;
    std::function<std::string()> facade, wmp, flash;
    bool distinct;  // the two players answer differently here
  } rows[] = {
      {"durationText", [&] { return player_.durationText(); }, [&] { return w.durationText(); },
       [&] { return f.durationText(); }, true},
      {"positionText", [&] { return player_.positionText(); }, [&] { return w.positionText(); },
       [&] { return f.positionText(); }, true},
      {"timeText", [&] { return player_.timeText(); }, [&] { return w.timeText(); }, [&] { return f.timeText(); },
       true},
      {"duration", [&] { return number(player_.duration()); }, [&] { return number(w.duration()); },
       [&] { return number(f.duration()); }, true},
      {"position", [&] { return number(player_.position()); }, [&] { return number(w.position()); },
       [&] { return number(f.position()); }, true},
      {"currentUrl", [&] { return player_.currentUrl(); }, [&] { return w.url(); }, [&] { return f.url(); }, true},
      {"mediaType", [&] { return player_.mediaType(); }, [&] { return w.fileType(); }, [] { return std::string("flv"); },
       true},
      {"mediaTitle", [&] { return player_.mediaTitle(); }, [&] { return w.mediaTitle(); },
       [&] { return player_.title(); }, true},
      {"mediaAuthor", [&] { return player_.mediaAuthor(); }, [&] { return w.mediaAuthor(); },
       [&] { return player_.title(); }, true},
      {"bufferingText", [&] { return player_.bufferingText(); },
       [&] { return std::to_string(w.bufferingProgress()) + "%"; }, [] { return std::string("100%"); }, false},
      {"mediaBytes", [&] { return player_.mediaBytes(); }, [&] { return w.cachedBytes(); },
       [&] { return f.cachedBytes(); }, true},
      {"downloadProgress", [&] { return number(player_.downloadProgress()); },
       [&] { return number(w.downloadProgress()); }, [] { return std::to_string(0.0); }, false},
      {"parentWindow", [&] { return std::to_string(reinterpret_cast<quintptr>(player_.parentWindow())); },
       [&] { return std::to_string(reinterpret_cast<quintptr>(w.parentWindow())); },
       [&] { return std::to_string(reinterpret_cast<quintptr>(f.parentWindow())); }, false},
  };
  // With the wmp parameter, active is the wmp column and other is the Flash column; with Flash it
  // is the reverse.
  for (const auto& row : rows) {
    const std::string active = flashActive() ? row.flash() : row.wmp();
    const std::string other = flashActive() ? row.wmp() : row.flash();
    EXPECT_EQ(row.facade(), active) << row.name;
    if (row.distinct) {
      EXPECT_NE(active, other) << row.name;
    }
  }
}

TEST_P(ForwardingTest, CommandsReachTheActivePlayerOrBoth) {
  using Names = std::set<std::string>;
  // Each row lists the snapshot entries that must change after the command, for each active
  // player. For example, seek(0) moves the wmp position when wmp is active, but only changes
  // playkj when Flash is active. setPlayCount changes nothing while Flash is active. The rows run
  // in order on the same players, so each one starts from the state the previous row left, e.g.
  // setVisible(0) follows setVisible(1).
  const struct {
    const char* name;
    std::function<void()> call;
    Names whenWmpActive, whenFlashActive;
  } rows[] = {
      {"setVolume", [&] { player_.setVolume(40); }, {"wmp.volume", "flash.playvolume"},
       {"wmp.volume", "flash.playvolume"}},
      {"toggleMute", [&] { player_.toggleMute(); }, {"wmp.mute", "flash.playvolume"},
       {"wmp.mute", "flash.playvolume"}},
      {"setChannel", [&] { player_.setChannel(1); }, {"wmp.balance"}, {"wmp.balance"}},
      {"setPlayCount", [&] { player_.setPlayCount(2); }, {"wmp.playCount"}, {}},
      {"seek", [&] { player_.seek(0); }, {"wmp.position"}, {"flash.playkj"}},
      {"setVisible(1)", [&] { player_.setVisible(1); }, {"flash.shown"}, {"wmp.shown"}},
      {"setVisible(0)", [&] { player_.setVisible(0); }, {"wmp.shown", "flash.shown"}, {"wmp.shown", "flash.shown"}},
      {"setVideoRect", [&] { player_.setVideoRect(5, 5, 100, 80); }, {"wmp.rect"}, {"flash.rect"}},
      {"togglePause", [&] { player_.togglePause(); }, {"wmp.state"}, {"flash.state"}},
      {"stop", [&] { player_.stop(); }, {"wmp.state"}, {"flash.state", "flash.playkz"}},
  };
  for (const auto& row : rows) {
    const Names& expected = flashActive() ? row.whenFlashActive : row.whenWmpActive;
    const auto before = snapshot();
    row.call();
    Names changed;
    // Keeps re-reading until the changed set matches, because some changes show only later. The
    // timeout's result is ignored; the next line checks the last computed set, so a failure names
    // the entries that did differ.
    WaitUntil([&] { return (changed = changes(before, snapshot())) == expected; }, 2000);
    EXPECT_EQ(changed, expected) << row.name;
  }
}

// Runs every ForwardingTest twice, with the cases named Wmp and Flash.
INSTANTIATE_TEST_SUITE_P(ActivePlayer, ForwardingTest, ::testing::Values(PlayerKind::kWmp, PlayerKind::kFlash),
                         [](const auto& info) { return info.param == PlayerKind::kFlash ? "Flash" : "Wmp"; });

TEST_F(MediaPlayerTest, ToggleMuteSilencesTheFlashPlayerAndRestoresTheVolume) {
  create();
  // An flv address that cannot be opened still makes Flash active, as the next line asserts; no
  // playback is needed to test muting.
  std::string flv = "/nonexistent/a.flv";
  player_.openAddress(flv, false, AddressOrigin::kLocal);
  ASSERT_EQ(player_.activePlayer(), PlayerKind::kFlash);
  player_.setVolume(60);
  // Muting writes 0 into the movie's playvolume and mutes wmp as well. Unmuting writes the last
  // volume, 60, back into playvolume, and the facade keeps volume at 60.
  EXPECT_EQ(player_.toggleMute(), 1);
  EXPECT_EQ(flashVariable("playvolume"), "0");
  EXPECT_EQ(player_.fields().flashMuted, 1);
  EXPECT_TRUE(wmp().settings().mute());
  EXPECT_EQ(player_.toggleMute(), 0);
  EXPECT_EQ(flashVariable("playvolume"), "60");
  EXPECT_EQ(player_.fields().flashMuted, 0);
  EXPECT_FALSE(wmp().settings().mute());
  EXPECT_EQ(player_.fields().volume, 60);
}

TEST_F(MediaPlayerTest, ChannelModesNameTheBalanceWhicheverPlayerIsActive) {
  create();
  std::string flv = "/nonexistent/a.flv";
  player_.openAddress(flv, false, AddressOrigin::kLocal);
  ASSERT_EQ(player_.activePlayer(), PlayerKind::kFlash);
  // Mode 1 gives balance -100, mode 2 gives 100, and mode 0 gives 0. Modes 3 and -1 return an
  // empty text and leave the balance at its last value, 100 from the mode 2 just before them.
  const struct {
    int mode;
    const char* text;
    int balance;
  } rows[] = {{1, "左声道", -100}, {2, "右声道", 100}, {0, "立体音", 0}, {2, "右声道", 100}, {3, "", 100}, {-1, "", 100}};
  for (const auto& row : rows) {
    // setChannel returns the mode's text and sets wmp's balance even though Flash is the active
    // player.
    EXPECT_EQ(player_.setChannel(row.mode), row.text) << row.mode;
    EXPECT_EQ(wmp().settings().balance(), row.balance) << row.mode;
  }
}

// Playing, paused, stopped and not playable, through each player.
TEST_F(MediaPlayerTest, StateCodesOfBothPlayers) {
  create();
  const struct {
    TestMediaKind media;
    PlayerKind player;
  } playable[] = {{TestMediaKind::Mp3, PlayerKind::kWmp}, {TestMediaKind::Flv, PlayerKind::kFlash}};
  // For each playable kind: play, pause, resume and stop, waiting for each state because the
  // players report it only after a delay.
  for (const auto& row : playable) {
    const std::string address = gbkPath(TestMedia(row.media));
    ASSERT_TRUE(openAndPlay(address)) << address;
    EXPECT_EQ(player_.activePlayer(), row.player);
    player_.togglePause();
    EXPECT_TRUE(WaitUntil([&] { return player_.state() == kStatePaused; }, 2000)) << address;
    player_.togglePause();
    EXPECT_TRUE(WaitUntil([&] { return player_.state() == kStatePlaying; }, 2000)) << address;
    player_.stop();
    EXPECT_TRUE(WaitUntil([&] { return player_.state() == kStateStopped; }, 2000)) << address;
  }

  // Not playable: the media control's "ready" (10), the movie's "not found".
  std::string garbage = gbkPath(TestMedia(TestMediaKind::Garbage));
  // Unplayable bytes with flashByDefault false go to wmp, and the facade turns its state into not
  // playable.
  player_.openAddress(garbage, false, AddressOrigin::kLocal);
  EXPECT_EQ(player_.activePlayer(), PlayerKind::kWmp);
  EXPECT_TRUE(WaitUntil([&] { return player_.state() == kStateNotPlayable; }, 3000)) << player_.state();
  std::string missing = "/nonexistent/a.flv";
  player_.openAddress(missing, false, AddressOrigin::kLocal);
  EXPECT_EQ(player_.activePlayer(), PlayerKind::kFlash);
  EXPECT_TRUE(WaitUntil([&] { return player_.state() == kStateNotPlayable; }, 3000)) << player_.state();

  // A player movie that cannot play reads as stopped, not as an error.
  std::string movie = "http://127.0.0.1:" + std::to_string(test::UnusedLoopbackPort()) +
                      "/liveurl/uus.swf?type=uuseelive&Guid={81A87E1D-0000-0000-FFFF-FFFFFFFFFF14}";
  // Uses the two-argument openAddress, leaving the origin at its default. The swf address on an
  // unused loopback port goes to wmp. Once wmp reports ready with file type swf, the facade
  // reports stopped.
  player_.openAddress(movie, false);
  EXPECT_EQ(player_.activePlayer(), PlayerKind::kWmp);
  ASSERT_TRUE(WaitUntil([&] { return player_.wmpPlayer().playState() == MediaControl::kReady; }, 3000));
  EXPECT_EQ(player_.wmpPlayer().fileType(), "swf");
  EXPECT_EQ(player_.state(), kStateStopped);
}

}  // namespace
}  // namespace lumelo
