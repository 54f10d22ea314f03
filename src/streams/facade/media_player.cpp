/*
 * Drives two engines, a Flash player and a WMP player, behind one set of calls, with fields_
 * recording which one is active and which is shown. An address is classified into one of them;
 * activate() then shows that engine at the saved video rectangle and hides, stops and shrinks the
 * other. Most queries and controls go to whichever engine flashActive() names. Play requests go
 * through the item dispatcher, either directly in play() or on a worker through background_, and
 * state() reports a transition while one is resolving.
 */
#include "streams/facade/media_player.h"

#include <utility>

#include "streams/address_classifier.h"
#include "streams/item_dispatcher.h"
#include "streams/media_texts.h"
#include "streams/player_state_codes.h"

namespace lumelo {

MediaPlayer::MediaPlayer(ResolverContext context, MpvOptions engineOptions)
    : flashPlayer_(engineOptions), wmpPlayer_(engineOptions), context_(std::move(context)) {}

void MediaPlayer::activate() {
  // PlanActivation compares the active and shown players. Windows are switched only when the plan
  // says so, but shownPlayer is updated either way.
  const Activation plan = PlanActivation(fields_.activePlayer, fields_.shownPlayer);
  if (plan.switchWindows) {
    if (flashActive()) {
      flashPlayer_.show(1);
      wmpPlayer_.show(0);
      // The hidden engine is stopped and given a zero rectangle before the active one takes the
      // saved video rectangle.
      wmpPlayer_.stop();
      wmpPlayer_.move(0, 0, 0, 0);
      flashPlayer_.move(fields_.videoLeft, fields_.videoTop, fields_.videoWidth, fields_.videoHeight);
    } else {
      wmpPlayer_.show(1);
      flashPlayer_.show(0);
      flashPlayer_.stop();
      wmpPlayer_.move(fields_.videoLeft, fields_.videoTop, fields_.videoWidth, fields_.videoHeight);
      flashPlayer_.move(0, 0, 0, 0);
    }
  }
  fields_.shownPlayer = plan.shownPlayer;
}

void MediaPlayer::create(QWidget* parent, int left, int top, int width, int height, RightClickHandler onRightClick) {
  // The video window hands over its surface once; a second call would
  // leave the players' windows split between two parents.
  if (created_) return;
  // created_ becomes true only for a real parent, so a call with a null parent still reaches both
  // engines and may be repeated.
  created_ = parent != nullptr;
  wmpPlayer_.create(parent, left, top, width, height, onRightClick);
  flashPlayer_.create(parent, left, top, width, height, std::move(onRightClick));
  fields_.videoLeft = left;
  fields_.videoTop = top;
  fields_.videoWidth = width;
  fields_.videoHeight = height;
  // Creation resets volume to 100, unmuted, visible, and no player shown.
  fields_.volume = 100;
  fields_.flashMuted = 0;
  fields_.visible = 1;
  fields_.shownPlayer = kShownNone;
}

QWidget* MediaPlayer::parentWindow() const {
  return flashActive() ? flashPlayer_.parentWindow() : wmpPlayer_.parentWindow();
}

int MediaPlayer::setVisible(std::optional<int> show) {
  if (show) {
    // Any value other than 1 hides both engines, but the raw value is stored and returned, so
    // setVisible(2) hides and later reports 2.
    const int shown = *show == 1 ? 1 : 0;
    wmpPlayer_.show(shown);
    flashPlayer_.show(shown);
    fields_.visible = *show;
  }
  return fields_.visible;
}

void MediaPlayer::openAddress(std::string& address, bool flashByDefault, AddressOrigin origin) {
  // ClassifyAddress may rewrite the address in place into a connection pair before it reaches the
  // Flash engine.
  if (ClassifyAddress(address, flashByDefault) == PlayerKind::kFlash) {
    fields_.activePlayer = PlayerKind::kFlash;
    flashPlayer_.load(address, origin);
  } else {
    fields_.activePlayer = PlayerKind::kWmp;
    wmpPlayer_.setUrl(address, origin);
  }
  activate();
}

void MediaPlayer::setVideoRect(int left, int top, int width, int height) {
  // The inactive engine stays at a zero rectangle; the new rectangle is also saved for the next
  // activate.
  if (flashActive()) {
    wmpPlayer_.move(0, 0, 0, 0);
    flashPlayer_.move(left, top, width, height);
  } else {
    flashPlayer_.move(0, 0, 0, 0);
    wmpPlayer_.move(left, top, width, height);
  }
  fields_.videoLeft = left;
  fields_.videoTop = top;
  fields_.videoWidth = width;
  fields_.videoHeight = height;
}

int MediaPlayer::state() const {
  // A pending background request outranks the engines' own states.
  if (background_.resolving()) return kStateTransitioning;
  if (flashActive()) return FacadeStateFromFlash(flashPlayer_.state());
  return FacadeStateFromWmp(wmpPlayer_.playState(), wmpPlayer_.fileType());
}

void MediaPlayer::setVolume(int volume) {
  wmpPlayer_.setVolume(volume);
  flashPlayer_.setVolume(volume);
  fields_.volume = volume;
}

int MediaPlayer::toggleMute() {
  // Flash mute is done by volume: unmuted goes to 0, muted goes back to the saved volume. The WMP
  // engine toggles its own mute, and its answer is returned.
  flashPlayer_.setVolume(fields_.flashMuted == 0 ? 0 : fields_.volume);
  fields_.flashMuted = fields_.flashMuted == 0 ? 1 : 0;
  return wmpPlayer_.toggleMute();
}

void MediaPlayer::seek(int seconds) {
  if (flashActive()) flashPlayer_.seek(seconds);
  else wmpPlayer_.seek(seconds);
}

void MediaPlayer::togglePause() {
  if (flashActive()) flashPlayer_.play();
  else wmpPlayer_.togglePause();
}

void MediaPlayer::stop() {
  // Cancelling first drops a request still resolving, so its plan cannot start playback after the
  // stop.
  background_.cancel();
  if (flashActive()) flashPlayer_.stop();
  else wmpPlayer_.stop();
}

std::string MediaPlayer::durationText() const {
  return flashActive() ? flashPlayer_.durationText() : wmpPlayer_.durationText();
}

std::string MediaPlayer::positionText() const {
  return flashActive() ? flashPlayer_.positionText() : wmpPlayer_.positionText();
}

double MediaPlayer::duration() const {
  return flashActive() ? static_cast<double>(flashPlayer_.duration()) : wmpPlayer_.duration();
}

double MediaPlayer::position() const {
  return flashActive() ? static_cast<double>(flashPlayer_.position()) : wmpPlayer_.position();
}

std::string MediaPlayer::currentUrl() const { return flashActive() ? flashPlayer_.url() : wmpPlayer_.url(); }

std::string MediaPlayer::mediaName() const { return MediaNameFromUrl(currentUrl()); }

std::string MediaPlayer::mediaType() const {
  return flashActive() ? MediaTypeFromUrl(currentUrl()) : wmpPlayer_.fileType();
}

std::string MediaPlayer::bufferingText() const {
  return flashActive() ? std::string("100%") : BufferingText(wmpPlayer_.bufferingProgress());
}

std::string MediaPlayer::timeText() const { return flashActive() ? flashPlayer_.timeText() : wmpPlayer_.timeText(); }

std::string MediaPlayer::mediaTitle() const { return flashActive() ? fields_.title : wmpPlayer_.mediaTitle(); }

std::string MediaPlayer::mediaAuthor() const { return flashActive() ? fields_.title : wmpPlayer_.mediaAuthor(); }

std::string MediaPlayer::setChannel(int mode) {
  wmpPlayer_.setChannel(mode);
  return ChannelModeText(mode);
}

// Resolves on the calling thread with this object as the dispatcher's target; the int parameter is
// ignored.
void MediaPlayer::play(std::string& item, const std::string& title, int /*unused*/, AddressOrigin origin) {
  ItemDispatcher dispatcher(*this, context_);
  dispatcher.play(item, title, origin);
}

void MediaPlayer::playInBackground(std::string& item, const std::string& title, AddressOrigin origin,
                                   std::function<void()> settled) {
  background_.play(item, title, origin, std::move(settled));
}

void MediaPlayer::next() {
  if (!flashActive()) wmpPlayer_.next();
}

void MediaPlayer::previous() {
  if (!flashActive()) wmpPlayer_.previous();
}

std::string MediaPlayer::mediaBytes() const {
  return flashActive() ? flashPlayer_.cachedBytes() : wmpPlayer_.cachedBytes();
}

int MediaPlayer::downloadProgress() const {
  if (flashActive()) return 0;
  // WMP download progress is reported only in the buffering, paused and playing states; otherwise,
  // and for Flash, the answer is 0.
  const int s = state();
  return s == kStateBuffering || s == kStatePaused || s == kStatePlaying ? wmpPlayer_.downloadProgress() : 0;
}

void MediaPlayer::setPlayCount(int count) {
  if (!flashActive()) wmpPlayer_.setPlayCount(count);
}

}  // namespace lumelo
