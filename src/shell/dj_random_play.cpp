/*
 * Turns a DJ icon press into a played and recorded track: a clock-seeded generator picks a 1-based
 * position, which is shifted down by one to index the list.
 */
#include "dj_random_play.h"

#include <chrono>

#include "text/file_base_name.h"

namespace lumelo {

int PickDjPosition(int n, int k, std::mt19937& rng) {
  if (k < 1) k = 1;
  // With n = 3 and k = 4 no position is left, so 0 is returned.
  if (n < k) return 0;
  return std::uniform_int_distribution<int>(k, n)(rng);
}

int PlayRandomDj(const DjList& list, const std::string& group, int k, const DjPlay& play, PlaylistStore& store) {
  std::mt19937 rng(
      static_cast<std::mt19937::result_type>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  const int r = PickDjPosition(static_cast<int>(list.size()), k, rng);
  if (r == 0) return -1;
  std::string address = list[static_cast<std::size_t>(r - 1)];
  if (play) play(address);
  return store.AddEntry(FileBaseName(address), group, "", address);
}

}  // namespace lumelo
