// MediaPlayerPort: what the windows ask of the media player facade.
//
// The windows never see the players themselves: the facade implements this
// port, and until the players are loaded a stand-in answers for it (see
// shell/player_proxy.h). Texts are GBK, times are seconds, states are the
// FacadeState codes (player_state_codes.h). Interface thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "streams/address_origin.h"

class QWidget;

namespace lumelo {

class MediaPlayerPort {
 public:
  using RightClick = std::function<void(int x, int y, int zero)>;

  virtual ~MediaPlayerPort() = default;

  // Puts the players' surfaces into `parent` at the rectangle (once).
  virtual void create(QWidget* parent, int left, int top, int width, int height, RightClick onRightClick) = 0;
  // Shows (1) or hides both players' windows; returns the kept value.
  virtual int setVisible(std::optional<int> show) = 0;
  virtual void setVideoRect(int left, int top, int width, int height) = 0;

  // Called once a play request has been carried out: what it stands for
  // is open, or it was found to open nothing.
  using Settled = std::function<void()>;

  // Resolves an item string and opens it, without waiting for a service:
  // an item that needs one is answered on a worker and opened a little
  // later (the state is 4 meanwhile; a newer play or stop drops it, and
  // its `settled` is never called). `settled` runs on the interface thread,
  // before play returns when nothing had to be asked. `item` may come back
  // rewritten. What came from the network opens only network streams; the
  // user's own picks (kLocal) may open local files.
  virtual void play(std::string& item, const std::string& title,
                    AddressOrigin origin = AddressOrigin::kNetwork, Settled settled = {}) = 0;
  virtual void togglePause() = 0;
  virtual void stop() = 0;
  virtual void seek(int seconds) = 0;

  virtual int state() const = 0;
  virtual std::string currentUrl() const = 0;
  virtual std::string positionText() const = 0;
  virtual std::string durationText() const = 0;
  virtual double position() const = 0;
  virtual double duration() const = 0;

  virtual void setVolume(int volume) = 0;
  virtual int toggleMute() = 0;
  // 0 stereo, 1 left, 2 right; the mode's name.
  virtual std::string setChannel(int mode) = 0;
};

}  // namespace lumelo
