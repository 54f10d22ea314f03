/*
 * Tests how command-line arguments become open targets and how targets become playlist rows.
 * AbsoluteTargets resolves relative paths against the folder it is given, collapses dot segments
 * and trailing slashes, decodes file URLs, keeps stream addresses and drops empty arguments.
 * EntriesForTargets then reads files, folders, list files and addresses into PlaylistEntry rows in
 * argument order, with addresses in GBK. The tests write real files into a temporary folder.
 */
#include "shell/open_targets.h"

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
// Expected addresses are the GBK form of the UTF-8 path, as the rows store them.
std::string Gbk(const std::filesystem::path& path) { return GbkFromUtf8(path.string()); }

TEST(OpenTargets, PathsBecomeAbsoluteAndAddressesStay) {
  struct Case {
    QString argument;
    QString target;
  };
  const Case cases[] = {
      {"a.mp3", "/home/u/a.mp3"},
      {"./music/../b.mp3", "/home/u/b.mp3"},
      {"/srv/c.mp3", "/srv/c.mp3"},
      {"music/", "/home/u/music"},
      {"file:///srv/d%20e.mp3", "/srv/d e.mp3"},
      {"http://h/x.mp3", "http://h/x.mp3"},
      {"mms://h/live", "mms://h/live"},
      {"rtsp://h:554/45", "rtsp://h:554/45"},
      // A name with a colon is still a file.
      {"c:d.mp3", "/home/u/c:d.mp3"},
      {QStringLiteral("歌曲.mp3"), QStringLiteral("/home/u/歌曲.mp3")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AbsoluteTargets({c.argument}, "/home/u"), QStringList{c.target}) << c.argument.toStdString();
  // An empty argument yields no target rather than the working folder itself.
  EXPECT_EQ(AbsoluteTargets({"", "a.mp3"}, "/w"), QStringList{"/w/a.mp3"});
}

TEST(OpenTargets, FilesFoldersListsAndAddressesMakeRowsInOrder) {
  test::TempDir dir;
  const auto song = dir.write(Utf8FromGbk("一首歌.mp3"), "12345");
  std::filesystem::create_directories(dir.path() / "album");
  const auto track = dir.write("album/track.mp3", "abc");
  dir.write("album/cover.jpg", "jpg");
  // The folder gives only track.mp3: cover.jpg and the zero-byte empty.mp3 add no row.
  dir.write("album/empty.mp3", "");
  // A list file's rows are appended, not put in place of the others.
  const auto list = dir.write("list.xml", "http://h/x.mp3|列表歌|组\r\nhttp://h/y.mp3|第二|组\r\n");

  const std::vector<PlaylistEntry> rows = EntriesForTargets(
      {Q(song), Q(dir.path() / "album"), Q(list), "http://h/z.flv"}, Deployment::loopback(9));
  struct Row {
    std::string title, detail, extra, address;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> got;
  for (const PlaylistEntry& e : rows) got.push_back({e.title, e.detail, e.extra, e.address});
  // Titles are names without their extension, the detail carries the file size in bytes, and the
  // address row z takes its title from the last path segment.
  const std::vector<Row> expected = {
      {"一首歌", "5 字节", "04:09", Gbk(song)},
      {"track", "3 字节", "", Gbk(track)},
      {"列表歌", "网络电视", "", "http://h/x.mp3"},
      {"第二", "网络电视", "", "http://h/y.mp3"},
      {"z", "", "04:09", "http://h/z.flv"},
  };
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].title, expected[i].title) << i;
    EXPECT_EQ(got[i].detail, expected[i].detail) << i;
    EXPECT_EQ(got[i].extra, expected[i].extra) << i;
    EXPECT_EQ(got[i].address, expected[i].address) << i;
  }
}

TEST(OpenTargets, M3uAndPlsFilesAreLists) {
  test::TempDir dir;
  const auto song = dir.write(reinterpret_cast<const char*>(u8"노래/🎵.mp3"), "abc");
  // The upper-case .M3U extension still counts as a list; EXTINF:61 gives the title One and an
  // extra of 01:01, 61 seconds being one minute and one second.
  const auto m3u = dir.write("a.M3U", "#EXTM3U\n#EXTINF:61,One\nhttp://h/1.mp3\n");
  const auto m3u8 = dir.write(reinterpret_cast<const char*>(u8"노래/list.m3u8"),
                              reinterpret_cast<const char*>(u8"#EXTINF:2,Señorita\n🎵.mp3\n"));
  const auto pls = dir.write("b.pls", "[playlist]\nFile3=http://h/3.mp3\nTitle3=Three\n");
  const auto rows = EntriesForTargets({Q(m3u), Q(m3u8), Q(pls)}, Deployment::loopback(9));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].title, "One");
  EXPECT_EQ(rows[0].extra, "01:01");
  EXPECT_EQ(rows[1].title, "Se\x81\x30\x8A\x39orita");
  // The m3u8's relative entry resolves against the list's own folder, so it names the song written
  // beside it.
  EXPECT_EQ(rows[1].address, Gbk(song));
  EXPECT_EQ(rows[2].title, "Three");
  EXPECT_EQ(rows[2].address, "http://h/3.mp3");
}

TEST(OpenTargets, AFolderNamedLikeAListIsNoList) {
  test::TempDir dir;
  const auto song = dir.write("saved.xml.d/a.mp3", "x");
  const auto rows = EntriesForTargets({Q(song), Q(dir.path() / "saved.xml.d")}, Deployment::loopback(9));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].address, Gbk(song));
  // saved.xml.d is expanded as a folder, and the song given on its own and again through its
  // folder makes two rows: duplicates are kept.
  EXPECT_EQ(rows[1].address, Gbk(song));
}

TEST(OpenTargets, MissingAndUnreadableTargetsAddWhatTheyCan) {
  test::TempDir dir;
  // A file that is not there is still a row (the player then says so);
  // a list file that is not there adds nothing.
  const auto rows = EntriesForTargets({Q(dir.path() / "gone.mp3"), Q(dir.path() / "gone.xml")},
                                      Deployment::loopback(9));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].title, "gone");
  EXPECT_EQ(rows[0].detail, "0 字节");
}

}  // namespace
}  // namespace lumelo
