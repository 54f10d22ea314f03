// The remote commands as the player's own buttons carry them out: each one
// is the play-control operation its button calls, so a media key and a
// click behave alike.
#pragma once

#include <functional>

#include "shell/play_control.h"
#include "shell/playlist_store.h"
#include "shell/remote_commands.h"
#include "streams/media_player_port.h"

namespace lumelo {

class ShellRemoteCommands : public RemoteCommands {
 public:
  // What lives in the windows and the composition root.
  struct Hooks {
    std::function<int()> volume;            // the main window's volume, 0-100
    std::function<void(int)> setVolume;     // as the volume buttons set it
    std::function<void(const QStringList&)> open;
    std::function<void()> raise;
    std::function<void()> quit;
  };

  ShellRemoteCommands(PlayControl& control, MediaPlayerPort& player, PlaylistStore& store, PlaylistSelection& list,
                      StatusDisplay& status, Hooks hooks);

  void playPause() override;
  void play() override;
  void pause() override;
  void stop() override;
  void next() override;
  void previous() override;
  void seekTo(int seconds) override;
  void setVolume(int volume) override;
  void open(const QStringList& targets) override;
  void raise() override;
  void quit() override;
  PlaybackSnapshot snapshot() const override;

 private:
  // The row whose address is loaded: the current row, else the first such.
  int loadedRow(const std::string& url) const;

  PlayControl& control_;
  MediaPlayerPort& player_;
  PlaylistStore& store_;
  PlaylistSelection& list_;
  StatusDisplay& status_;
  Hooks hooks_;
};

}  // namespace lumelo
