/*
 * Every append goes through appendEntry, which either reuses the slot at the refill cursor or
 * grows the vector. It stamps the serial, the stripe and cleared flags; then the caller fills in
 * the texts and the observer hears of the row. Between BeginRefill and EndRefill without an
 * observer, rows are overwritten in place from row 0, and EndRefill trims the vector to the rows
 * written. With an observer, BeginRefill clears the store instead.
 */
#include "playlist_store.h"

namespace lumelo {

int PlaylistStore::AddEntry(std::string title, std::string detail, std::string extra, std::string address,
                            AddressOrigin origin) {
  PlaylistEntry& e = appendEntry();
  // The row is found by pointer difference, since appendEntry returns a reference into the vector.
  const int row = static_cast<int>(&e - entries_.data());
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
  PlaylistEntry& e = appendEntry();
  const int row = static_cast<int>(&e - entries_.data());
  e.title.assign(title);
  e.detail.assign(detail);
  e.extra.assign(extra);
  // The total length is summed first, so the address needs a single reserve before the pieces are
  // appended.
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
  // When refilling a store of 5 rows: writing 3 rows overwrites rows 0 to 2, and EndRefill cuts
  // the store to 3; writing 7 rows overwrites 0 to 4 and emplaces rows 5 and 6.
  const std::size_t row = refilling_ ? refilled_++ : entries_.size();
  // Made in place: a list file appends its rows by the hundred thousand.
  PlaylistEntry& e = row < entries_.size() ? entries_[row] : entries_.emplace_back();
  e.serial = std::to_string(row + 1);
  // Row 0 gets serial "1", which is odd, so it takes kStripeOdd.
  e.stripeState = (row + 1) % 2 == 1 ? kStripeOdd : kStripeEven;
  e.drawState = e.stripeState;
  e.isCurrent = 0;
  e.isPaused = 0;
  e.isMissing = 0;
  return e;
}

void PlaylistStore::BeginRefill() {
  if (observer_) {
    ClearPlaylist();
    return;
  }
  refilling_ = true;
  refilled_ = 0;
}

void PlaylistStore::EndRefill() {
  if (!refilling_) return;
  refilling_ = false;
  // The rows past those written are dropped here.
  entries_.resize(refilled_);
}

void PlaylistStore::RemoveEntry(int row) {
  if (!isValidRow(row)) return;
  entries_.erase(entries_.begin() + row);
  if (currentIndex == row) currentIndex = -1;
  else if (currentIndex > row) --currentIndex;
  if (observer_) observer_->entryRemoved(row);
}

void PlaylistStore::ClearPlaylist() {
  // Clearing also ends any refill in progress.
  refilling_ = false;
  entries_.clear();
  if (observer_) observer_->playlistCleared();
}

}  // namespace lumelo
