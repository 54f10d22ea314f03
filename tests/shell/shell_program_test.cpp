// The whole shell as the program starts it, on the xcb platform under a
// private X server: first-run files, the channel list, docking, the
// playlist window's size limits, the skinned outline, shutting down.
#include "shell/shell.h"

#include <QApplication>
#include <QBitmap>
#include <QRegion>
#include <QSlider>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <fstream>

#include "event_wait.h"
#include "online/function_window.h"
#include "online/video_window.h"
#include "shell/main_window.h"
#include "shell/playlist_model.h"
#include "shell/playlist_view.h"
#include "shell/playlist_window.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

// Port 9 on loopback and a fresh temp data folder keep every run independent. With the player
// module and DJ prefetch off, start-up loads no players and fetches no DJ lists.
ShellOptions Options(const test::TempDir& dir) {
  ShellOptions options;
  options.deployment = Deployment::loopback(9);  // nothing listens there
  options.dataFolder = GbkFromUtf8((dir.path() / "lumelo").string());
  options.loadPlayerModule = false;
  options.prefetchDj = false;
  return options;
}

// StartUp writes the skin and the channel list into the empty data folder. The list is read
// asynchronously, so the test waits up to 5 s for its 250 rows.
TEST(ShellProgram, FirstRunWritesBothFilesAndShowsTheChannelList) {
  test::TempDir dir;
  Shell shell(Options(dir));
  shell.StartUp();
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "lumelo" / "lumelo.skn"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "lumelo" / "tvlist.xml"));
  PlaylistView& list = shell.playlistWindow().list();
  ASSERT_TRUE(test::WaitUntil([&] { return list.model()->rowCount() == 250; }, 5000)) << list.model()->rowCount();
  EXPECT_EQ(shell.store().size(), 250);
  // No row is selected or current; the start channel waits for the players.
  EXPECT_EQ(list.selectedRow(), -1);
  EXPECT_EQ(shell.store().currentIndex, -1);
  // Although no row is current, the player already holds the start channel's address.
  EXPECT_FALSE(shell.player().currentUrl().empty());
  EXPECT_TRUE(shell.mainWindow().isVisible());
  EXPECT_TRUE(shell.playlistWindow().isVisible());
  EXPECT_FALSE(shell.videoWindow().isVisible());
  EXPECT_FALSE(shell.videoWindow().functionWindow().isVisible());
}

// An existing empty tvlist.xml is kept as it is: no rows appear, and the size staying 0 shows the
// default list was not written over it.
TEST(ShellProgram, AnEmptyChannelListStaysEmpty) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "lumelo");
  std::ofstream(dir.path() / "lumelo" / "tvlist.xml").close();
  Shell shell(Options(dir));
  shell.StartUp();
  test::Pump(300);
  EXPECT_EQ(shell.store().size(), 0);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "lumelo" / "tvlist.xml"), 0u);
}

TEST(ShellProgram, DockedWindowsFollowTheMainWindow) {
  test::TempDir dir;
  Shell shell(Options(dir));
  shell.StartUp();
  MainWindow& main = shell.mainWindow();
  // Both toggles switch the satellite windows on. The wait covers the asynchronous show before
  // positions are read.
  shell.ToggleWindow(SatelliteWindow::kVideo);
  shell.ToggleWindow(SatelliteWindow::kFunction);
  ASSERT_TRUE(test::WaitUntil([&] { return main.isVisible() && shell.videoWindow().isVisible(); }));
  // The skin made the main window 275 x 116.
  EXPECT_EQ(main.size(), QSize(275, 116));

  const QPoint playlist = shell.playlistWindow().pos();
  const QPoint video = shell.videoWindow().pos();
  const QPoint function = shell.videoWindow().functionWindow().pos();
  // Docking offsets relative to the main window: the playlist sits right below its 116 px height,
  // the video window at (275, 80), and the function window at (276, 0). A 10, 10 move of the main
  // window must move all three by the same amount.
  EXPECT_EQ(playlist, main.pos() + QPoint(0, 116));
  EXPECT_EQ(video, main.pos() + QPoint(275, 80));
  EXPECT_EQ(function, main.pos() + QPoint(276, 0));

  main.move(main.pos() + QPoint(10, 10));
  EXPECT_EQ(shell.playlistWindow().pos(), playlist + QPoint(10, 10));
  EXPECT_EQ(shell.videoWindow().pos(), video + QPoint(10, 10));
  EXPECT_EQ(shell.videoWindow().functionWindow().pos(), function + QPoint(10, 10));
}

// Width is fixed at 275 and height has a minimum of 390. A 500 × 100 request is clamped to 275 ×
// 390, while a 600 height is accepted. The list then gets 600 − 43 = 557, the rest going to the
// bar.
TEST(ShellProgram, PlaylistWindowKeepsItsWidthAndMinimumHeight) {
  test::TempDir dir;
  Shell shell(Options(dir));
  shell.StartUp();
  PlaylistWindow& playlist = shell.playlistWindow();
  EXPECT_EQ(playlist.minimumSize(), QSize(275, 390));
  EXPECT_EQ(playlist.maximumWidth(), 275);
  playlist.resize(500, 100);
  EXPECT_EQ(playlist.size(), QSize(275, 390));
  playlist.resize(275, 600);
  EXPECT_EQ(playlist.height(), 600);
  // The list fills its frame, which leaves the bar below it.
  EXPECT_EQ(playlist.list().height(), 600 - 43);
}

// The mask comes from the skin's outline. The top-left corner and the bottom-right pixel (274,
// 115) are outside it, and the centre (137, 58) is inside.
TEST(ShellProgram, MainWindowOutlineIsCutFromTheSkin) {
  test::TempDir dir;
  Shell shell(Options(dir));
  shell.StartUp();
  const QRegion mask = shell.mainWindow().mask();
  ASSERT_FALSE(mask.isEmpty());
  EXPECT_FALSE(mask.contains(QPoint(0, 0)));      // a rounded corner
  EXPECT_TRUE(mask.contains(QPoint(137, 58)));    // the middle
  EXPECT_FALSE(mask.contains(QPoint(274, 115)));
}

// Tray event 1 toggles between hiding and restoring. Restoring brings back only windows that were
// switched on, which is why the video window stays hidden.
TEST(ShellProgram, TrayClicksHideAndRestoreTheSwitchedOnWindows) {
  test::TempDir dir;
  Shell shell(Options(dir));
  shell.StartUp();
  ASSERT_TRUE(test::WaitUntil([&] { return shell.mainWindow().isVisible(); }));
  shell.TrayEvent(1);
  EXPECT_FALSE(shell.mainWindow().isVisible());
  EXPECT_FALSE(shell.playlistWindow().isVisible());
  shell.TrayEvent(1);
  EXPECT_TRUE(shell.mainWindow().isVisible());
  EXPECT_TRUE(shell.playlistWindow().isVisible());
  EXPECT_FALSE(shell.videoWindow().isVisible());  // switched off, stays hidden
}

// The volume is clamped at 100: from 95 one step gives 100, and a further step stays at 100. Mute,
// channel and on-top commands must each keep the matching menu checks in step, with the other
// choices of the same kind unchecked.
TEST(ShellProgram, VolumeMuteAndChannelCommands) {
  test::TempDir dir;
  Shell shell(Options(dir));
  shell.StartUp();
  MainWindow& main = shell.mainWindow();
  main.setVolumePosition(95);
  shell.VolumeUp();
  EXPECT_EQ(main.volumePosition(), 100);
  shell.VolumeUp();
  EXPECT_EQ(main.volumePosition(), 100);

  shell.MuteButton();
  EXPECT_TRUE(main.muteTicked());
  EXPECT_TRUE(main.menuItem("静音")->isChecked());
  shell.MuteButton();
  EXPECT_FALSE(main.muteTicked());

  shell.SetChannelMode(ChannelMode::kLeft);
  EXPECT_TRUE(main.menuItem("左声道")->isChecked());
  EXPECT_FALSE(main.menuItem("立体声")->isChecked());
  shell.SetChannelMode(ChannelMode::kStereo);
  EXPECT_TRUE(main.menuItem("立体声")->isChecked());

  shell.SetOnTopMode(OnTopMode::kAlways);
  EXPECT_TRUE(main.isTopmost());
  EXPECT_TRUE(main.menuItem("总在最前")->isChecked());
  EXPECT_TRUE(main.menuItem("播放/总在最前")->isChecked());
  EXPECT_FALSE(main.menuItem("取消在最前")->isChecked());
  shell.SetOnTopMode(OnTopMode::kOff);
  EXPECT_FALSE(main.isTopmost());
}

// ShutDown is queued so that it runs inside exec(). exec() returning, aboutToQuit having fired,
// the tray icon being null and the main window hidden together show a complete shutdown.
TEST(ShellProgram, ShutDownEndsTheEventLoopAndTakesTheTrayIconDown) {
  test::TempDir dir;
  Shell shell(Options(dir));
  shell.StartUp();
  bool quit = false;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
  QMetaObject::invokeMethod(qApp, [&] { shell.ShutDown(); }, Qt::QueuedConnection);
  QApplication::exec();
  EXPECT_TRUE(quit);
  EXPECT_EQ(shell.mainWindow().trayIcon(), nullptr);
  EXPECT_FALSE(shell.mainWindow().isVisible());
}

}  // namespace
}  // namespace lumelo
