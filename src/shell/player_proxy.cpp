/*
 * Forwards every MediaPlayerPort call to the real players once attach has supplied them. Until
 * then it records the last value of each setting and the latest play request, so that attach can
 * replay them in one pass. Before attach, queries answer from the recorded state: zero position
 * and duration, "00:00" texts, the pending address as the current one, and the transitioning state
 * while a request waits.
 */
#include "shell/player_proxy.h"

#include "streams/player_state_codes.h"

namespace lumelo {

PlayerProxy::~PlayerProxy() { detach(); }

void PlayerProxy::attach(std::unique_ptr<MediaPlayerPort> real) {
  // Only the first non-null set of players is taken; later ones are ignored.
  if (real_ || !real) return;
  real_ = std::move(real);
  // The surface is replayed only if its parent widget still exists, since the QPointer turns null
  // when that widget is destroyed.
  if (surface_ && surface_->parent) {
    real_->create(surface_->parent, surface_->left, surface_->top, surface_->width, surface_->height,
                  surface_->onRightClick);
  }
  if (videoRect_) real_->setVideoRect(videoRect_->left, videoRect_->top, videoRect_->width, videoRect_->height);
  real_->setVisible(visible_);
  if (volume_) real_->setVolume(*volume_);
  if (channel_) real_->setChannel(*channel_);
  // Mute is kept as an on/off flag and replayed as a single toggle when it is on.
  if (muted_) real_->toggleMute();
  if (pendingPlay_) {
    // The request is taken out before replaying, so it is never replayed twice. The replay has no
    // settled callback, because that callback already ran when the request was made.
    PendingPlay pending = std::move(*pendingPlay_);
    pendingPlay_.reset();
    real_->play(pending.item, pending.title, pending.origin);
  }
}

void PlayerProxy::detach() { real_.reset(); }

void PlayerProxy::create(QWidget* parent, int left, int top, int width, int height, RightClick onRightClick) {
  if (real_) {
    real_->create(parent, left, top, width, height, std::move(onRightClick));
    return;
  }
  // Before attach, only the first create is kept.
  if (!surface_) surface_ = Surface{parent, left, top, width, height, std::move(onRightClick)};
}

int PlayerProxy::setVisible(std::optional<int> show) {
  if (real_) return real_->setVisible(show);
  // A value other than 1 is stored as 0. An empty argument only reads the current value.
  if (show) visible_ = *show == 1 ? 1 : 0;
  return visible_;
}

void PlayerProxy::setVideoRect(int left, int top, int width, int height) {
  if (real_) {
    real_->setVideoRect(left, top, width, height);
    return;
  }
  videoRect_ = Rect{left, top, width, height};
}

void PlayerProxy::play(std::string& item, const std::string& title, AddressOrigin origin, Settled settled) {
  if (real_) {
    real_->play(item, title, origin, std::move(settled));
    return;
  }
  // Until the players come, the stand-in is a player that has opened what
  // it was given: the request counts as carried out now.
  pendingPlay_ = PendingPlay{item, title, origin};
  // Because settled runs at once, PlayControl then sees the pending address as current and records
  // the row as current.
  if (settled) settled();
}

void PlayerProxy::togglePause() {
  // Pause and seek do nothing before attach.
  if (real_) real_->togglePause();
}

void PlayerProxy::stop() {
  if (real_) {
    real_->stop();
    return;
  }
  // Dropping the pending request makes state() report stopped and currentUrl() empty.
  pendingPlay_.reset();
}

void PlayerProxy::seek(int seconds) {
  if (real_) real_->seek(seconds);
}

int PlayerProxy::state() const {
  if (real_) return real_->state();
  return pendingPlay_ ? kStateTransitioning : kStateStopped;
}

std::string PlayerProxy::currentUrl() const {
  if (real_) return real_->currentUrl();
  return pendingPlay_ ? pendingPlay_->item : std::string();
}

std::string PlayerProxy::positionText() const { return real_ ? real_->positionText() : "00:00"; }
std::string PlayerProxy::durationText() const { return real_ ? real_->durationText() : "00:00"; }
double PlayerProxy::position() const { return real_ ? real_->position() : 0; }
double PlayerProxy::duration() const { return real_ ? real_->duration() : 0; }

void PlayerProxy::setVolume(int volume) {
  if (real_) {
    real_->setVolume(volume);
    return;
  }
  volume_ = volume;
}

int PlayerProxy::toggleMute() {
  if (real_) return real_->toggleMute();
  // Only the recorded flag flips; it is replayed on attach.
  muted_ = !muted_;
  return muted_ ? 1 : 0;
}

std::string PlayerProxy::setChannel(int mode) {
  if (real_) return real_->setChannel(mode);
  channel_ = mode;
  // Labels cover modes 0 to 2. Other modes are still recorded but give an empty label.
  switch (mode) {
    case 0:
      return "立体音";
    case 1:
      return "左声道";
    case 2:
      return "右声道";
    default:
      return {};
  }
}

}  // namespace lumelo
