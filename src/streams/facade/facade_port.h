// The media player facade behind the windows' port: owns one MediaPlayer
// and forwards the port's calls to it; play requests resolve in the
// background, so the windows never wait for a service.
#pragma once

#include <memory>

#include "streams/facade/media_player.h"
#include "streams/media_player_port.h"

namespace lumelo {

// Each override forwards to the owned MediaPlayer. Only play differs: it routes to
// playInBackground, so a request that needs a service resolves on a worker while the call returns.
class FacadePort : public MediaPlayerPort {
 public:
  // The player is built here on the heap from the resolver context and engine options, one per
  // port.
  FacadePort(ResolverContext context, MpvOptions engineOptions)
      : player_(std::make_unique<MediaPlayer>(std::move(context), std::move(engineOptions))) {}

  // Gives direct access to MediaPlayer calls the port lacks, such as next or mediaTitle.
  MediaPlayer& player() { return *player_; }

  void create(QWidget* parent, int left, int top, int width, int height, RightClick onRightClick) override {
    player_->create(parent, left, top, width, height, std::move(onRightClick));
  }
  int setVisible(std::optional<int> show) override { return player_->setVisible(show); }
  void setVideoRect(int left, int top, int width, int height) override {
    player_->setVideoRect(left, top, width, height);
  }
  // The origin defaults to network, so a caller that names none gets the stricter rule on what the
  // address may open.
  void play(std::string& item, const std::string& title, AddressOrigin origin = AddressOrigin::kNetwork,
            Settled settled = {}) override {
    player_->playInBackground(item, title, origin, std::move(settled));
  }
  void togglePause() override { player_->togglePause(); }
  void stop() override { player_->stop(); }
  void seek(int seconds) override { player_->seek(seconds); }
  int state() const override { return player_->state(); }
  std::string currentUrl() const override { return player_->currentUrl(); }
  std::string positionText() const override { return player_->positionText(); }
  std::string durationText() const override { return player_->durationText(); }
  double position() const override { return player_->position(); }
  double duration() const override { return player_->duration(); }
  void setVolume(int volume) override { player_->setVolume(volume); }
  int toggleMute() override { return player_->toggleMute(); }
  std::string setChannel(int mode) override { return player_->setChannel(mode); }

 private:
  std::unique_ptr<MediaPlayer> player_;
};

}  // namespace lumelo
