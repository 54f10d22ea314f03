// The playlist: every channel, song, file and search result the user can play.
//
// The store owns its entries: they are appended (AddEntry), removed one
// by one (RemoveEntry, the list's "删除") or all at once (ClearPlaylist).
// The playlist window's list mirrors it row for row through a
// PlaylistObserver. Used on the user-interface thread only.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "streams/address_origin.h"

namespace lumelo {

// Row background states.
enum DrawState { kStripeEven = 0, kClicked = 1, kStripeOdd = 2, kCurrentRow = 3 };

// One playlist row. All texts are GBK.
struct PlaylistEntry {
  std::string serial;    // 1-based row number when added ("1", "2", ...), never renumbered
  std::string title;     // first line of the row
  std::string detail;    // second line: group name, file size or DJ group
  std::string extra;     // short text at the row's right edge, or empty
  int drawState = 0;     // a DrawState
  int stripeState = 0;   // kStripeOdd when serial is odd, else kStripeEven
  int isCurrent = 0;     // 1 while this entry is loaded into the player
  int isPaused = 0;      // 1 when paused by playing it again
  int isMissing = 0;     // 1 when the player failed to open it
  std::string address;   // the item string handed to the player
  // Where the address came from: kLocal only for what the user picked on
  // this machine; anything from the network may not open local files.
  AddressOrigin origin = AddressOrigin::kNetwork;
};

// Told about every change of the store's length, after it happens.
class PlaylistObserver {
 public:
  virtual ~PlaylistObserver() = default;
  virtual void entryAppended(int row) = 0;
  virtual void playlistCleared() = 0;
  virtual void entryRemoved(int row) {}
};

class PlaylistStore {
 public:
  // Appends one entry and returns its 0-based row. The origin is the
  // network's unless the caller knows the user picked the address locally.
  int AddEntry(std::string title, std::string detail, std::string extra, std::string address,
               AddressOrigin origin = AddressOrigin::kNetwork);

  // Removes one entry; the others keep their serials. currentIndex follows
  // its row, or becomes -1 when that row goes.
  void RemoveEntry(int row);

  // Removes every entry. currentIndex is left as it is.
  void ClearPlaylist();

  // Room for `rows` entries in all, so that appending them moves none.
  void reserve(std::size_t rows) { entries_.reserve(rows); }

  // For a list read again over the store: the rows added until EndRefill
  // (AddEntry, AddEntryJoined) are written over the present ones in place,
  // reusing their memory, and EndRefill drops those left over. Until then
  // the store still reads as before. A store with an observer is cleared at
  // once instead and told of each row as it comes, as ClearPlaylist does.
  void BeginRefill();
  void EndRefill();
  // Appends one entry whose address is `address`'s pieces joined.
  int AddEntryJoined(std::string_view title, std::string_view detail, std::string_view extra,
                     std::span<const std::string_view> address, AddressOrigin origin);
  int AddEntryJoined(std::string_view title, std::string_view detail, std::string_view extra,
                     std::initializer_list<std::string_view> address, AddressOrigin origin) {
    return AddEntryJoined(title, detail, extra, std::span(address.begin(), address.size()), origin);
  }

  int size() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  const std::vector<PlaylistEntry>& entries() const { return entries_; }

  // Row access; `row` must be in [0, size()).
  const PlaylistEntry& at(int row) const { return entries_.at(static_cast<std::size_t>(row)); }
  PlaylistEntry& at(int row) { return entries_.at(static_cast<std::size_t>(row)); }
  bool isValidRow(int row) const { return row >= 0 && row < size(); }

  // The row last accepted by the player (-1 before any).
  int currentIndex = -1;

  // One observer (the playlist window's list model), or none. Not owned.
  void setObserver(PlaylistObserver* observer) { observer_ = observer; }

 private:
  PlaylistEntry& appendEntry();

  std::vector<PlaylistEntry> entries_;
  // Between BeginRefill and EndRefill without an observer: the rows
  // written so far.
  bool refilling_ = false;
  std::size_t refilled_ = 0;
  PlaylistObserver* observer_ = nullptr;
};

}  // namespace lumelo
