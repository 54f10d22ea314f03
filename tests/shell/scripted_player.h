// A player whose state the test sets: for the status tick and the seek
// guards, which depend on states (transitioning, not playable) that real
// media cannot be held in on demand. Every call is recorded.
#pragma once

#include <string>
#include <vector>

#include "streams/media_player_port.h"

namespace lumelo::test {

class ScriptedPlayer : public MediaPlayerPort {
 public:
  int stateNow = 0;
  std::string url;
  double positionNow = 0;
  double durationNow = 0;
  // Addresses play() accepts (url becomes the address); others fail.
  bool acceptEverything = true;
  std::vector<std::string> calls;

  void create(QWidget*, int, int, int, int, RightClick) override {}
  int setVisible(std::optional<int> show) override { return show.value_or(1); }
  void setVideoRect(int, int, int, int) override {}
  void play(std::string& item, const std::string&, AddressOrigin = AddressOrigin::kNetwork,
            Settled settled = {}) override {
    calls.push_back("play " + item);
    url = acceptEverything ? item : std::string();
    stateNow = acceptEverything ? 3 : 0;
    if (settled) settled();
  }
  void togglePause() override {
    calls.push_back("togglePause");
    stateNow = stateNow == 3 ? 2 : 3;
  }
  void stop() override {
    calls.push_back("stop");
    stateNow = 0;
  }
  void seek(int seconds) override { calls.push_back("seek " + std::to_string(seconds)); }
  int state() const override { return stateNow; }
  std::string currentUrl() const override { return url; }
  std::string positionText() const override { return "00:07"; }
  std::string durationText() const override { return "03:20"; }
  double position() const override { return positionNow; }
  double duration() const override { return durationNow; }
  void setVolume(int volume) override { calls.push_back("volume " + std::to_string(volume)); }
  int toggleMute() override {
    calls.push_back("toggleMute");
    return 1;
  }
  std::string setChannel(int mode) override {
    calls.push_back("channel " + std::to_string(mode));
    return {};
  }
};

}  // namespace lumelo::test
