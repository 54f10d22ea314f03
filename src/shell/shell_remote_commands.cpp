/*
 * Carries out the remote commands, from media keys or the session bus, by calling the same
 * play-control operations the player's buttons call, and answers status queries with a snapshot
 * built from the player and the playlist row whose address is loaded. Volume, open, raise and quit
 * go through the hooks instead, and a hook left empty makes its command do nothing.
 */
#include "shell/shell_remote_commands.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

#include "skin/qt_text.h"
#include "streams/player_state_codes.h"

namespace lumelo {

ShellRemoteCommands::ShellRemoteCommands(PlayControl& control, MediaPlayerPort& player, PlaylistStore& store,
                                         PlaylistSelection& list, StatusDisplay& status, Hooks hooks)
    : control_(control), player_(player), store_(store), list_(list), status_(status), hooks_(std::move(hooks)) {}

void ShellRemoteCommands::playPause() { control_.PlayPauseButton(); }

void ShellRemoteCommands::play() {
  const int state = player_.state();
  // Already playing or on its way: the play button only toggles, so pressing it here would pause
  // instead.
  if (state == kStatePlaying || state == kStateBuffering || state == kStateTransitioning) return;
  // Paused, or stopped with media loaded: the play button starts it again.
  if (!player_.currentUrl().empty()) {
    control_.PlayPauseButton();
    return;
  }
  // Nothing loaded: an empty list has nothing to start, and an invalid selection falls back to the
  // current row, else row 0. For example, with selection -1 and currentIndex 3, row 3 is selected
  // before PlaySelected.
  if (store_.empty()) return;
  if (!store_.isValidRow(list_.selectedRow()))
    list_.selectRow(store_.isValidRow(store_.currentIndex) ? store_.currentIndex : 0);
  control_.PlaySelected();
}

void ShellRemoteCommands::pause() {
  // Only a playing player is toggled, since toggling a paused one would resume it.
  if (player_.state() == kStatePlaying) control_.PlayPauseButton();
}

void ShellRemoteCommands::stop() { control_.StopPlayback(); }

void ShellRemoteCommands::next() { control_.PlayNext(); }

void ShellRemoteCommands::previous() { control_.PlayPrevious(); }

void ShellRemoteCommands::seekTo(int seconds) {
  // The progress bar is moved first so the display follows at once, before the player reports its
  // new position.
  status_.setProgressPosition(seconds);
  player_.seek(seconds);
}

void ShellRemoteCommands::setVolume(int volume) {
  // Out-of-range values are clamped, e.g. 130 becomes 100 and -5 becomes 0.
  if (hooks_.setVolume) hooks_.setVolume(std::clamp(volume, 0, 100));
}

void ShellRemoteCommands::open(const QStringList& targets) {
  if (hooks_.open) hooks_.open(targets);
}

void ShellRemoteCommands::raise() {
  if (hooks_.raise) hooks_.raise();
}

void ShellRemoteCommands::quit() {
  if (hooks_.quit) hooks_.quit();
}

int ShellRemoteCommands::loadedRow(const std::string& url) const {
  // An empty address means nothing is loaded, so no row can match.
  if (url.empty()) return -1;
  // The current row is tried first so that, when the same address sits on several rows, the one
  // being played wins over an earlier duplicate.
  if (store_.isValidRow(store_.currentIndex) && store_.at(store_.currentIndex).address == url)
    return store_.currentIndex;
  for (int row = 0; row < store_.size(); ++row)
    if (store_.at(row).address == url) return row;
  return -1;
}

PlaybackSnapshot ShellRemoteCommands::snapshot() const {
  PlaybackSnapshot s;
  const std::string url = player_.currentUrl();
  s.state = player_.state();
  s.loaded = !url.empty();
  if (const int row = loadedRow(url); row >= 0) {
    const PlaylistEntry& entry = store_.at(row);
    // atoi gives 0 for a serial that does not start with digits.
    s.trackNumber = std::atoi(entry.serial.c_str());
    s.title = QStringFromGbk(entry.title);
    // Rows of files named without an extension have no title of their own.
    if (s.title.isEmpty()) s.title = QFileInfo(QStringFromGbk(entry.address)).fileName();
  }
  // A negative duration or position from the player is reported as 0.
  s.length = std::max(0.0, player_.duration());
  s.position = std::max(0.0, player_.position());
  // Without a volume hook the snapshot reports 0.
  s.volume = hooks_.volume ? hooks_.volume() : 0;
  s.canGoNext = !store_.empty();
  // The previous button goes back only from the third row on.
  s.canGoPrevious = list_.selectedRow() >= 2;
  s.canPlay = s.loaded || !store_.empty();
  return s;
}

}  // namespace lumelo
