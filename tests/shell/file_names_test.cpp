/*
 * Checks two path helpers and a size formatter. The base name is the text of the last path part
 * before its first dot, and it is empty when that part has none. A size below 1024 bytes shows in
 * bytes; larger sizes show in KB, MB or GB with three significant digits.
 */
#include "shell/file_names.h"

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

TEST(FileBaseName, TakesTheNameBeforeItsFirstDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\music\\a.b.mp3", "a"},
      {"/home/u/a.b.mp3", "a"},
      {"http://dj.example/dj/song.mp3", "song"},
      {"C:\\music\\noextension", ""},
      {"歌曲.mp3", "歌曲"},
      {"", ""},
      {"dir.v2/file", ""},  // the dot of a folder does not count
  };
  // Either kind of slash separates path parts: "dir.v2/file" gives "" because "file" has no dot.
  for (const auto& [path, expected] : cases) EXPECT_EQ(FileBaseName(path), expected) << path;
}

TEST(FileSizeText, FormatsLikeTheListShowsIt) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 字节"},          {1023, "1023 字节"},      {1024, "1.00 KB"},      {1535, "1.49 KB"},
      {10 * 1024, "10.0 KB"}, {150 * 1024, "150 KB"},   {1000 * 1024, "0.97 MB"}, {1572864, "1.50 MB"},
      {3ull << 30, "3.00 GB"},
  };
  // Digits are cut, not rounded: 1535 / 1024 = 1.499 shows as "1.49". Also, 1000 KB already moves
  // to MB: 1000 / 1024 = 0.976 shows as "0.97".
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(FormatByteSize(bytes), expected) << bytes;
}

TEST(FileSizeText, ReadsTheFileOrGivesZero) {
  test::TempDir dir;
  const auto small = dir.write(Utf8FromGbk("小文件.mp3"), std::string(1023, 'x'));
  const auto large = dir.write("b.mp3", std::string(1572864, 'x'));
  EXPECT_EQ(FileSizeText(GbkFromUtf8(small.string())), "1023 字节");
  EXPECT_EQ(FileSizeText(large.string()), "1.50 MB");
  // A missing file and an empty path both give "0 字节" rather than an error.
  EXPECT_EQ(FileSizeText((dir.path() / "missing.mp3").string()), "0 字节");
  EXPECT_EQ(FileSizeText(""), "0 字节");
  EXPECT_EQ(FileSizeText(dir.path().string()), "0 字节");  // a folder is no file
}

}  // namespace
}  // namespace lumelo
