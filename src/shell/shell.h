// The composition root: owns the playlist, the media player and the five
// windows, brings them up in the player's start-up order and joins every
// window's commands to the logic behind them. One per process.
//
// Interface thread only.
#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "shell/first_run_files.h"
#include "shell/main_window_logic.h"
#include "shell/play_control.h"
#include "shell/player_proxy.h"
#include "shell/playlist_store.h"
#include "text/deployment.h"

class QTimer;

namespace lumelo {

class CoverArt;
class MainWindow;
class PlaylistModel;
class PlaylistWindow;
class VideoWindow;
class PlayerModuleLoader;
class ShellStatus;
class DjListLoader;
class OpenRequests;
class RemoteCommands;
class ShellRemoteCommands;
class MprisService;
class BlockingPageFetcher;
class NewWindowRequest;
class SearchConnection;
enum class SatelliteWindow;

struct ShellOptions {
  Deployment deployment = Deployment::defaults();
  // Where "lumelo.skn" and "tvlist.xml" live (GBK).
  std::string dataFolder;
  // Load the players' module (the program); tests may attach players
  // themselves instead.
  bool loadPlayerModule = true;
  // The players' module; empty: beside the program, else installed.
  std::string playerModule;
  // Fetch a DJ list page at start.
  bool prefetchDj = true;
  // Offer the media controls on the session bus (MPRIS).
  bool publishMpris = true;
  // The web browser's module; empty: beside the program, else installed.
  std::string webPageModule;
};

class Shell : public QObject {
  Q_OBJECT

 public:
  explicit Shell(ShellOptions options);
  ~Shell() override;

  // Writes the missing files, makes and shows the windows, starts the
  // start channel and reads the channel list.
  void StartUp();
  // Takes the windows down and ends the event loop.
  void ShutDown();

  PlaylistStore& store() { return store_; }
  PlayerProxy& player() { return player_; }
  PlayControl& playControl() { return *playControl_; }
  PlayerFlags& flags() { return flags_; }
  MainWindow& mainWindow() const { return *mainWindow_; }
  PlaylistWindow& playlistWindow() const { return *playlistWindow_; }
  VideoWindow& videoWindow() const { return *videoWindow_; }
  NewWindowRequest& newWindowRequest() const { return *newWindowRequest_; }
  const DataFiles& dataFiles() const { return files_; }

  // The main window's commands.
  void TrayEvent(int kind);
  void DockWindows();
  void SetOnTopMode(OnTopMode mode);
  void VolumeUp();
  void VolumeDown();
  void MuteButton();
  void MuteMenu();
  void SetChannelMode(ChannelMode mode);
  void ToggleWindow(SatelliteWindow window);
  void ScrollTick();
  // The playlist window's.
  void OpenFiles();
  void ScanFolder();
  void ReadChannelList();
  void DeleteSelected();
  void PlayRandomDjTrack(const std::string& group, int lowestPick);
  // The video window's progress bar sync.
  void SyncProgress();
  // Looks up the cover picture of a song that starts playing from the web
  // page view and shows it in the function window; returns at once.
  void StartCoverLookup(const std::string& title);

  // Files, folders, list files or addresses from the command line, a later
  // start or the media controls: added once the channel list is in, the
  // first one played.
  void OpenTargets(const QStringList& targets);
  // The main window and the windows switched on, in front.
  void RaiseWindows();
  RemoteCommands& remote();
  OpenRequests& openRequests() const { return *openRequests_; }
  // Null when the session bus was not there.
  MprisService* mpris() const { return mpris_.get(); }

 signals:
  // The real players are attached (the start channel was handed over).
  void playersReady();

 private:
  void OnMainWindowCreated();
  void OnPlaylistWindowCreated();
  void connectMainWindow();
  void connectPlaylistWindow();
  void loadPlayers();
  void readListFileKeepingResponsive(const std::string& path);

  ShellOptions options_;
  DataFiles files_;
  PlaylistStore store_;
  PlayerFlags flags_;
  PlayerProxy player_;
  std::unique_ptr<PlayerModuleLoader> playerLoader_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<PlaylistModel> model_;
  PlaylistWindow* playlistWindow_ = nullptr;  // owned by the main window
  VideoWindow* videoWindow_ = nullptr;        // owned by the main window
  std::unique_ptr<ShellStatus> status_;
  std::unique_ptr<PlayControl> playControl_;
  std::unique_ptr<DjListLoader> djLoader_;
  std::unique_ptr<OpenRequests> openRequests_;
  std::unique_ptr<ShellRemoteCommands> remote_;
  std::unique_ptr<MprisService> mpris_;
  std::shared_ptr<BlockingPageFetcher> pageFetcher_;
  std::unique_ptr<NewWindowRequest> newWindowRequest_;
  std::unique_ptr<CoverArt> coverArt_;
  std::unique_ptr<SearchConnection> search_;
  int listReadGeneration_ = 0;
  // Turns true when a newer read or the shut-down makes the running one moot.
  std::shared_ptr<std::atomic<bool>> listReadCancel_;
  bool shutDown_ = false;
};

}  // namespace lumelo
