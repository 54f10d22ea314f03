/*
 * Decides whether activation switches windows: Flash wants its own window and any other player
 * wants the media control's.
 */
#include "media_player_fields.h"

namespace lumelo {

Activation PlanActivation(PlayerKind activePlayer, int shownPlayer) {
  const int wanted = activePlayer == PlayerKind::kFlash ? kShownFlash : kShownWmp;
  return {shownPlayer != wanted, wanted};
}

}  // namespace lumelo
