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
#include <string_view>

#include "text/deployment.h"

namespace lumelo {

class MediaPlayerPort;
class PageFetcher;
class PlaylistStore;

// The embedded player's media address in a play page's body (UTF-8, as the
// site serves it): the value of '<param name="URL" value="...">'. Empty when
// there is none, and when it is no network address: only "http://",
// "https://", "mms://", "mmsh://", "rtsp://", "rtmp://" (and its "rtmpe",
// "rtmps", "rtmpt" forms) and the song key "mp3://" are taken, so a page can
// never make the player open a local file.
std::string PlayPageMediaAddress(std::string_view body);

// The song's name in a play page's title ("<title>NAME--播放音乐").
std::string PlayPageTitle(std::string_view body);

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
