// Files whose names hold characters GBK lacks: added, sized, titled and
// shown whole, never cut at the first such character.
#include <gtest/gtest.h>

#include <QString>

#include "shell/list_actions.h"
#include "shell/main_window_logic.h"
#include "shell/playlist_store.h"
#include "skin/qt_text.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

// The characters field counts whole characters in the stem; for the last name 3 Chinese + space +
// 8 Latin + space + 2 Korean + 1 emoji gives 16.
struct Name {
  const char8_t* file;  // UTF-8, as on disk
  const char8_t* stem;  // the title the playlist shows
  std::size_t characters;
};

const Name kNames[] = {
    {u8"Señorita.mp3", u8"Señorita", 8},
    {u8"노래.mp3", u8"노래", 2},
    {u8"🎵.mp3", u8"🎵", 1},
    {u8"周杰伦 Señorita 노래🎵.mp3", u8"周杰伦 Señorita 노래🎵", 16},
};

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
std::string Gbk(const std::filesystem::path& path) { return GbkFromUtf8(path.string()); }

TEST(UnicodeNames, AddedFilesKeepTheirNamesAndSizes) {
  test::TempDir dir;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    paths.push_back(Gbk(dir.write(U8(kNames[i].file), std::string(100 * (i + 1), 'x'))));

  PlaylistStore chosen;
  AddDialogSelection(chosen, paths, Deployment::loopback(9));
  PlaylistStore scanned;
  // The folder scan reaches the same files without the dialog; its row order is not relied on, so
  // rows are matched by address below.
  ScanFolderInto(scanned, Gbk(dir.path()));
  ASSERT_EQ(chosen.size(), static_cast<int>(std::size(kNames)));
  ASSERT_EQ(scanned.size(), static_cast<int>(std::size(kNames)));

  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const std::string stem = U8(kNames[i].stem);
    SCOPED_TRACE(stem);
    const PlaylistEntry& row = chosen.at(static_cast<int>(i));
    EXPECT_EQ(Utf8FromGbk(row.title), stem);
    EXPECT_EQ(QStringFromGbk(row.title), QString::fromUtf8(stem));
    // Converting the stem from QString to GBK must give back exactly the stored bytes.
    EXPECT_EQ(GbkFromQString(QString::fromUtf8(stem)), row.title);
    EXPECT_EQ(row.detail, std::to_string(100 * (i + 1)) + " 字节");  // the right file was opened
    EXPECT_EQ(row.address, paths[i]);

    // The folder scan reads the same names from the directory.
    bool found = false;
    for (const PlaylistEntry& e : scanned.entries())
      if (e.address == paths[i]) found = e.title == row.title && e.detail == row.detail;
    EXPECT_TRUE(found);
  }
}

TEST(UnicodeNames, TitleLineScrollsWholeCharacters) {
  for (const Name& name : kNames) {
    const std::string title = GbkFromUtf8(U8(name.stem));
    SCOPED_TRACE(U8(name.stem));
    EXPECT_EQ(GbkCharCount(title), name.characters);
    std::string stored = title;
    // Each ScrollTitleStep call moves the stored title on; after as many steps as there are
    // characters it must be back where it began.
    for (std::size_t step = 0; step < name.characters; ++step) {
      const std::string shown = ScrollTitleStep(stored);
      // The bytes EF BF BD are the UTF-8 form of U+FFFD, which appears where a character was cut
      // in half.
      EXPECT_EQ(Utf8FromGbk(shown).find("\xEF\xBF\xBD"), std::string::npos) << step;
      // Every step must show the whole title plus three more UTF-16 units, so no step may drop or
      // split a character.
      EXPECT_EQ(QStringFromGbk(shown).size(), QString::fromUtf8(U8(name.stem)).size() + 3) << step;
    }
    EXPECT_EQ(stored, title);  // a full turn
  }
}

}  // namespace
}  // namespace lumelo
