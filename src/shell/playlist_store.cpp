#include "playlist_store.h"

namespace lumelo {

int PlaylistStore::AddEntry(std::string title, std::string detail, std::string extra, std::string address,
                            AddressOrigin origin) {
  const int row = size();
  PlaylistEntry e;
  e.serial = std::to_string(row + 1);
  e.stripeState = (row + 1) % 2 == 1 ? kStripeOdd : kStripeEven;
  e.drawState = e.stripeState;
  e.title = std::move(title);
  e.detail = std::move(detail);
  e.extra = std::move(extra);
  e.address = std::move(address);
  e.origin = origin;
  entries_.push_back(std::move(e));
  if (observer_) observer_->entryAppended(row);
  return row;
}

void PlaylistStore::RemoveEntry(int row) {
  if (!isValidRow(row)) return;
  entries_.erase(entries_.begin() + row);
  if (currentIndex == row) currentIndex = -1;
  else if (currentIndex > row) --currentIndex;
  if (observer_) observer_->entryRemoved(row);
}

void PlaylistStore::ClearPlaylist() {
  entries_.clear();
  if (observer_) observer_->playlistCleared();
}

}  // namespace lumelo
