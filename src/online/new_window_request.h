// NewWindowRequest: what becomes of a link of the web page view that asks
// for a new window. The window is never opened; instead:
//
// - a "play.asp" page: the media address of the page's embedded player is
//   added to the playlist (detail "网络歌曲") and played; for an "mp3://"
//   song the cover lookup starts with its name;
// - an "mtv://" link: the music video is played and added;
// - any other web address: the web page view goes there.
//
// Addresses (GBK) are the links' targets. Interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "online/store_ports.h"
#include "text/deployment.h"

namespace lumelo {

class BackgroundFlow;
class MediaPlayerPort;
class PageFetcher;
class PlaylistStore;

class NewWindowRequest {
 public:
  // `fetcher` must outlive every worker of start(); the other constructor
  // shares it with them instead.
  NewWindowRequest(PageFetcher& fetcher, PlaylistStore& store, MediaPlayerPort& player, Deployment deployment);
  NewWindowRequest(std::shared_ptr<PageFetcher> fetcher, PlaylistStore& store, MediaPlayerPort& player,
                   Deployment deployment);
  // Drops a link still being read (see BackgroundFlow).
  ~NewWindowRequest();

  // Handles the link whose target is `address`, blocking while the fetcher
  // reads.
  void handle(const std::string& address);
  // The same, with the reading on a worker thread: returns at once, and the
  // playlist, the player and the cover lookup get the same calls in the
  // same order once the pages are in. A newer link that reads drops the one
  // still being read; a link that only navigates does so at once.
  void start(const std::string& address);
  // A link of start() is still being read.
  bool running() const;

  // Shows `address` in the web page view (only "http://" and "https://"
  // addresses are passed on).
  std::function<void(const std::string& address)> navigate;
  // Starts the cover art lookup for a song; returns at once.
  std::function<void(const std::string& title)> startCoverLookup;

 private:
  std::shared_ptr<PageFetcher> fetcher_;
  const Deployment deployment_;
  PlaylistStorePort playlist_;
  MediaPlayerPlayPort player_;
  std::unique_ptr<BackgroundFlow> links_;
};

}  // namespace lumelo
