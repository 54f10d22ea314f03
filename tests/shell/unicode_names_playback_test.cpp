// Files whose names hold characters GBK lacks, added through the open-file
// dialog's path and played by the real engine: each row opens its own file
// (told apart by length) and the engine's title comes back whole.
#include <QApplication>
#include <gtest/gtest.h>

#include <cmath>

#include "event_wait.h"
#include "player_test_options.h"
#include "shell/list_actions.h"
#include "shell/playlist_view.h"
#include "shell/playlist_window.h"
#include "shell/shell.h"
#include "streams/facade/facade_port.h"
#include "streams/player_state_codes.h"
#include "temp_dir.h"
#include "test_media.h"

namespace lumelo {
namespace {

using test::WaitUntil;

// Reinterprets a char8_t literal as std::string with the same UTF-8 bytes.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class UnicodeNamesPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShellOptions options;
    options.deployment = Deployment::loopback(9);
    options.dataFolder = test::gbkPath(dir_.path() / "lumelo");
    options.loadPlayerModule = false;
    options.prefetchDj = false;
    shell_ = std::make_unique<Shell>(options);
    shell_->StartUp();
    auto port = std::make_unique<FacadePort>(ResolverContext{options.deployment}, test::kQuiet);
    // The port's ownership moves to the player on attach; this raw pointer stays usable only while
    // shell_ holds that player.
    facade_ = port.get();
    shell_->player().attach(std::move(port));
    // The store must reach its startup size before the stop and clear below.
    ASSERT_TRUE(WaitUntil([&] { return shell_->store().size() == 250; }, 5000));
    shell_->player().stop();
    shell_->flags().userStop = true;
    shell_->store().ClearPlaylist();
  }

  test::TempDir dir_;
  std::unique_ptr<Shell> shell_;
  FacadePort* facade_ = nullptr;
};

TEST_F(UnicodeNamesPlaybackTest, EachNamePlaysItsOwnFile) {
  const struct {
    const char8_t* file;
    const char8_t* stem;
    int seconds;
  } names[] = {
      {u8"Señorita.mp3", u8"Señorita", 1},
      {u8"노래.mp3", u8"노래", 2},
      {u8"🎵.mp3", u8"🎵", 3},
      {u8"周杰伦 Señorita 노래🎵.mp3", u8"周杰伦 Señorita 노래🎵", 4},
  };
  // Made under plain names (the shell command stays plain) and renamed.
  std::vector<std::string> paths;
  for (const auto& name : names) {
    const std::filesystem::path made = dir_.path() / ("made" + std::to_string(name.seconds) + ".mp3");
    // Each tone is a whole number of seconds (1 to 4) long, so the duration measured later shows
    // which file the engine really opened.
    ASSERT_TRUE(test::RunFfmpeg("-f lavfi -i sine=frequency=440:sample_rate=22050:duration=" +
                                std::to_string(name.seconds) + " -c:a libmp3lame -b:a 32k -metadata title='" +
                                U8(name.stem) + "' '" + made.string() + "'"));
    const std::filesystem::path named = dir_.path() / U8(name.file);
    std::filesystem::rename(made, named);
    // Rows are added and compared through this GBK form of the path, not the UTF-8 one.
    paths.push_back(test::gbkPath(named));
  }

  PlaylistStore& store = shell_->store();
  // The checks below index rows by position in names, so the dialog path must keep the paths in
  // the order given.
  AddDialogSelection(store, paths, Deployment::loopback(9));
  ASSERT_EQ(store.size(), static_cast<int>(std::size(names)));
  PlaylistView& list = shell_->playlistWindow().list();
  for (int row = 0; row < store.size(); ++row) {
    const auto& name = names[row];
    SCOPED_TRACE(U8(name.file));
    EXPECT_EQ(Utf8FromGbk(store.at(row).title), U8(name.stem));
    list.selectRow(row);
    shell_->playControl().PlaySelected();
    // For a local file the row becomes current as soon as play is asked.
    EXPECT_EQ(store.currentIndex, row);
    EXPECT_EQ(shell_->player().currentUrl(), paths[row]);
    // The duration is read only once it is known, since it can still be zero when playing starts.
    ASSERT_TRUE(WaitUntil(
        [&] { return shell_->player().state() == kStatePlaying && shell_->player().duration() > 0; }, 5000));
    EXPECT_EQ(store.at(row).isMissing, 0);
    // Lengths differ by a whole second, so the 0.3 s margin cannot mistake one file for another.
    EXPECT_LT(std::abs(shell_->player().duration() - name.seconds), 0.3) << shell_->player().duration();
    // The title embedded in the file by ffmpeg must come back from the engine equal to the row's
    // GBK title.
    EXPECT_EQ(facade_->player().mediaTitle(), store.at(row).title);
  }
  shell_->player().stop();
}

}  // namespace
}  // namespace lumelo
