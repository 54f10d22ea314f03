/*
 * Maps raw playState codes of the two player kinds onto the shared facade codes by table, with
 * every out-of-range input falling back to kStateStopped.
 */
#include "streams/player_state_codes.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

TEST(PlayerStateCodes, MediaControlPlayStates) {
  // playState 0..11 and beyond -> facade code, for ordinary media.
  const int expected[] = {0, 0, 2, 3, 4, 4, 1, 4, 0, 4, 5, 4};
  for (int state = 0; state < 12; ++state) EXPECT_EQ(FacadeStateFromWmp(state, "mp3"), expected[state]) << state;
  for (int state : {-1, 12, 99}) EXPECT_EQ(FacadeStateFromWmp(state, "mp3"), kStateStopped) << state;
}

// Error state 10 normally becomes kStateNotPlayable, but for media type "swf" in any case it reads
// as stopped. Only the exact type counts, so "swf2" still gives not playable.
TEST(PlayerStateCodes, UnplayablePlayerMovieReadsAsStopped) {
  EXPECT_EQ(FacadeStateFromWmp(10, "swf"), kStateStopped);
  EXPECT_EQ(FacadeStateFromWmp(10, "SWF"), kStateStopped);
  EXPECT_EQ(FacadeStateFromWmp(10, ""), kStateNotPlayable);
  EXPECT_EQ(FacadeStateFromWmp(10, "swf2"), kStateNotPlayable);
  EXPECT_EQ(FacadeStateFromWmp(3, "swf"), kStatePlaying);  // only the error is read differently
}

TEST(PlayerStateCodes, FlashPlayerStates) {
  const int expected[] = {0, 3, 2, 1, 5, 4};
  for (int state = 0; state < 6; ++state) EXPECT_EQ(FacadeStateFromFlash(state), expected[state]) << state;
  for (int state : {-1, 6, 10}) EXPECT_EQ(FacadeStateFromFlash(state), kStateStopped) << state;
}

}  // namespace
}  // namespace lumelo
