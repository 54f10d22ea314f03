#include "playlist_store.h"

namespace lumelo {

int PlaylistStore::AddEntry(std::string title, std::string detail, std::string extra, std::string address,
                            AddressOrigin origin) {
  const int row = size();
  PlaylistEntry& e = appendEntry();
  e.title = std::move(title);
  e.detail = std::move(detail);
  e.extra = std::move(extra);
  e.address = std::move(address);
  e.origin = origin;
  if (observer_) observer_->entryAppended(row);
  return row;
}

int PlaylistStore::AddEntryJoined(std::string_view title, std::string_view detail, std::string_view extra,
                                  std::span<const std::string_view> address, AddressOrigin origin) {
  const int row = size();
  PlaylistEntry& e = appendEntry();
  e.title.assign(title);
  e.detail.assign(detail);
  e.extra.assign(extra);
  std::size_t length = 0;
  for (std::string_view piece : address) length += piece.size();
  e.address.clear();
  e.address.reserve(length);
  for (std::string_view piece : address) e.address += piece;
  e.origin = origin;
  if (observer_) observer_->entryAppended(row);
  return row;
}

PlaylistEntry& PlaylistStore::appendEntry() {
  const int row = size();
  // Made in place: a list file appends its rows by the hundred thousand.
  PlaylistEntry& e = removedTaken_ < removed_.size() ? entries_.emplace_back(std::move(removed_[removedTaken_++]))
                                                     : entries_.emplace_back();
  e.serial = std::to_string(row + 1);
  e.stripeState = (row + 1) % 2 == 1 ? kStripeOdd : kStripeEven;
  e.drawState = e.stripeState;
  e.isCurrent = 0;
  e.isPaused = 0;
  e.isMissing = 0;
  return e;
}

void PlaylistStore::ReleaseRemoved() {
  removed_.clear();
  removedTaken_ = 0;
}

void PlaylistStore::RemoveEntry(int row) {
  if (!isValidRow(row)) return;
  entries_.erase(entries_.begin() + row);
  if (currentIndex == row) currentIndex = -1;
  else if (currentIndex > row) --currentIndex;
  if (observer_) observer_->entryRemoved(row);
}

void PlaylistStore::ClearPlaylist() {
  ReleaseRemoved();
  entries_.clear();
  if (observer_) observer_->playlistCleared();
}

void PlaylistStore::ClearPlaylistForRefill() {
  ReleaseRemoved();
  removed_.swap(entries_);
  if (observer_) observer_->playlistCleared();
}

}  // namespace lumelo
