// FlashMoviePlayer: the player for Flash video (FLV, F4V, MP4 over HTTP and
// RTMP streams). It loads the player movie into a FlashControl and drives
// it through the movie's interface only: "setVariable" for the four action
// variables and "CallFunction" queries, whose "<string>" answers it reads.
// Until create() has run, queries answer the empty text (states read 0).
// Texts are GBK; times are whole seconds. Qt thread only.
#pragma once

#include <QWidget>

#include <string>

#include "streams/address_origin.h"
#include "streams/flash/flash_control.h"

namespace lumelo {

class FlashMoviePlayer {
 public:
  // `engineOptions` go to the movie's libmpv engine (tests choose "ao=null").
  explicit FlashMoviePlayer(MpvOptions engineOptions = {});

  // Creates the control and loads the player movie by its path next to the
  // program (no file is written or read), allows full screen and sets the
  // volume to 100.
  void create(QWidget* parent, int left, int top, int width, int height, RightClickHandler onRightClick = {});
  QWidget* parentWindow() const { return control_.parentWindow(); }
  bool show(int show) { return control_.show(show); }
  void move(int left, int top, int width, int height) { control_.move(left, top, width, height); }

  void play();
  void stop();
  // Loads an address or a connection pair; one that `origin` may not open
  // (address_origin.h) loads the empty address instead, which fails.
  void load(const std::string& address, AddressOrigin origin = AddressOrigin::kNetwork);
  void setVolume(int volume);
  std::string textBetween(const std::string& text, const std::string& start, const std::string& end) const;
  int movieState();
  std::string url();
  std::string durationText();
  std::string positionText();
  std::string timeText();
  void seek(int seconds);
  int duration();
  int position();
  std::string streamStatus();
  // The movie's state refined by the stream status: 1 playing, 2 paused,
  // 3 buffering, 4 not found, 5 waiting, 0 stopped.
  int state();
  int playSeconds();
  std::string cachedBytes();
  int bufferPercent();

  FlashControl& control() { return control_; }
  const std::string& moviePath() const { return moviePath_; }

 private:
  std::string query(const char* callback);

  FlashControl control_;
  std::string moviePath_;
};

// The state rule of FlashMoviePlayer::state, from the movie's play state,
// the stream status and the position and duration texts.
int FlashPlayerState(int movieState, const std::string& status, const std::string& position,
                     const std::string& duration);

}  // namespace lumelo
