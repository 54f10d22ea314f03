// The DJ icons' press: a random track of the DJ list is played and appended
// to the playlist under the icon's group name.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "shell/dj_list.h"
#include "shell/playlist_store.h"

namespace lumelo {

// Plays an address on the media player facade. The facade may rewrite it;
// the row is made from the address as it comes back. The playlist window
// passes [&](std::string& a) { player.play(a, ""); }.
using DjPlay = std::function<void(std::string& address)>;

// The playlist window's four DJ icons: all draw from the one DJ list and
// differ in the group name of the rows they add and their lowest pick.
struct DjIcon {
  const char* label;  // the window's transparent label
  const char* tooltip;
  const char* group;  // the new row's detail
  int lowestPick;     // 1-based
};
inline constexpr DjIcon kDjIcons[] = {
    {"透明标签7", "Corda随机DJ现场", "DJ现场", 1},
    {"透明标签6", "Corda随机DJ中文", "DJ中文", 2},
    {"透明标签4", "Corda随机DJ国外", "DJ国外", 3},
    {"透明标签3", "Corda随机DJ慢摇", "DJ慢摇", 4},
};

// A uniformly random 1-based position in [k, n] (k below 1 counts as 1);
// 0 when there is none (n < k).
int PickDjPosition(int n, int k, std::mt19937& rng);

// One press of a DJ icon with group name `group` and lowest pick `k`: plays a
// copy of a random element of `list` from position k on, then appends the
// row (FileBaseName(address), group, "", address). The playlist's row
// states, selection and currentIndex are not touched. A list of fewer than k
// elements (an empty list after a failed prefetch, say) does nothing.
// Returns the new row, or -1 when nothing was played. The generator is
// seeded from the clock on every press. User-interface thread.
int PlayRandomDj(const DjList& list, const std::string& group, int k, const DjPlay& play, PlaylistStore& store);

}  // namespace lumelo
