// The facade's one set of state codes and its translation from each
// player's own codes.
#pragma once

#include <string_view>

namespace lumelo {

// Facade state codes, as the shell polls them.
enum FacadeState : int {
  kStateStopped = 0,        // stopped or nothing loaded
  kStateBuffering = 1,
  kStatePaused = 2,
  kStatePlaying = 3,
  kStateTransitioning = 4,
  kStateNotPlayable = 5,
};

// From the media control's "playState" (0-11): 6 buffering, 2 paused,
// 3 playing, 4, 5, 7, 9 and 11 transitioning, 10 not playable unless the
// current media's file type is "swf" (a player-movie address, then 0);
// anything else stopped. `fileType` is compared without regard to case.
int FacadeStateFromWmp(int playState, std::string_view fileType);

// From the Flash player movie's state: 3 buffering, 2 paused, 1 playing,
// 5 transitioning, 4 not playable; anything else stopped.
int FacadeStateFromFlash(int flashState);

}  // namespace lumelo
