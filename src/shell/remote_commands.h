// What the desktop's media controls (and anything else outside the
// windows) may ask of the player, and what they may read back. The MPRIS
// service speaks D-Bus on one side and this interface on the other.
// Interface thread only.
#pragma once

#include <QString>
#include <QStringList>

namespace lumelo {

// The player as a remote control sees it.
struct PlaybackSnapshot {
  int state = 0;           // a FacadeState code
  bool loaded = false;     // the player has something to play
  int trackNumber = -1;    // the playing row's serial number, -1 for none
  QString title;           // the playing row's title
  double length = 0;       // seconds, 0 when unknown
  double position = 0;     // seconds
  int volume = 0;          // 0-100, the main window's volume
  bool canGoNext = false;
  bool canGoPrevious = false;
  bool canPlay = false;

  bool operator==(const PlaybackSnapshot&) const = default;
};

class RemoteCommands {
 public:
  virtual ~RemoteCommands() = default;

  virtual void playPause() = 0;
  // Resumes, or starts the selected (else the current, else the first)
  // row when nothing is loaded.
  virtual void play() = 0;
  // Pauses only what is playing.
  virtual void pause() = 0;
  virtual void stop() = 0;
  virtual void next() = 0;
  virtual void previous() = 0;
  // To `seconds` in the loaded media, the progress bar following.
  virtual void seekTo(int seconds) = 0;
  // 0-100, as the main window's volume commands set it.
  virtual void setVolume(int volume) = 0;
  // Files, folders, list files or addresses (see open_targets.h).
  virtual void open(const QStringList& targets) = 0;
  // Shows the main window (and the windows switched on) in front.
  virtual void raise() = 0;
  virtual void quit() = 0;

  virtual PlaybackSnapshot snapshot() const = 0;
};

}  // namespace lumelo
