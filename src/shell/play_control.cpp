/*
 * Drives playback from user requests. PlaySelected marks one playlist row as current and then
 * either asks the player to open that row's address or toggles pause when that address is already
 * loaded; selectedPlayed then records the row as current or flags it missing. StatusTick polls the
 * player once a second and updates the state word, the time text, the scroll period and the
 * topmost flag. On a stop the user did not ask for, it hands over to trackEnded, which picks what
 * plays next by the play mode. The shared userStop flag is what tells the two stops apart:
 * StopPlayback and kSingle set it, and the play/pause button and a failed open clear it.
 */
#include "shell/play_control.h"

#include "streams/player_state_codes.h"

namespace lumelo {

void PlayControl::PlaySelected() {
  const int selected = list_.selectedRow();
  // With nothing selected the row is -1, which isValidRow rejects, so nothing changes.
  if (!store_.isValidRow(selected)) return;

  // Every row loses the current mark and goes back to its stripe colour. Only the row that was
  // drawn as current is remembered, so that only it is redrawn.
  int lastCurrent = -1;
  for (int row = 0; row < store_.size(); ++row) {
    PlaylistEntry& entry = store_.at(row);
    if (entry.drawState == kCurrentRow) lastCurrent = row;
    entry.drawState = entry.stripeState;
    entry.isCurrent = 0;
  }
  if (lastCurrent >= 0) list_.redrawRow(lastCurrent);

  PlaylistEntry& entry = store_.at(selected);
  entry.isCurrent = 1;
  entry.isMissing = 0;
  entry.isPaused = 0;
  entry.drawState = kCurrentRow;

  // Each call takes a new number. A settled callback from an earlier call compares it with this
  // counter and does nothing once a later PlaySelected has run.
  const std::uint64_t request = ++playSelectedRequests_;
  // If the player already holds this exact address, this press toggles pause instead of reopening
  // it.
  if (player_.currentUrl() != entry.address) {
    // The facade may rewrite the address; the row keeps the rewritten form.
    // An item that asks a service is opened later: what it opened is
    // judged then, unless the row went or the user played another one.
    const std::string serial = entry.serial;
    // The serial guards against a row that moved. For example, if the row at index 3 (serial "5")
    // is removed, the entry with serial "6" shifts into index 3; the serials differ, so the
    // callback returns.
    player_.play(entry.address, std::string(), entry.origin, [this, request, selected, serial] {
      if (request != playSelectedRequests_ || !store_.isValidRow(selected) || store_.at(selected).serial != serial)
        return;
      selectedPlayed(selected);
    });
    // The row is redrawn now, before the player settles.
    list_.redrawRow(selected);
    return;
  }
  player_.togglePause();
  // The store may not change while the player works, but read it afresh.
  if (player_.state() == kStatePaused) store_.at(selected).isPaused = 1;
  list_.redrawRow(selected);
  // The pause path has no pending open, so it finishes at once.
  selectedPlayed(selected);
}

void PlayControl::selectedPlayed(int selected) {
  // An empty current address after the request means the player holds nothing, so the row is
  // treated as missing.
  if (!player_.currentUrl().empty()) {
    store_.currentIndex = selected;
    return;
  }
  store_.at(selected).isMissing = 1;
  status_.setHint("音乐文件不存在!");
  list_.redrawRow(selected);
  status_.setStatusPeriod(1000);
  // Clearing userStop lets the next StatusTick that sees the stopped state call trackEnded, so
  // playback moves on by the play mode.
  flags_.userStop = false;
}

void PlayControl::PlayNext() {
  // selectRow clamps to the last row, so from the last row the same row plays again. With nothing
  // selected (-1) this selects row 0. On an empty list nothing is selected, and the check below
  // skips the play.
  list_.selectRow(list_.selectedRow() + 1);
  if (list_.selectedRow() >= 0) PlaySelected();
}

void PlayControl::PlayPrevious() {
  const int selected = list_.selectedRow();
  // Rows 0 and 1, and no selection, return here.
  if (selected < 2) return;
  list_.selectRow(selected - 1);
  const int row = list_.selectedRow();
  if (!store_.isValidRow(row)) return;
  // The address is opened directly, without the row marks, the request counter or the currentIndex
  // update that PlaySelected does.
  player_.play(store_.at(row).address, std::string(), store_.at(row).origin);
}

void PlayControl::PlayPauseButton() {
  // With nothing loaded there is nothing to pause.
  if (player_.currentUrl().empty()) return;
  player_.togglePause();
  flags_.userStop = false;
}

// Unlike the button, this neither checks for a loaded item nor touches userStop.
void PlayControl::PauseMenu() { player_.togglePause(); }

void PlayControl::StopPlayback() {
  player_.stop();
  // With userStop set, StatusTick will not call trackEnded when it sees the stop.
  flags_.userStop = true;
}

void PlayControl::SeekForward() {
  const int state = player_.state();
  // Seeking only makes sense while paused or playing.
  if (state != kStatePaused && state != kStatePlaying) return;
  if (status_.progressPosition() >= player_.duration()) return;
  // The target is the player's position plus 5 seconds, truncated: 12.7 gives 17.
  const int target = static_cast<int>(player_.position() + 5);
  status_.setProgressPosition(target);
  player_.seek(target);
}

void PlayControl::SeekBack() {
  const int state = player_.state();
  if (state != kStatePaused && state != kStatePlaying) return;
  // Below 6 seconds on the bar, a step back is ignored.
  if (status_.progressPosition() < 6) return;
  // 12.7 minus 5 gives 7.7, truncated to 7.
  const int target = static_cast<int>(player_.position() - 5);
  status_.setProgressPosition(target);
  player_.seek(target);
}

void PlayControl::ProgressMoved(int barPosition) {
  const double position = player_.position();
  // There is a 2-second dead band. With the bar at 30, a position of 31.5 gives no seek, while 33
  // seeks to 30.
  if (barPosition - 2 > position || barPosition + 2 < position) player_.seek(barPosition);
  status_.setScrollPeriod(player_.state() == kStatePlaying ? 400 : 0);
}

void PlayControl::StatusTick() {
  // The topmost flag is only changed here in the while-playing mode; kOff and kAlways are left
  // alone.
  const bool whilePlaying = flags_.onTop == OnTopMode::kWhilePlaying;
  const auto showTime = [this] {
    status_.setTimeText(player_.positionText() + "/" + player_.durationText());
  };

  // Each state is read afresh, and the ifs are not exclusive. If trackEnded starts a new track, a
  // later block can act on the new state in the same tick.
  if (player_.state() == kStatePlaying) {
    status_.setStateWord("播放");
    showTime();
    status_.setScrollPeriod(400);
    if (whilePlaying && !status_.isTopmost()) status_.setTopmost(true);
  }
  if (player_.state() == kStateStopped) {
    status_.setHint("播放器停止");
    status_.setStateWord("停止");
    status_.setProgressPosition(0);
    // Only a stop the user did not ask for counts as the end of a track.
    if (!flags_.userStop) trackEnded();
  }
  if (player_.state() == kStatePaused) {
    showTime();
    status_.setStateWord("暂停");
    status_.setScrollPeriod(0);
    if (whilePlaying && !status_.isTopmost()) status_.setTopmost(true);
  }
  if (player_.state() == kStateTransitioning) {
    status_.setStateWord("加载");
    if (whilePlaying && status_.isTopmost()) status_.setTopmost(false);
  }
  if (player_.state() == kStateNotPlayable) {
    status_.setStateWord("错误");
    // Topmost is cleared here without checking it first.
    if (whilePlaying) status_.setTopmost(false);
  }
}

void PlayControl::trackEnded() {
  switch (flags_.playMode) {
    case PlayMode::kNext:
      PlayNext();
      return;
    case PlayMode::kSingle:
      // One track and no more: stay stopped until the user plays again.
      flags_.userStop = true;
      return;
    case PlayMode::kRepeatOne:
      // The row that was playing, wherever the selection went meanwhile.
      if (!store_.isValidRow(store_.currentIndex)) {
        PlayNext();
        return;
      }
      list_.selectRow(store_.currentIndex);
      PlaySelected();
      return;
    case PlayMode::kLoopList:
      // From the last row the selection wraps to row 0. On an empty list selectRow(0) selects
      // nothing, and the check skips the play.
      if (list_.selectedRow() + 1 >= store_.size()) {
        list_.selectRow(0);
        if (list_.selectedRow() >= 0) PlaySelected();
      } else {
        PlayNext();
      }
      return;
  }
}

}  // namespace lumelo
