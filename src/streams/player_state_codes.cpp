/*
 * Maps each player's state numbers onto the single FacadeState set the shell polls; both functions
 * are pure switches whose unknown numbers fall to kStateStopped.
 */
#include "player_state_codes.h"

#include "text/text_search.h"

namespace lumelo {

int FacadeStateFromWmp(int playState, std::string_view fileType) {
  switch (playState) {
    case 6: return kStateBuffering;
    case 2: return kStatePaused;
    case 3: return kStatePlaying;
    case 4:
    case 5:
    case 7:
    case 9:
    case 11: return kStateTransitioning;
    // A file type of "SWF" or "swf" gives stopped, and any other type gives not playable.
    case 10: return AsciiLower(fileType) == "swf" ? kStateStopped : kStateNotPlayable;
    // Includes 0, 1 and 8, and anything outside 0-11.
    default: return kStateStopped;
  }
}

int FacadeStateFromFlash(int flashState) {
  switch (flashState) {
    case 3: return kStateBuffering;
    case 2: return kStatePaused;
    case 1: return kStatePlaying;
    case 5: return kStateTransitioning;
    case 4: return kStateNotPlayable;
    default: return kStateStopped;
  }
}

}  // namespace lumelo
