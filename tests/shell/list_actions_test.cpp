/*
 * Exercises the actions that bring user-chosen files into a PlaylistStore: dropped paths, the
 * open-file dialog's selection and a folder scan. Each test writes real files under a temporary
 * directory, hands their paths over in GBK, and checks the rows the store ends with. A program,
 * M3U or PLS list file dropped or picked alone is read as a list, and its rows replace the
 * store's. Picked along with other files, it is just another row.
 */
#include "shell/list_actions.h"

#include <gtest/gtest.h>

#include "shell/playlist_store.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

// Paths on disk are UTF-8 here; the actions are given the GBK form of each.
std::string Gbk(const std::filesystem::path& path) { return GbkFromUtf8(path.string()); }

TEST(ListActions, DroppedFilesThenAListFileEmptyTheList) {
  test::TempDir dir;
  const std::string song = Gbk(dir.write("a.mp3", "abc"));
  const std::string list = Gbk(dir.write("list.txt", "http://h/x.mp3|x|g\r\n"));
  const Deployment deployment = Deployment::loopback(9);

  PlaylistStore store;
  DropFiles(store, song, deployment);
  ASSERT_EQ(store.size(), 1);
  // The title is the file name less its extension, and the detail is its size: "abc" gives "3 字节".
  EXPECT_EQ(store.at(0).title, "a");
  EXPECT_EQ(store.at(0).detail, "3 字节");
  EXPECT_EQ(store.at(0).extra, "");

  // Both paths are added, then the whole text is read as one list path,
  // which names no file: the list ends empty.
  store.ClearPlaylist();
  int added = 0;
  // Counts appends, so rows that were added and then cleared by the list read still show up in the
  // total.
  class Count : public PlaylistObserver {
   public:
    explicit Count(int& n) : n_(n) {}
    void entryAppended(int) override { ++n_; }
    void playlistCleared() override {}
   private:
    int& n_;
  } counter(added);
  store.setObserver(&counter);
  DropFiles(store, song + "\r\n" + list, deployment);
  // Detached so the later drop is not counted and the store never calls an observer it outlives.
  store.setObserver(nullptr);
  EXPECT_EQ(added, 2);
  EXPECT_TRUE(store.empty());

  // A list file dropped alone is read.
  DropFiles(store, list, deployment);
  ASSERT_EQ(store.size(), 1);
  EXPECT_EQ(store.at(0).title, "x");
}

TEST(ListActions, DialogSelectionKeepsItsOrder) {
  test::TempDir dir;
  const std::string b = Gbk(dir.write("b.wma", "12"));
  const std::string a = Gbk(dir.write(Utf8FromGbk("歌曲.mp3"), ""));
  PlaylistStore store;
  // Rows follow the order of the selection, not of the names: b, then 歌曲, then c.
  AddDialogSelection(store, {b, a, "/no/such/c.mp3"}, Deployment::loopback(9));
  ASSERT_EQ(store.size(), 3);
  EXPECT_EQ(store.at(0).title, "b");
  EXPECT_EQ(store.at(1).title, "歌曲");
  EXPECT_EQ(store.at(2).title, "c");
  EXPECT_EQ(store.at(2).detail, "0 字节");  // unreadable files still get a row
  for (const PlaylistEntry& entry : store.entries()) {
    EXPECT_EQ(entry.extra, "04:09");
    EXPECT_EQ(entry.origin, AddressOrigin::kLocal);  // the user's own picks may be opened
  }
  EXPECT_EQ(store.at(1).address, a);

  AddDialogSelection(store, {}, Deployment::loopback(9));
  EXPECT_EQ(store.size(), 3);  // a cancelled dialog changes nothing
}

TEST(ListActions, M3uAndPlsFilesAreReadAsLists) {
  test::TempDir dir;
  const std::string m3u = Gbk(dir.write("list.m3u8", "#EXTINF:5,Five\r\nhttp://h/5.mp3\r\n"));
  const std::string pls = Gbk(dir.write("radio.PLS", "[playlist]\r\nFile1=http://h/r\r\nTitle1=Radio\r\n"));
  const Deployment deployment = Deployment::loopback(9);
  PlaylistStore store;
  DropFiles(store, m3u, deployment);
  ASSERT_EQ(store.size(), 1);
  EXPECT_EQ(store.at(0).title, "Five");
  EXPECT_EQ(store.at(0).address, "http://h/5.mp3");

  AddDialogSelection(store, {pls}, deployment);
  ASSERT_EQ(store.size(), 1);
  EXPECT_EQ(store.at(0).title, "Radio");

  // Chosen with other files, a playlist file is a row like them.
  AddDialogSelection(store, {pls, m3u}, deployment);
  // One row from the PLS list plus one row for each of the two list files, whose addresses are
  // their own paths.
  ASSERT_EQ(store.size(), 3);
  EXPECT_EQ(store.at(1).address, pls);
  EXPECT_EQ(store.at(2).address, m3u);
}

TEST(ListActions, FolderScanTakesMediaNamesAndSkipsEmptyFiles) {
  test::TempDir dir;
  dir.write("x.mp3.bak", "1");
  dir.write("song.flv", "12");
  dir.write("empty.mp3", "");
  dir.write("notes.txt", "123");
  dir.write("UPPER.MP3", "1");  // the test is case-sensitive
  PlaylistStore store;
  // x.mp3.bak is taken and titled "x". empty.mp3 is skipped because it has no bytes, and notes.txt
  // because of its name.
  ScanFolderInto(store, Gbk(dir.path()));
  std::vector<std::string> titles;
  for (const PlaylistEntry& entry : store.entries()) titles.push_back(entry.title);
  // Sorted before comparing, since the scan's order is not checked.
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"song", "x"}));
  for (const PlaylistEntry& entry : store.entries()) EXPECT_EQ(entry.extra, "");

  ScanFolderInto(store, "/no/such/folder");
  EXPECT_EQ(store.size(), 2);
}

}  // namespace
}  // namespace lumelo
