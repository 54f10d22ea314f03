// The media player as the windows see it from the first moment: the real
// players arrive a little later (their libraries load after the first
// paint), and until then this stand-in keeps what the windows asked for —
// the surfaces, the video rectangle, volume, channel, mute and the last
// play request — and hands it all over when the players attach.
//
// Before that it answers as a player that is opening what it was given:
// state 4 (transitioning) while a play request waits, 0 otherwise, and the
// waiting address as the current one. Interface thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "streams/media_player_port.h"

namespace lumelo {

class PlayerProxy : public MediaPlayerPort {
 public:
  PlayerProxy() = default;
  ~PlayerProxy() override;

  // Takes the real players and replays what was asked before.
  void attach(std::unique_ptr<MediaPlayerPort> real);
  // Destroys the real players (before the windows that hold them go).
  void detach();
  bool attached() const { return real_ != nullptr; }
  MediaPlayerPort* real() const { return real_.get(); }

  void create(QWidget* parent, int left, int top, int width, int height, RightClick onRightClick) override;
  int setVisible(std::optional<int> show) override;
  void setVideoRect(int left, int top, int width, int height) override;
  void play(std::string& item, const std::string& title, AddressOrigin origin = AddressOrigin::kNetwork,
            Settled settled = {}) override;
  void togglePause() override;
  void stop() override;
  void seek(int seconds) override;
  int state() const override;
  std::string currentUrl() const override;
  std::string positionText() const override;
  std::string durationText() const override;
  double position() const override;
  double duration() const override;
  void setVolume(int volume) override;
  int toggleMute() override;
  std::string setChannel(int mode) override;

 private:
  struct Surface {
    QPointer<QWidget> parent;
    int left = 0, top = 0, width = 0, height = 0;
    RightClick onRightClick;
  };
  struct Rect {
    int left, top, width, height;
  };

  std::unique_ptr<MediaPlayerPort> real_;
  std::optional<Surface> surface_;
  std::optional<Rect> videoRect_;
  int visible_ = 1;
  std::optional<int> volume_;
  std::optional<int> channel_;
  bool muted_ = false;
  struct PendingPlay {
    std::string item, title;
    AddressOrigin origin;
  };
  std::optional<PendingPlay> pendingPlay_;
};

}  // namespace lumelo
