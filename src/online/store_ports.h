// The flows' playlist and player ports over the playlist store and the
// media player. Interface thread only, like what they wrap.
#pragma once

#include <string>

#include "online/search_ports.h"
#include "shell/playlist_store.h"
#include "streams/media_player_port.h"

namespace lumelo {

class PlaylistStorePort : public SearchPlaylist {
 public:
  explicit PlaylistStorePort(PlaylistStore& store) : store_(store) {}
  void AddEntry(const std::string& title, const std::string& detail, const std::string& extra,
                const std::string& address) override {
    store_.AddEntry(title, detail, extra, address);
  }
  void ClearPlaylist() override { store_.ClearPlaylist(); }

 private:
  PlaylistStore& store_;
};

class MediaPlayerPlayPort : public SearchPlayer {
 public:
  explicit MediaPlayerPlayPort(MediaPlayerPort& player) : player_(player) {}
  // The player may rewrite what it is given; the flows keep their own text.
  void play(const std::string& item) override {
    std::string copy = item;
    player_.play(copy, std::string());
  }

 private:
  MediaPlayerPort& player_;
};

}  // namespace lumelo
