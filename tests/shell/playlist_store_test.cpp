/*
 * Tests PlaylistStore alone: AddEntry gives each row its index, a serial string counting from 1
 * and a stripe alternating from odd, which drawState starts at. Clearing restarts that numbering,
 * an observer is told of each append after the row exists and of each clear after the store is
 * empty, and a refill between BeginRefill and EndRefill writes over the rows in place.
 */
#include "shell/playlist_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumelo {
namespace {

// Mirrors the store the way the playlist window's list does.
class MirrorList : public PlaylistObserver {
 public:
  // Asserts the observer contract as it mirrors titles: appends arrive in row order only once the
  // entry is stored, and a clear only once the store is empty.
  explicit MirrorList(const PlaylistStore& store) : store_(store) {}
  void entryAppended(int row) override {
    EXPECT_EQ(row, static_cast<int>(rows.size()));
    EXPECT_EQ(row + 1, store_.size());  // told after the entry is there
    rows.push_back(store_.at(row).title);
  }
  void playlistCleared() override {
    EXPECT_TRUE(store_.empty());
    rows.clear();
  }
  std::vector<std::string> rows;

 private:
  const PlaylistStore& store_;
};

TEST(PlaylistStore, SerialsAndStripesFollowTheRow) {
  PlaylistStore store;
  EXPECT_EQ(store.AddEntry("a", "d", "04:09", "x"), 0);
  EXPECT_EQ(store.AddEntry("b", "d", "", "y"), 1);
  EXPECT_EQ(store.AddEntry("c", "d", "", "z"), 2);
  const PlaylistEntry& first = store.at(0);
  EXPECT_EQ(first.serial, "1");
  EXPECT_EQ(first.stripeState, kStripeOdd);
  EXPECT_EQ(first.drawState, kStripeOdd);
  EXPECT_EQ(first.extra, "04:09");
  // A new row is neither current, paused nor missing.
  EXPECT_EQ(first.isCurrent + first.isPaused + first.isMissing, 0);
  EXPECT_EQ(store.at(1).serial, "2");
  EXPECT_EQ(store.at(1).stripeState, kStripeEven);
  EXPECT_EQ(store.at(2).stripeState, kStripeOdd);
}

TEST(PlaylistStore, AddAfterClearStartsAgainAtOne) {
  PlaylistStore store;
  store.AddEntry("a", "", "", "");
  store.AddEntry("b", "", "", "");
  store.currentIndex = 1;
  store.ClearPlaylist();
  EXPECT_EQ(store.currentIndex, 1);  // left as it was
  // Numbering restarts: the first row after a clear is index 0, serial 1 and odd.
  EXPECT_EQ(store.AddEntry("c", "", "", ""), 0);
  EXPECT_EQ(store.at(0).serial, "1");
  EXPECT_EQ(store.at(0).stripeState, kStripeOdd);
}

TEST(PlaylistStore, ObserverStaysParallel) {
  PlaylistStore store;
  MirrorList list(store);
  store.setObserver(&list);
  for (const char* t : {"a", "b", "c"}) store.AddEntry(t, "", "", "");
  EXPECT_EQ(list.rows, (std::vector<std::string>{"a", "b", "c"}));
  store.ClearPlaylist();
  EXPECT_TRUE(list.rows.empty());
  store.AddEntry("d", "", "", "");
  EXPECT_EQ(list.rows, (std::vector<std::string>{"d"}));
  EXPECT_EQ(static_cast<int>(list.rows.size()), store.size());
}

// A refill writes its rows over the present ones and drops the rest at its
// end; an observed store is cleared at once and mirrored row by row.
TEST(PlaylistStore, RefillReplacesTheRowsAndKeepsAnObserverParallel) {
  for (const bool observed : {false, true}) {
    PlaylistStore store;
    MirrorList list(store);
    if (observed) store.setObserver(&list);
    for (const char* t : {"a", "b", "c"}) store.AddEntry(t, "", "", "");
    // Row 1 is marked missing so the test sees the refilled row 1 come back with the flag cleared.
    store.at(1).isMissing = 1;
    store.BeginRefill();
    EXPECT_EQ(store.AddEntryJoined("d", "", "", {"http://", "x"}, AddressOrigin::kLocal), 0);
    EXPECT_EQ(store.AddEntry("e", "", "", "y"), 1);
    store.EndRefill();
    ASSERT_EQ(store.size(), 2) << observed;
    EXPECT_EQ(store.at(0).address, "http://x");
    EXPECT_EQ(store.at(1).title, "e");
    EXPECT_EQ(store.at(1).serial, "2");
    EXPECT_EQ(store.at(1).isMissing, 0);
    EXPECT_EQ(store.AddEntry("f", "", "", ""), 2);  // appending again after the refill
    if (observed) {
      EXPECT_EQ(list.rows, (std::vector<std::string>{"d", "e", "f"}));
    }
  }
}

}  // namespace
}  // namespace lumelo
