// ProductWebService: the product's own web pages, on a ServiceHost.
//
//   /corda/index.asp         the music library (GBK): each song's name opens
//                            its play page in a new window
//                            ("play.asp?id=N", target="_blank"); each music
//                            video is an "mtv://<name>/<video id>" link
//   /corda/play.asp?id=N     a song's play page (UTF-8): titled
//                            "<name>--播放音乐", with the embedded player's
//                            '<param name="URL" value="...">' (an "mp3://"
//                            song key or the address of a media file); a
//                            page without a player for an unknown id
//   /ftv/cmpn.swf            the player movie (a minimal Flash file)
//
// Song keys name songs of DemoResolverCatalog, video ids its music videos,
// and media files are those MakeMediaFiles writes (served by
// ResolverServices on the same host), so every link plays with the demo
// services. Thread-safe.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "services/service_host.h"

namespace lumelo::services {

struct WebSong {
  std::string id;
  std::string name;    // GBK
  std::string singer;  // GBK
  // The embedded player's address: "mp3://name-singer", or a file under
  // /media/ on this host.
  std::string songKey;
  std::string mediaFile;
};

struct WebMusicVideo {
  std::string name;     // GBK
  std::string videoId;  // the music-video service's id
};

class ProductWebService {
 public:
  // Registers the routes on `host` (before it starts).
  explicit ProductWebService(ServiceHost& host);
  // The host's routes refer to this object, so it stops the host first.
  ~ProductWebService();
  ProductWebService(const ProductWebService&) = delete;
  ProductWebService& operator=(const ProductWebService&) = delete;

  static const std::vector<WebSong>& Songs();
  static const std::vector<WebMusicVideo>& MusicVideos();
  // The index page as served (GBK).
  static std::string IndexPageHtml();

  // "http://<host>/corda/play.asp?id=<id>".
  std::string playPageUrl(const std::string& id) const;
  // The value of the embedded player's "URL" parameter on a song's page (GBK).
  std::string playerAddress(const WebSong& song) const;
  // "mtv://<name>/<video id>" (GBK).
  static std::string musicVideoLink(const WebMusicVideo& video);

  // The targets of the play-page requests, oldest first.
  std::vector<std::string> playPageRequests() const;

 private:
  std::string playPageHtml(const std::string& id) const;

  ServiceHost& host_;
  mutable std::mutex mutex_;
  std::vector<std::string> playPageRequests_;
};

}  // namespace lumelo::services
