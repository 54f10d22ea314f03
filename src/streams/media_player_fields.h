// The media player facade's own state besides its two players, and the rule
// by which `activate` decides to switch the players' windows. The facade
// owns one of these; the players themselves are its other two fields.
#pragma once

#include <string>

#include "streams/player_kind.h"

namespace lumelo {

// Values of MediaPlayerFields::shownPlayer.
enum ShownPlayer : int {
  kShownNone = 0,   // no player window shown yet
  kShownWmp = 1,    // the media control's window
  kShownFlash = 2,  // the Flash player's window
};

struct MediaPlayerFields {
  PlayerKind activePlayer = PlayerKind::kWmp;  // the player that took the last address
  // The video rectangle in the parent window's client coordinates, pixels.
  int videoLeft = 0;
  int videoTop = 0;
  int videoWidth = 0;
  int videoHeight = 0;
  int flashMuted = 0;  // 1 while toggleMute keeps the Flash player silent
  int volume = 100;    // last volume set, 0..100
  std::string title;   // title of the current item, set by play
  int visible = 1;     // 1 while the players' windows are shown
  int shownPlayer = kShownNone;
};

// What `activate` does for the active player: whether the windows switch
// (show the active player's window at the video rectangle, hide, stop and
// shrink the other to 0, 0, 0, 0), and the new shownPlayer. They switch
// when the active player's window is not the one shown last.
struct Activation {
  bool switchWindows = false;
  int shownPlayer = kShownNone;
};
Activation PlanActivation(PlayerKind activePlayer, int shownPlayer);

}  // namespace lumelo
