/*
 * Shell builds and joins the program's parts: the main, playlist and video windows, the playlist
 * model over the store, play control, open requests, remote commands, search and cover lookups.
 * StartUp runs the creation chain (OnMainWindowCreated, then OnPlaylistWindowCreated and the
 * wiring) so that each object exists before anything that holds a reference to it, shows the
 * windows, and loads the player module later, from the first paint or a timer. List files are read
 * on a worker under a generation counter and a shared cancel flag. ShutDown hides everything,
 * cancels that read, stops the player and quits the event loop; the destructor then tears down in
 * reverse order of dependence.
 */
#include "shell/shell.h"

#include <QApplication>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

#include "online/cover_art.h"
#include "online/function_window.h"
#include "online/new_window_request.h"
#include "online/http/transfer_cancel.h"
#include "online/page_fetcher.h"
#include "online/video_window.h"
#include "online/web_page_loader.h"
#include "shell/dj_list_loader.h"
#include "shell/dj_random_play.h"
#include "shell/first_paint_watch.h"
#include "shell/list_actions.h"
#include "shell/list_file_reader.h"
#include "shell/main_window.h"
#include "shell/mpris_service.h"
#include "shell/open_requests.h"
#include "shell/shell_remote_commands.h"
#include "shell/player_module_loader.h"
#include "shell/playlist_model.h"
#include "shell/playlist_view.h"
#include "shell/playlist_window.h"
#include "shell/search_connection.h"
#include "shell/startup_trace.h"
#include "skin/qt_text.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// When the channel list has no row to paint, the players load this long
// after the main window's first paint; with no paint at all, this long
// after start.
constexpr int kPlayersAfterMainPaintMs = 500;
// The fallback timer and the paint watcher may both call loadPlayers; its guard on playerLoader_
// turns the second call into nothing.
constexpr int kPlayersAtTheLatestMs = 5000;

}  // namespace

// The status controls of the three windows, as play control writes them.
class ShellStatus : public StatusDisplay {
 public:
  // Sends play control's status writes to the windows: the time goes to both the main and video
  // windows, the hint to the playlist window.
  ShellStatus(MainWindow& main, PlaylistWindow& playlist, VideoWindow& video)
      : main_(main), playlist_(playlist), video_(video) {}

  void setStateWord(const std::string& word) override { main_.setStateWord(word); }
  void setTimeText(const std::string& text) override {
    main_.setTimeText(text);
    video_.setTimeCopy(text);
  }
  void setHint(const std::string& text) override { playlist_.setHint(text); }
  // A period of zero or less stops scrolling. Restarting a running timer with its own period would
  // push its next tick back each time, so the same period is left alone.
  void setScrollPeriod(int milliseconds) override {
    QTimer& timer = playlist_.scrollTimer();
    if (milliseconds <= 0) {
      timer.stop();
      return;
    }
    if (timer.isActive() && timer.interval() == milliseconds) return;
    timer.start(milliseconds);
  }
  void setStatusPeriod(int milliseconds) override { playlist_.statusTimer().setInterval(milliseconds); }
  int progressPosition() const override { return main_.progressPosition(); }
  void setProgressPosition(int seconds) override { main_.setProgressPosition(seconds); }
  bool isTopmost() const override { return main_.isTopmost(); }
  void setTopmost(bool topmost) override { main_.setTopmost(topmost); }

 private:
  MainWindow& main_;
  PlaylistWindow& playlist_;
  VideoWindow& video_;
};

// The data file paths all come from the data folder given in the options.
Shell::Shell(ShellOptions options) : options_(std::move(options)), files_(DataFilesIn(options_.dataFolder)) {}

Shell::~Shell() {
  // Running lookups stop before the picture box they write goes.
  coverArt_.reset();
  mpris_.reset();
  remote_.reset();
  openRequests_.reset();
  // The players' surfaces live in the video window: the players go first.
  player_.detach();
  playControl_.reset();
  status_.reset();
  mainWindow_.reset();
  model_.reset();
}

// Missing data files are written before the main window applies files_.skin and before the channel
// list is read.
void Shell::StartUp() {
  WriteMissingFiles(files_, options_.deployment);
  mainWindow_ = std::make_unique<MainWindow>(flags_);
  OnMainWindowCreated();
  if (options_.loadPlayerModule) {
    // The players' libraries are mapped once the windows are on the screen:
    // mapping them holds the dynamic loader's lock, which the first paint
    // needs too. A window that never shows must not keep the start channel
    // silent.
    WhenWindowsPainted(mainWindow_.get(), playlistWindow_->list().viewport(), [this] { loadPlayers(); },
                       kPlayersAfterMainPaintMs);
    QTimer::singleShot(kPlayersAtTheLatestMs, this, [this] { loadPlayers(); });
  }
  TraceFirstPaint(mainWindow_.get(), playlistWindow_->list().viewport());
  mainWindow_->show();
  playlistWindow_->show();
  // remote_ was made in OnPlaylistWindowCreated; if publishing on the session bus fails, the
  // service is dropped and the player runs without it.
  if (options_.publishMpris) {
    mpris_ = std::make_unique<MprisService>(*remote_);
    if (!mpris_->publish(QDBusConnection::sessionBus())) mpris_.reset();
  }
}

// The model must exist before the playlist window whose view keeps a reference to it; the playlist
// window is a child of the main window and is deleted with it.
void Shell::OnMainWindowCreated() {
  MainWindow& main = *mainWindow_;
  main.applySkin(files_.skin);
  model_ = std::make_unique<PlaylistModel>(store_);
  playlistWindow_ = new PlaylistWindow(*model_, player_, &main);
  OnPlaylistWindowCreated();
  main.showTrayIcon();
  connectMainWindow();
}

// status_ comes before playControl_, and playControl_ before openRequests_, remote_ and the
// wiring, because each later object takes references to the earlier ones.
void Shell::OnPlaylistWindowCreated() {
  PlaylistWindow& playlist = *playlistWindow_;
  if (options_.prefetchDj) {
    djLoader_ = std::make_unique<DjListLoader>(options_.deployment);
    djLoader_->start();
  }
  playlist.statusTimer().setInterval(1000);
  playlist.move(mainWindow_->x(), mainWindow_->y() + mainWindow_->height());

  videoWindow_ = new VideoWindow(player_, mainWindow_.get());
  const std::string webModule = options_.webPageModule.empty() ? WebPageModulePath() : options_.webPageModule;
  videoWindow_->setWebPage(options_.deployment,
                           [webModule](QWidget* parent) { return LoadWebPage(webModule, parent); });
  coverArt_ = std::make_unique<CoverArt>(videoWindow_->functionWindow().coverBox(), options_.deployment.catalogueHost);
  status_ = std::make_unique<ShellStatus>(*mainWindow_, playlist, *videoWindow_);
  playControl_ = std::make_unique<PlayControl>(store_, player_, playlist.list(), *status_, flags_);
  openRequests_ = std::make_unique<OpenRequests>(store_, playlist.list(), *playControl_, player_, options_.deployment);
  ShellRemoteCommands::Hooks hooks;
  hooks.volume = [this] { return mainWindow_->volumePosition(); };
  hooks.setVolume = [this](int volume) {
    mainWindow_->setVolumePosition(volume);
    player_.setVolume(volume);
  };
  hooks.open = [this](const QStringList& targets) { OpenTargets(targets); };
  hooks.raise = [this] { RaiseWindows(); };
  hooks.quit = [this] { ShutDown(); };
  remote_ = std::make_unique<ShellRemoteCommands>(*playControl_, player_, store_, playlist.list(), *status_,
                                                  std::move(hooks));
  connectPlaylistWindow();
  search_ = std::make_unique<SearchConnection>(options_.deployment, store_, player_, *videoWindow_);
  // The status timer starts only after connectPlaylistWindow has joined its timeout to StatusTick.
  playlist.statusTimer().start();

  // The video window's time copy starts with whatever the hint label holds.
  videoWindow_->setTimeCopy(playlist.hint());
  videoWindow_->hide();
  videoWindow_->functionWindow().hide();
  DockWindows();

  // Channel "51" is handed to the player at once, before any list is read.
  std::string start = CableChannelAddress("51", options_.deployment);
  player_.play(start, std::string());
  // The read runs on a worker; the playlist fills when it finishes.
  ReadChannelList();
}

void Shell::connectMainWindow() {
  MainWindow& main = *mainWindow_;
  PlayControl& control = *playControl_;
  main.onPlayPause = [&control] { control.PlayPauseButton(); };
  main.onPauseMenu = [&control] { control.PauseMenu(); };
  main.onStop = [&control] { control.StopPlayback(); };
  main.onPrevious = [&control] { control.PlayPrevious(); };
  main.onNext = [&control] { control.PlayNext(); };
  main.onSeekForward = [&control] { control.SeekForward(); };
  main.onSeekBack = [&control] { control.SeekBack(); };
  main.onProgressMoved = [&control](int bar) { control.ProgressMoved(bar); };
  main.onOpenFiles = [this] { OpenFiles(); };
  main.onOpenFolder = [this] { ScanFolder(); };
  main.onShutDown = [this] { ShutDown(); };
  main.onVolumeUp = [this] { VolumeUp(); };
  main.onVolumeDown = [this] { VolumeDown(); };
  main.onVolumeDragged = [this](int volume) { player_.setVolume(volume); };
  main.onMuteButton = [this] { MuteButton(); };
  main.onMuteMenu = [this] { MuteMenu(); };
  main.onChannelMode = [this](ChannelMode mode) { SetChannelMode(mode); };
  main.onOnTopMode = [this](OnTopMode mode) { SetOnTopMode(mode); };
  main.onToggleWindow = [this](SatelliteWindow window) { ToggleWindow(window); };
  main.onTrayEvent = [this](int kind) { TrayEvent(kind); };
  main.onMovedOrResized = [this] { DockWindows(); };
}

void Shell::connectPlaylistWindow() {
  PlaylistWindow& playlist = *playlistWindow_;
  PlayControl& control = *playControl_;
  PlaylistView& list = playlist.list();
  list.onDoubleClick = [&control] { control.PlaySelected(); };
  // Without a valid selection no menu appears; selectedIsCurrent compares the selection with the
  // store's current index.
  list.onRightPress = [this, &list](QPoint at) {
    const int selected = list.selectedRow();
    if (!store_.isValidRow(selected)) return;
    playlistWindow_->ShowContextMenu(at, store_.at(selected).title, selected == store_.currentIndex,
                                     player_.state());
  };
  list.onDrop = [this](const std::string& text) {
    DropFiles(store_, text, options_.deployment, [this](const std::string& path) { readListFileKeepingResponsive(path); });
  };
  // The menu's play, pause and resume items do nothing without a selected row.
  playlist.onPlaySelected = [&control, &list] {
    if (list.selectedRow() >= 0) control.PlaySelected();
  };
  playlist.onDeleteSelected = [this] { DeleteSelected(); };
  playlist.onAddFolder = [this] { ScanFolder(); };
  playlist.onClearList = [this] { store_.ClearPlaylist(); };
  playlist.onChannelList = [this] { ReadChannelList(); };
  playlist.onRandomDj = [this](const std::string& group, int k) { PlayRandomDjTrack(group, k); };
  playlist.onClose = [this] { ToggleWindow(SatelliteWindow::kPlaylist); };
  connect(&playlist.statusTimer(), &QTimer::timeout, this, [&control] { control.StatusTick(); });
  connect(&playlist.scrollTimer(), &QTimer::timeout, this, [this] { ScrollTick(); });

  VideoWindow& video = *videoWindow_;
  video.onSyncTick = [this] { SyncProgress(); };
  // The video window reads and sets the playlist height through these, with the width unchanged.
  video.setPlaylistHeight = [this](int height) { playlistWindow_->resize(playlistWindow_->width(), height); };
  video.playlistHeight = [this] { return playlistWindow_->height(); };
  video.onRedock = [this] { DockWindows(); };
  pageFetcher_ = std::make_shared<BlockingPageFetcher>(options_.deployment);
  newWindowRequest_ = std::make_unique<NewWindowRequest>(pageFetcher_, store_, player_, options_.deployment);
  newWindowRequest_->navigate = [&video](const std::string& address) { video.navigateWebPage(address); };
  newWindowRequest_->startCoverLookup = [this](const std::string& title) { StartCoverLookup(title); };
  video.onNewWindow = [this](const std::string& address) { newWindowRequest_->start(address); };
  // Compact mode hides the main and playlist windows and shows them again when it ends.
  video.onCompactMode = [this](bool compact) {
    mainWindow_->setVisible(!compact);
    playlistWindow_->setVisible(!compact);
  };
}

// No loader is made after a shutdown. A ready signal reporting failure, or coming after shutdown,
// attaches nothing, and playersReady is emitted only when the attach took.
void Shell::loadPlayers() {
  if (playerLoader_ || shutDown_) return;
  playerLoader_ = std::make_unique<PlayerModuleLoader>();
  connect(playerLoader_.get(), &PlayerModuleLoader::ready, this, [this](bool loaded) {
    if (!loaded || shutDown_) return;
    // Made on the interface thread: the players make widgets and timers.
    player_.attach(playerLoader_->makePlayers(options_.deployment));
    if (!player_.attached()) return;
    TraceMilestone("players-ready");
    emit playersReady();
  });
  playerLoader_->start(options_.playerModule.empty() ? PlayerModuleLoader::modulePath() : options_.playerModule);
}

// A second call returns at once; the flag also stops a list read or player load that finishes
// later from touching the store or the player.
void Shell::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  mainWindow_->removeTrayIcon();
  for (QWidget* window : {static_cast<QWidget*>(videoWindow_), static_cast<QWidget*>(playlistWindow_),
                          static_cast<QWidget*>(mainWindow_.get())}) {
    if (window) window->hide();
  }
  if (videoWindow_) videoWindow_->functionWindow().hide();
  // Nothing the program waits for at its end may wait for a service.
  if (listReadCancel_) *listReadCancel_ = true;
  player_.stop();
  QCoreApplication::quit();
}

// Kind 1 hides all four windows when the main window shows; otherwise it shows the main window and
// each satellite whose switch is ticked, then docks them. Kind 3 opens the play menu at the
// cursor; other kinds do nothing.
void Shell::TrayEvent(int kind) {
  MainWindow& main = *mainWindow_;
  FunctionWindow& function = videoWindow_->functionWindow();
  if (kind == 1) {
    if (main.isVisible()) {
      for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(playlistWindow_),
                              static_cast<QWidget*>(&function), static_cast<QWidget*>(videoWindow_)})
        window->hide();
      return;
    }
    main.show();
    playlistWindow_->setVisible(main.switchTicked(SatelliteWindow::kPlaylist));
    function.setVisible(main.switchTicked(SatelliteWindow::kFunction));
    videoWindow_->setVisible(main.switchTicked(SatelliteWindow::kVideo));
    DockWindows();
    return;
  }
  if (kind == 3) main.playMenu()->popup(QCursor::pos());
}

// Worked with the main window at (100, 50), 300 by 120: the playlist goes to (100, 170), a docked
// video window to (400, 130), and the function window to (401, 50).
void Shell::DockWindows() {
  if (!mainWindow_ || !playlistWindow_ || !videoWindow_) return;
  const QRect main = mainWindow_->geometry();
  playlistWindow_->move(main.x(), main.y() + main.height());
  if (videoWindow_->docked()) videoWindow_->move(main.x() + main.width(), main.y() + 80);
  videoWindow_->functionWindow().move(main.x() + main.width() + 1, main.y());
}

// Modes other than off and always leave topmost as it is; syncFlags runs for every mode.
void Shell::SetOnTopMode(OnTopMode mode) {
  flags_.onTop = mode;
  if (mode == OnTopMode::kOff) mainWindow_->setTopmost(false);
  if (mode == OnTopMode::kAlways) mainWindow_->setTopmost(true);
  mainWindow_->syncFlags();
}

// An empty result from VolumeAfterUp leaves both the slider and the player unchanged.
void Shell::VolumeUp() {
  if (const auto volume = VolumeAfterUp(mainWindow_->volumePosition())) {
    mainWindow_->setVolumePosition(*volume);
    player_.setVolume(*volume);
  }
}

void Shell::VolumeDown() {
  if (const auto volume = VolumeAfterDown(mainWindow_->volumePosition())) {
    mainWindow_->setVolumePosition(*volume);
    player_.setVolume(*volume);
  }
}

// Unmuting sets volume 90 whatever the volume was before muting.
void Shell::MuteButton() {
  if (mainWindow_->muteTicked()) {
    player_.setVolume(90);
    mainWindow_->setMuteTicked(false);
  } else {
    mainWindow_->setMuteTicked(true);
    player_.setVolume(0);
  }
}

// Both branches toggle the player's mute; only the tick's new value differs.
void Shell::MuteMenu() {
  if (mainWindow_->muteTicked()) {
    player_.toggleMute();
    mainWindow_->setMuteTicked(false);
  } else {
    mainWindow_->setMuteTicked(true);
    player_.toggleMute();
  }
}

void Shell::SetChannelMode(ChannelMode mode) {
  const ChannelLook look = ChannelLookFor(mode);
  player_.setChannel(look.playerMode);
  mainWindow_->showChannelMode(look, mode);
}

// A window is docked only when shown, and the main window's switch tick follows its new
// visibility.
void Shell::ToggleWindow(SatelliteWindow window) {
  QWidget* target = nullptr;
  switch (window) {
    case SatelliteWindow::kPlaylist:
      target = playlistWindow_;
      break;
    case SatelliteWindow::kVideo:
      target = videoWindow_;
      break;
    case SatelliteWindow::kFunction:
      target = &videoWindow_->functionWindow();
      break;
  }
  const bool show = !target->isVisible();
  target->setVisible(show);
  if (show) DockWindows();
  mainWindow_->setSwitchTicked(window, show);
}

// stored is written back after the step, so whatever the step leaves in it is where the next tick
// starts.
void Shell::ScrollTick() {
  std::string stored = playlistWindow_->hint();
  const std::string shown = ScrollTitleStep(stored);
  playlistWindow_->setHint(stored);
  mainWindow_->setTitleLine(shown);
}

// A cancelled dialog gives an empty list. Chosen paths become GBK, and list files among them go
// through the worker reader.
void Shell::OpenFiles() {
  const QStringList chosen = QFileDialog::getOpenFileNames(
      mainWindow_.get(), QStringFromGbk("打开单个文件或多个文件，打开列表文件时注意列表里面文本格式，暂不支持混合打开"),
      QString(), QStringLiteral("(*)"));
  std::vector<std::string> paths;
  for (const QString& path : chosen) paths.push_back(GbkFromQString(path));
  AddDialogSelection(store_, paths, options_.deployment,
                     [this](const std::string& path) { readListFileKeepingResponsive(path); });
}

void Shell::ScanFolder() {
  const QString folder = QFileDialog::getExistingDirectory(mainWindow_.get(), QStringLiteral("Lumelo-Music"));
  if (folder.isEmpty()) return;  // cancelled: nothing to scan
  ScanFolderInto(store_, GbkFromQString(folder));
}

void Shell::ReadChannelList() { readListFileKeepingResponsive(files_.channels); }

// Each call bumps the generation and sets the previous read's cancel flag. Example: read 1 starts,
// read 2 starts, then read 1 finishes; its generation 1 differs from 2, so its rows are dropped.
// The worker fills its own PlaylistStore, so store_ is touched only here on the interface thread.
void Shell::readListFileKeepingResponsive(const std::string& path) {
  const int generation = ++listReadGeneration_;
  if (listReadCancel_) *listReadCancel_ = true;
  auto cancel = listReadCancel_ = std::make_shared<std::atomic<bool>>(false);
  // Lines that ask a service ("mtv://") are read on a worker; the rows are
  // added here, in file order, once all have come back.
  auto* watcher = new QFutureWatcher<std::vector<PlaylistEntry>>(this);
  connect(watcher, &QFutureWatcher<std::vector<PlaylistEntry>>::finished, this, [this, watcher, generation] {
    watcher->deleteLater();
    if (generation != listReadGeneration_ || shutDown_) return;
    // A finished read replaces the whole playlist rather than appending to it.
    store_.ClearPlaylist();
    for (const PlaylistEntry& entry : watcher->result())
      store_.AddEntry(entry.title, entry.detail, entry.extra, entry.address, entry.origin);
    model_->flush();
    // Open requests are told the list is ready only after the rows are in and the model is
    // flushed.
    openRequests_->setListReady();
  });
  const Deployment deployment = options_.deployment;
  const std::string file = path;
  // The path and deployment are copied into the task, so it never reads Shell's members off the
  // interface thread.
  watcher->setFuture(QtConcurrent::run([file, deployment, cancel] {
    const TransferCancelScope scope(*cancel);
    PlaylistStore rows;
    ReadListFile(rows, file, deployment);
    return rows.entries();
  }));
}

// An invalid selection, including none, deletes nothing.
void Shell::DeleteSelected() {
  const int selected = playlistWindow_->list().selectedRow();
  if (store_.isValidRow(selected)) store_.RemoveEntry(selected);
}

// Without the prefetch option there is no DJ list, and the DJ icons do nothing.
void Shell::PlayRandomDjTrack(const std::string& group, int lowestPick) {
  if (!djLoader_) return;
  PlayRandomDj(djLoader_->list(), group, lowestPick, [this](std::string& address) { player_.play(address, ""); },
               store_);
}

void Shell::StartCoverLookup(const std::string& title) {
  if (coverArt_ && !shutDown_) coverArt_->start(title);
}

void Shell::OpenTargets(const QStringList& targets) { openRequests_->open(targets); }

// A hidden main window is brought back through TrayEvent(1), which then shows the switched-on
// satellites too.
void Shell::RaiseWindows() {
  if (!mainWindow_->isVisible()) TrayEvent(1);
  mainWindow_->raise();
  mainWindow_->activateWindow();
}

RemoteCommands& Shell::remote() { return *remote_; }

// The maximum is reset only when it differs from the duration. The position moves only when the
// duration is over one second, so at a duration of 0.5 the maximum becomes 0 and the position is
// left alone.
void Shell::SyncProgress() {
  const double duration = player_.duration();
  if (std::abs(mainWindow_->progressMaximum() - duration) > 1e-7)
    mainWindow_->setProgressMaximum(static_cast<int>(duration));
  if (duration - 1 > 1e-7) mainWindow_->setProgressPosition(static_cast<int>(player_.position()));
}

}  // namespace lumelo
