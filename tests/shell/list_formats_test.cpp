// List files of other players (M3U, M3U8, PLS) and list files in UTF-8.
#include "shell/list_formats.h"

#include <gtest/gtest.h>

#include "shell/list_file_reader.h"
#include "shell/playlist_store.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

// Literals here are GBK; u8 literals stay UTF-8, as a file written elsewhere would.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
// The reading functions take paths in GBK; the temporary files are named in UTF-8.
std::string Gbk(const std::filesystem::path& path) { return GbkFromUtf8(path.string()); }

// The four text columns a list row shows, compared together so that a failure prints all of them.
struct Row {
  std::string title, detail, extra, address;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.title << " | " << r.detail << " | " << r.extra << " | " << r.address << "}";
}

// The format readers return ListRow values and the store holds entries; both are cut down to Row
// so one set of expectations serves either.
std::vector<Row> rowsOf(const std::vector<ListRow>& list) {
  std::vector<Row> rows;
  for (const ListRow& r : list) rows.push_back({r.title, r.detail, r.extra, r.address});
  return rows;
}

std::vector<Row> rowsOf(const PlaylistStore& store) {
  std::vector<Row> rows;
  for (const PlaylistEntry& e : store.entries()) rows.push_back({e.title, e.detail, e.extra, e.address});
  return rows;
}

TEST(ListFormats, FormatFromContentThenName) {
  const struct {
    const char* path;
    std::string text;
    ListFormat format;
  } cases[] = {
      {"/a/list.m3u", "", ListFormat::kM3u},
      {"/a/LIST.M3U8", "song.mp3\n", ListFormat::kM3u},
      {"/a/radio.Pls", "", ListFormat::kPls},
      {"/a/list.txt", "#EXTM3U\r\nhttp://h/a.mp3\r\n", ListFormat::kM3u},
      {"/a/list.xml", "#extm3u\n", ListFormat::kM3u},
      {"/a/list.txt", "\r\n  [Playlist] \r\nFile1=http://h/a\r\n", ListFormat::kPls},
      // Content wins over the name.
      {"/a/list.m3u", "[playlist]\nFile1=a.mp3\n", ListFormat::kPls},
      {"/a/list.pls", "#EXTM3U\n", ListFormat::kM3u},
      // The program's own lists, and what only looks like the others.
      {"/a/tvlist.xml", "wty://1|甲|乙\r\n", ListFormat::kProgram},
      {"/a/list.txt", "http://h/a|x|y\n#EXTM3U\n", ListFormat::kProgram},
      {"/a/list.m3u.txt", "[other]\n", ListFormat::kProgram},
      {"/a/m3u", "", ListFormat::kProgram},
  };
  // The marker lines match in any letter case. "#EXTM3U" counts only on the first line, while
  // "[playlist]" may follow blank lines and carry surrounding spaces. With neither marker, only
  // the last extension decides, so "list.m3u.txt" and a bare "m3u" are the program's own format.
  for (const auto& c : cases) EXPECT_EQ(DetectListFormat(c.path, c.text), c.format) << c.path << " " << c.text;
  EXPECT_TRUE(IsPlaylistFileName("/a/b.M3U"));
  // Only the final name's extension counts, in any case; a folder named like a list does not.
  EXPECT_FALSE(IsPlaylistFileName("/a/b.m3u/c.mp3"));
}

TEST(ListFormats, Utf8TextIsConvertedAndGbkKept) {
  const struct {
    std::string bytes, text;
  } cases[] = {
      {U8(u8"wty://1|湖南卫视|湖南电视台"), "wty://1|湖南卫视|湖南电视台"},
      {"\xEF\xBB\xBF" + U8(u8"#EXTINF:1,Señorita"), "#EXTINF:1,Se\x81\x30\x8A\x39orita"},
      {"\xEF\xBB\xBFhttp://h/a|b|c", "http://h/a|b|c"},  // ASCII after the mark
      {"wty://1|湖南卫视|湖南电视台", "wty://1|湖南卫视|湖南电视台"},  // GBK stays
      {"plain ascii\r\n", "plain ascii\r\n"},
      // Not UTF-8 (an overlong "/", a cut-off character): read as GBK.
      {"a\xC0\xAF" "b", "a\xC0\xAF" "b"},
      {U8(u8"中") + "\xE4\xB8", U8(u8"中") + "\xE4\xB8"},
      {"", ""},
  };
  // A UTF-8 byte-order mark is dropped, and text that decodes strictly as UTF-8 is converted to
  // GBK. Anything else, empty input included, comes back unchanged.
  for (const auto& c : cases) EXPECT_EQ(ListFileText(c.bytes), c.text) << c.bytes;
}

// The title is everything after the first comma that follows the attributes, so a comma inside the
// title or inside tvg-name="CCTV-1, 综合" does not split it. An empty title falls back to tvg-name,
// then to the address. Seconds become mm:ss or hh:mm:ss: 253 gives 04:13, 3725.5 gives 01:02:05
// with the fraction dropped, and -1 gives nothing.
TEST(ListFormats, ExtendedM3uTitlesGroupsAndLengths) {
  const std::string text =
      "#EXTM3U x-tvg-url=\"http://e/epg.xml\"\n"
      "#EXTINF:-1 tvg-id=\"hn\" tvg-name=\"湖南卫视\" group-title=\"卫视\",湖南卫视高清\n"
      "http://h/hunan.m3u8\n"
      "#EXTINF:-1 tvg-name=\"CCTV-1, 综合\" group-title=\"央视\",\n"
      "#EXTVLCOPT:http-user-agent=x\n"
      "http://h/cctv1\n"
      "#EXTINF:253,Artist - Song, Part 2\n"
      "  song.mp3  \n"
      "#EXTINF:3725.5 ,Long\n"
      "#EXTGRP:Audio books\n"
      "/abs/long.flac\n"
      "#EXTGRP:Plain\n"
      "rtmp://h/live/s\n"
      "#EXTINF:10,dangling at the end\n";
  // Other # lines such as #EXTVLCOPT are skipped, and spaces around an address are trimmed. A
  // relative address is joined to the base, and the trailing #EXTINF with no address after it adds
  // nothing.
  EXPECT_EQ(rowsOf(ReadM3uText(text, "/music/")),
            (std::vector<Row>{
                {"湖南卫视高清", "卫视", "", "http://h/hunan.m3u8"},
                {"CCTV-1, 综合", "央视", "", "http://h/cctv1"},  // tvg-name for an empty title
                {"Artist - Song, Part 2", "", "04:13", "/music/song.mp3"},
                {"Long", "Audio books", "01:02:05", "/abs/long.flac"},
                {"rtmp://h/live/s", "Plain", "", "rtmp://h/live/s"},  // no title, no base name
            }));
}

// Whatever the #EXTINF line holds, the a.mp3 line after it still gives a row; with no title left,
// the name without extension, "a", is used.
TEST(ListFormats, BrokenExtinfLinesStillGiveTheirEntries) {
  const struct {
    const char* extinf;
    Row row;
  } cases[] = {
      {"#EXTINF:", {"a", "", "", "/m/a.mp3"}},
      {"#EXTINF:abc", {"a", "", "", "/m/a.mp3"}},                   // no comma, no length
      {"#EXTINF:,Only title", {"Only title", "", "", "/m/a.mp3"}},  // no length
      {"#EXTINF:12abc,T", {"T", "", "", "/m/a.mp3"}},
      {"#EXTINF:99999999999999999999,T", {"T", "", "", "/m/a.mp3"}},
      {"#EXTINF:+61,T", {"T", "", "01:01", "/m/a.mp3"}},
      {"#EXTINF:120 group-title=\"open,T", {"T", "open", "02:00", "/m/a.mp3"}},  // quote left open
      {"#EXTINF:5 === \"\" garbage= tvg-name group-title=G,T", {"T", "G", "00:05", "/m/a.mp3"}},
      {"#EXTINF:5 tvg-name=\"\",", {"a", "", "00:05", "/m/a.mp3"}},
      {"#extinf:7,lower", {"lower", "", "00:07", "/m/a.mp3"}},
      {"#EXTINF 7,no colon", {"a", "", "", "/m/a.mp3"}},  // a comment, not EXTINF
  };
  // A length counts only when its digits end cleanly and fit: "12abc" and the twenty-digit number
  // give none, while "+61" gives 01:01. A quote left open ends at the comma. Stray tokens do not
  // stop a later group-title, even an unquoted one, from being read. An empty tvg-name falls back
  // to the file name.
  for (const auto& c : cases) {
    const std::string text = std::string(c.extinf) + "\r\na.mp3\r\n";
    EXPECT_EQ(rowsOf(ReadM3uText(text, "/m/")), std::vector<Row>{c.row}) << c.extinf;
  }
}

TEST(ListFormats, AddressesAgainstTheListFolder) {
  const struct {
    std::string entry, address;
  } cases[] = {
      {"a.mp3", "/music/lists/a.mp3"},
      {"sub/歌曲.mp3", "/music/lists/sub/歌曲.mp3"},
      {"../b.mp3", "/music/lists/../b.mp3"},
      {"/abs/c.mp3", "/abs/c.mp3"},
      {"http://h/d.mp3?x=1", "http://h/d.mp3?x=1"},
      {"MMS://h/live", "MMS://h/live"},
      // A file address of this machine is a path; its escapes are UTF-8.
      {"file:///home/u/M%C3%BAsica/%E6%AD%8C.mp3", "/home/u/M\xA8\xB2sica/歌.mp3"},
      {"file://localhost/home/u/a%20b.mp3", "/home/u/a b.mp3"},
      {"file:///x/%00y.mp3", "/x/%00y.mp3"},
      {"file://server/share/e.mp3", "file://server/share/e.mp3"},
      // Another system's paths name nothing here and stay as written.
      {"C:\\Music\\f.mp3", "C:\\Music\\f.mp3"},
      {"\\\\server\\g.mp3", "\\\\server\\g.mp3"},
  };
  // Relative entries are appended to the list's folder without tidying "..", while absolute paths
  // and URLs of any scheme case stay as written. A file: address with no host or with localhost
  // becomes a path, its escapes decoded as UTF-8 and stored in GBK. One holding an escaped zero
  // byte keeps its escapes, and other hosts keep the URL.
  for (const auto& c : cases) {
    ASSERT_EQ(ReadM3uText(c.entry, "/music/lists/").size(), 1u) << c.entry;
    EXPECT_EQ(ReadM3uText(c.entry, "/music/lists/")[0].address, c.address) << c.entry;
    // A PLS File entry resolves exactly as an M3U line does.
    EXPECT_EQ(ReadPlsText("[playlist]\nFile1=" + c.entry, "/music/lists/")[0].address, c.address) << c.entry;
  }
  // With an empty base, a relative entry is left as it is.
  EXPECT_EQ(ReadM3uText("a.mp3", "")[0].address, "a.mp3");
}

TEST(ListFormats, PlsByEntryNumberWithGaps) {
  const std::string text =
      "[playlist]\r\n"
      "NumberOfEntries=2\r\n"
      "File1=http://h/one.mp3\r\n"
      "Title1=One\r\n"
      "Length1=-1\r\n"
      "Title2=a title without a file\r\n"
      "File3=two.mp3\r\n"
      "Length3=125\r\n"
      "Title3 = Two \r\n"
      "file10=/abs/ten.ogg\r\n"
      "; File4=commented.mp3\r\n"
      "File5\r\n"
      "FileX=no number.mp3\r\n"
      "File18446744073709551616=too big.mp3\r\n"
      "Version=2\r\n"
      "[other]\r\n"
      "File4=elsewhere.mp3\r\n"
      "[playlist]\r\n"
      "File7=http://h/seven\r\n";
  // Rows follow the entry numbers 1, 3, 7 and 10, not the file's order, and NumberOfEntries limits
  // nothing. Keys and values are trimmed, and keys match in any case. A Title with no File,
  // comment lines, a key with no "=" and numbers that are missing or overflow are all dropped.
  // Only keys inside [playlist] sections count, including a second such section. Length 125 gives
  // 02:05.
  EXPECT_EQ(rowsOf(ReadPlsText(text, "/m/")), (std::vector<Row>{
                                                  {"One", "", "", "http://h/one.mp3"},
                                                  {"Two", "", "02:05", "/m/two.mp3"},
                                                  {"http://h/seven", "", "", "http://h/seven"},
                                                  {"ten", "", "", "/abs/ten.ogg"},
                                              }));
  // Keys before any section count: some writers leave the header out.
  EXPECT_EQ(ReadPlsText("File1=a.mp3\n", "/m/").size(), 1u);
}

TEST(ListFormats, LinesEndAtZeroBytesAndEveryLineEnd) {
  static constexpr char kText[] = "#EXTINF:1,A\rone.mp3\0ignored\n\n#EXTINF:2,B\r\ntwo.mp3";
  // Built with the array's size so the zero byte inside stays in the string; the terminator is
  // left out.
  const std::string text(kText, sizeof kText - 1);
  // A line ends at \r, \n or \r\n, and a zero byte ends its text, so "ignored" is lost; the empty
  // line gives nothing.
  EXPECT_EQ(rowsOf(ReadM3uText(text, "/m/")), (std::vector<Row>{
                                                  {"A", "", "00:01", "/m/one.mp3"},
                                                  {"B", "", "00:02", "/m/two.mp3"},
                                              }));
}

// Whole files as the open-file dialog, a drop or the command line hand them over.
class ListFiles : public ::testing::Test {
 protected:
  std::vector<Row> read(const std::filesystem::path& path) {
    PlaylistStore store;
    // A stale row shows that reading a list replaces what was there.
    store.AddEntry("old", "", "", "");
    ReadListFile(store, Gbk(path), Deployment::loopback(9));
    // The user's own list: its rows may open files of this machine.
    for (const PlaylistEntry& e : store.entries()) EXPECT_TRUE(e.origin == AddressOrigin::kLocal) << e.address;
    return rowsOf(store);
  }
  test::TempDir dir_;
};

TEST_F(ListFiles, ProgramListInUtf8) {
  const std::string text = U8(u8"wty://1409|湖南卫视|湖南电视台\nmms://h/live|中央一套|中央电视台\n");
  const std::vector<Row> rows = {
      {"湖南卫视", "天翼电视", "", "http://127.0.0.1:9/LIveUrl/TYUrl.Asp?1409|湖南卫视|湖南电视台.flv"},
      {"中央一套", "网络电视", "", "mms://h/live"}};
  EXPECT_EQ(read(dir_.write("utf8.txt", text)), rows);
  // A byte-order mark in front gives the same rows.
  EXPECT_EQ(read(dir_.write("bom.xml", "\xEF\xBB\xBF" + text)), rows);
}

TEST_F(ListFiles, M3uWithBomCrLfAndRelativePaths) {
  const std::string folder = U8(u8"我的歌");
  const auto list = dir_.write(folder + "/" + U8(u8"列表.m3u8"),
                               "\xEF\xBB\xBF#EXTM3U\r\n"
                               "#EXTINF:209," +
                                   U8(u8"노래 - 🎵") +
                                   "\r\n"
                                   "sub/a.mp3\r\n"
                                   "#EXTINF:-1 tvg-name=\"" +
                                   U8(u8"凤凰卫视") +
                                   "\" group-title=\"HK\",\r\n"
                                   "http://h/live\r\n");
  // Relative entries join the folder of the list itself, in GBK, not the working folder.
  const std::string base = Gbk(dir_.path() / folder) + "/";
  // The UTF-8 title arrives converted, and the second entry's empty title falls back to its
  // tvg-name.
  EXPECT_EQ(read(list), (std::vector<Row>{
                            {"\x82\x38\xDD\x35\x82\x39\xFC\x33 - \x94\x39\xC1\x39", "", "03:29", base + "sub/a.mp3"},
                            {"凤凰卫视", "HK", "", "http://h/live"},
                        }));
}

TEST_F(ListFiles, M3uInGbkAndPlsWithGaps) {
  const auto m3u = dir_.write("gbk.m3u", "#EXTINF:1,湖南卫视\nhttp://h/a\n");
  // A GBK M3U is read as it is.
  EXPECT_EQ(read(m3u), (std::vector<Row>{{"湖南卫视", "", "00:01", "http://h/a"}}));

  // The single UTF-8 title makes the whole file convert. File2 and File9 give rows despite the
  // gaps, and NumberOfEntries comes after them.
  const auto pls = dir_.write("radio.pls", "[playlist]\r\nFile2=b.mp3\r\nTitle2=" + U8(u8"第二") +
                                               "\r\nFile9=http://h/nine\r\nNumberOfEntries=9\r\n");
  EXPECT_EQ(read(pls), (std::vector<Row>{{"第二", "", "", Gbk(dir_.path()) + "/b.mp3"},
                                         {"http://h/nine", "", "", "http://h/nine"}}));
  // A list that names nothing empties the playlist as any list does.
  EXPECT_EQ(read(dir_.write("empty.pls", "[playlist]\r\nNumberOfEntries=0\r\n")), std::vector<Row>{});
}

}  // namespace
}  // namespace lumelo
