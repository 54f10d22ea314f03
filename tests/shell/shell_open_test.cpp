// The shell opening targets from outside its windows, on a real X display:
// what the command line and a later start hand it arrives after the
// channel list, the remote commands reach the main window's controls.
#include <QApplication>
#include <gtest/gtest.h>

#include "event_wait.h"
#include "shell/main_window.h"
#include "shell/open_requests.h"
#include "shell/playlist_window.h"
#include "shell/remote_commands.h"
#include "shell/shell.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

ShellOptions Options(const test::TempDir& dir) {
  ShellOptions options;
  options.deployment = Deployment::loopback(9);  // nothing listens there
  options.dataFolder = GbkFromUtf8((dir.path() / "lumelo").string());
  options.loadPlayerModule = false;
  options.prefetchDj = false;
  options.publishMpris = false;
  return options;
}

TEST(ShellOpen, TargetsGivenAtStartFollowTheChannelList) {
  test::TempDir dir;
  const auto song = dir.write("song.mp3", "abc");
  Shell shell(Options(dir));
  shell.StartUp();
  // Handed over at once, as the program does, while the list is read.
  shell.OpenTargets({QString::fromStdString(song.string())});
  ASSERT_TRUE(test::WaitUntil([&] { return shell.store().size() == 251 && shell.openRequests().idle(); }, 5000))
      << shell.store().size();
  EXPECT_EQ(shell.store().at(250).address, GbkFromUtf8(song.string()));
  EXPECT_EQ(shell.store().currentIndex, 250);
  // The players are not loaded here: the stand-in keeps the request.
  EXPECT_EQ(shell.player().currentUrl(), GbkFromUtf8(song.string()));
}

TEST(ShellOpen, RemoteVolumeIsTheMainWindowsVolume) {
  test::TempDir dir;
  Shell shell(Options(dir));
  shell.StartUp();
  shell.remote().setVolume(30);
  EXPECT_EQ(shell.mainWindow().volumePosition(), 30);
  EXPECT_EQ(shell.remote().snapshot().volume, 30);
  shell.VolumeUp();
  EXPECT_EQ(shell.remote().snapshot().volume, shell.mainWindow().volumePosition());
}

TEST(ShellOpen, RaisingBringsBackWhatTheTrayHid) {
  test::TempDir dir;
  Shell shell(Options(dir));
  shell.StartUp();
  ASSERT_TRUE(test::WaitUntil([&] { return shell.mainWindow().isVisible(); }));
  shell.TrayEvent(1);
  ASSERT_FALSE(shell.mainWindow().isVisible());
  shell.RaiseWindows();
  EXPECT_TRUE(shell.mainWindow().isVisible());
  EXPECT_TRUE(shell.playlistWindow().isVisible());
  // Raising what is shown leaves it shown.
  shell.RaiseWindows();
  EXPECT_TRUE(shell.mainWindow().isVisible());
}

}  // namespace
}  // namespace lumelo
