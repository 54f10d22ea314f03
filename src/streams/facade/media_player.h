// MediaPlayer: the one media player facade. It owns both players, forwards
// every transport, time and volume call to the active one (or to both where
// a call concerns both), translates their state codes into one set, and
// plays item strings through the item dispatcher.
//
// Made empty, without windows; create() gives it its two player surfaces,
// once. Until then every call acts on empty players and gives "", 0 or the
// players' empty texts. The composition root owns the process's one
// instance, made with the process's Deployment; tests make their own with a
// loopback one. Texts are GBK and returned as copies; times are seconds.
// Qt thread only. play() blocks it for every request it makes; the windows
// use playInBackground(), which never waits for a service.
#pragma once

#include <QObject>
#include <QWidget>

#include <optional>
#include <string>

#include "streams/background_play.h"
#include "streams/flash/flash_movie_player.h"
#include "streams/media_player_fields.h"
#include "streams/play_target.h"
#include "streams/resolver_context.h"
#include "streams/wmp/wmp_control.h"

namespace lumelo {

class MediaPlayer : public PlayTarget {
 public:
  // `context` is how play() reaches the services; `engineOptions` go to
  // both players' libmpv engines (tests choose "ao=null").
  explicit MediaPlayer(ResolverContext context = {}, MpvOptions engineOptions = {});
  ~MediaPlayer() override = default;
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  // Shows the active player's window at the video rectangle and hides,
  // stops and shrinks the other to 0, 0, 0, 0, when the active player's
  // window is not the one shown last; otherwise changes nothing.
  void activate();

  // Creates both players in `parent` at the rectangle (the media control
  // first, then the Flash player), each handing right clicks to
  // `onRightClick` when one is given, and resets volume 100, unmuted,
  // visible, no window shown yet. Only the first call with a parent counts;
  // later calls change nothing.
  void create(QWidget* parent, int left, int top, int width, int height, RightClickHandler onRightClick = {});
  QWidget* parentWindow() const;
  // With an argument, shows (1) or hides (anything else) both players'
  // windows and keeps the argument. Returns the kept value.
  int setVisible(std::optional<int> show = std::nullopt);
  int videoLeft() const { return fields_.videoLeft; }
  int videoTop() const { return fields_.videoTop; }
  int videoWidth() const { return fields_.videoWidth; }
  int videoHeight() const { return fields_.videoHeight; }

  // Picks the player with ClassifyAddress (the address may come back as a
  // connection pair), loads it there and activates that player. An address
  // from the network that names a local file fails there: the state is
  // "not playable" and currentUrl() stays empty.
  void openAddress(std::string& address, bool flashByDefault,
                   AddressOrigin origin = AddressOrigin::kNetwork) override;
  // Moves the active player's window to the rectangle and the other's to
  // 0, 0, 0, 0; keeps the rectangle for later switches.
  void setVideoRect(int left, int top, int width, int height);
  // A FacadeState code (player_state_codes.h).
  int state() const;
  // Both players; the value is kept for unmuting the Flash player.
  void setVolume(int volume);
  // Silences or restores the Flash player and flips the media control's
  // mute, whichever is active; 1 when the media control is now muted.
  int toggleMute();
  void seek(int seconds);
  void togglePause();
  void stop();
  std::string durationText() const;
  std::string positionText() const;
  double duration() const;
  double position() const;
  std::string currentUrl() const;
  std::string mediaName() const override;
  std::string mediaType() const;
  std::string bufferingText() const;
  std::string timeText() const;
  std::string mediaTitle() const;
  std::string mediaAuthor() const;
  // Sets the media control's balance (the Flash player has none) and names
  // the mode: "立体音", "左声道", "右声道" for 0, 1, 2, empty otherwise.
  std::string setChannel(int mode);
  // Resolves an item string and opens what it stands for; `item` may be
  // rewritten in place. The third argument is not used. `origin` is where
  // the item came from: kLocal only for what the user picked on this
  // machine (a file, a row of a local list); what the resolvers cut from
  // answers is the network's whatever the item's origin.
  void play(std::string& item, const std::string& title, int unused = 0,
            AddressOrigin origin = AddressOrigin::kNetwork);
  void play(std::string& item, const std::string& title, AddressOrigin origin) { play(item, title, 0, origin); }
  // The same resolution with every service request on a worker thread
  // (background_play.h): an item that needs none opens before this returns;
  // otherwise the state is "transitioning" until the answer is in and
  // opened, a newer request or stop() drops it, and `item` stays as given.
  // `settled` is called once the request has been carried out.
  void playInBackground(std::string& item, const std::string& title, AddressOrigin origin,
                        std::function<void()> settled = {});
  // A request is resolving in the background.
  bool resolving() const { return background_.resolving(); }
  BackgroundPlay& background() { return background_; }
  std::string title() const override { return fields_.title; }
  void next();
  void previous();
  std::string mediaBytes() const;
  // 0-100; 0 unless the media control is active and buffering, paused or
  // playing.
  int downloadProgress() const;
  void setPlayCount(int count);

  PlayerKind activePlayer() const { return fields_.activePlayer; }
  const MediaPlayerFields& fields() const { return fields_; }
  // The players, for what the facade does not forward (their windows).
  FlashMoviePlayer& flashPlayer() const { return flashPlayer_; }
  WmpControl& wmpPlayer() { return wmpPlayer_; }
  const WmpControl& wmpPlayer() const { return wmpPlayer_; }

  const ResolverContext& resolverContext() const { return context_; }
  void setResolverContext(ResolverContext context) {
    context_ = std::move(context);
    background_.setContext(context_);
  }

 private:
  // Only the item dispatcher, inside play(), sets the title.
  void setTitle(const std::string& title) override { fields_.title = title; }
  bool flashActive() const { return fields_.activePlayer == PlayerKind::kFlash; }

  // The movie's queries are calls into it that change nothing the facade
  // keeps, so the facade's readers stay const.
  mutable FlashMoviePlayer flashPlayer_;
  WmpControl wmpPlayer_;
  MediaPlayerFields fields_;
  ResolverContext context_;
  bool created_ = false;
  QObject receiver_;  // background plans come back to the interface thread through its queue
  BackgroundPlay background_{*this, context_, [this](std::function<void()> call) {
                               QMetaObject::invokeMethod(&receiver_, std::move(call), Qt::QueuedConnection);
                             }};
};

}  // namespace lumelo
