/*
 * Checks that the first-run data files are written into a folder that does not exist yet: the
 * built-in skin, and a channel list with CRLF line ends. Files already present, even empty ones,
 * are left untouched. A folder that cannot be created leaves nothing behind and raises no error.
 */
#include "shell/first_run_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/skin/builtin_skin.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

// Reads the whole file as raw bytes; a missing file gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(FirstRunFiles, WrittenWhenMissingAndNeverOverwritten) {
  test::TempDir dir;
  const std::filesystem::path folder = dir.path() / "data" / "lumelo";
  const DataFiles files = DataFilesIn(GbkFromUtf8(folder.string()));
  WriteMissingFiles(files, Deployment::loopback(9));

  const std::string skin = ReadAll(folder / "lumelo.skn");
  EXPECT_EQ(skin, BuiltInSkin());
  const std::string list = ReadAll(folder / "tvlist.xml");
  // CRLF must appear and "\n\n" must not, so no line ends in two LF bytes in a row.
  EXPECT_NE(list.find("\r\n"), std::string::npos);
  EXPECT_NE(list.find("yxd://"), std::string::npos);
  EXPECT_EQ(list.find("\n\n"), std::string::npos);

  // Existing files, even empty ones, stay as they are.
  std::ofstream(folder / "tvlist.xml", std::ios::trunc).close();
  std::ofstream(folder / "lumelo.skn", std::ios::trunc) << "mine";
  WriteMissingFiles(files, Deployment::loopback(9));
  EXPECT_EQ(ReadAll(folder / "tvlist.xml"), "");
  EXPECT_EQ(ReadAll(folder / "lumelo.skn"), "mine");
  // No temporary file is left behind.
  int count = 0;
  // Exactly the two data files remain, so any temporary file used while writing was removed or
  // renamed into place.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  EXPECT_EQ(count, 2);
}

TEST(FirstRunFiles, AnUnwritableFolderLeavesTheFilesMissing) {
  // /proc refuses new entries, so neither the folder nor its files can be made, and the call must
  // return without them.
  const DataFiles files = DataFilesIn("/proc/lumelo-cannot-be-here");
  WriteMissingFiles(files, Deployment::loopback(9));
  EXPECT_FALSE(std::filesystem::exists("/proc/lumelo-cannot-be-here/tvlist.xml"));
}

}  // namespace
}  // namespace lumelo
