#include "playlist_store.h"

namespace lumelo {

int PlaylistStore::AddEntry(const std::string& title, const std::string& detail, const std::string& extra,
                            const std::string& address, AddressOrigin origin) {
  const int row = size();
  PlaylistEntry e;
  e.serial = std::to_string(row + 1);
  e.stripeState = (row + 1) % 2 == 1 ? kStripeOdd : kStripeEven;
  e.drawState = e.stripeState;
  e.title = title;
  e.detail = detail;
  e.extra = extra;
  e.address = address;
  e.origin = origin;
  entries_.push_back(std::move(e));
  if (observer_) observer_->entryAppended(row);
  return row;
}

void PlaylistStore::ClearPlaylist() {
  entries_.clear();
  if (observer_) observer_->playlistCleared();
}

}  // namespace lumelo
