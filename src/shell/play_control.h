// Play control: turns the user's play requests into calls on the media
// player and keeps the status texts in step with what the player does.
//
// Plain logic over three small interfaces (the list's selection, the status
// display, the player port) and the playlist store; the windows implement
// the interfaces. Interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "shell/playlist_store.h"
#include "streams/media_player_port.h"

namespace lumelo {

// The playlist's list box as play control sees it.
class PlaylistSelection {
 public:
  virtual ~PlaylistSelection() = default;
  // The selected row, -1 for none.
  virtual int selectedRow() const = 0;
  // Selects min(row, count - 1); below 0, or on an empty list, selects none.
  virtual void selectRow(int row) = 0;
  virtual void redrawRow(int row) = 0;
};

// The controls that show the player's status.
class StatusDisplay {
 public:
  virtual ~StatusDisplay() = default;
  virtual void setStateWord(const std::string& word) = 0;
  // The main window's time text and its copy in the video window.
  virtual void setTimeText(const std::string& text) = 0;
  // The hidden hint text that the title line scrolls.
  virtual void setHint(const std::string& text) = 0;
  // Period of the title line's scrolling; 0 stops it.
  virtual void setScrollPeriod(int milliseconds) = 0;
  virtual void setStatusPeriod(int milliseconds) = 0;
  virtual int progressPosition() const = 0;
  virtual void setProgressPosition(int seconds) = 0;
  virtual bool isTopmost() const = 0;
  virtual void setTopmost(bool topmost) = 0;
};

enum class OnTopMode { kOff, kWhilePlaying, kAlways };

// What happens when a track ends and the user has not stopped playback.
// kNext is the list's natural order: the last row repeats at the end.
enum class PlayMode { kNext, kSingle, kRepeatOne, kLoopList };

// The flags that the main window's menus show as ticks.
struct PlayerFlags {
  bool userStop = false;
  OnTopMode onTop = OnTopMode::kOff;
  PlayMode playMode = PlayMode::kNext;
};

class PlayControl {
 public:
  PlayControl(PlaylistStore& store, MediaPlayerPort& player, PlaylistSelection& list, StatusDisplay& status,
              PlayerFlags& flags)
      : store_(store), player_(player), list_(list), status_(status), flags_(flags) {}

  // Plays the selected row, or pauses/resumes it when it is the loaded one.
  void PlaySelected();
  void PlayNext();
  void PlayPrevious();
  void PlayPauseButton();
  void PauseMenu();
  void StopPlayback();
  void SeekForward();
  void SeekBack();
  // The user moved the progress bar to `barPosition` seconds.
  void ProgressMoved(int barPosition);
  // The once-a-second poll of the player.
  void StatusTick();

 private:
  void trackEnded();
  // The end of PlaySelected once the player has opened what the row names.
  void selectedPlayed(int row);

  PlaylistStore& store_;
  MediaPlayerPort& player_;
  PlaylistSelection& list_;
  StatusDisplay& status_;
  PlayerFlags& flags_;
  std::uint64_t playSelectedRequests_ = 0;
};

}  // namespace lumelo
