// NewWindowRequest: what becomes of a link of the web page view that asks
// for a new window. The window is never opened; instead:
//
// - a "play.asp" page: the media address of the page's embedded player is
//   added to the playlist (detail "网络歌曲") and played; for an "mp3://"
//   song the cover lookup starts with its name;
// - an "mtv://" link: the music video is played and added;
// - any other web address: the web page view goes there.
//
// Addresses (GBK) are the links' targets. Runs on the interface thread and
// blocks it while the fetcher reads (see PageFetcher).
#pragma once

#include <functional>
#include <string>

#include "text/deployment.h"

namespace lumelo {

class MediaPlayerPort;
class PageFetcher;
class PlaylistStore;

class NewWindowRequest {
 public:
  NewWindowRequest(PageFetcher& fetcher, PlaylistStore& store, MediaPlayerPort& player, Deployment deployment);

  // Handles the link whose target is `address`.
  void handle(const std::string& address);

  // Shows `address` in the web page view (only "http://" and "https://"
  // addresses are passed on).
  std::function<void(const std::string& address)> navigate;
  // Starts the cover art lookup for a song; returns at once.
  std::function<void(const std::string& title)> startCoverLookup;

 private:
  void playPage(const std::string& address);
  void playMusicVideo(const std::string& address);

  PageFetcher& fetcher_;
  PlaylistStore& store_;
  MediaPlayerPort& player_;
  const Deployment deployment_;
};

}  // namespace lumelo
