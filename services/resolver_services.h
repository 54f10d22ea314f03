// ResolverServices: the web services the item dispatcher and the list
// reader ask, as loopback endpoints on a ServiceHost, answering from a
// ResolverCatalog:
//
//   /Test/Home/Url.asp?Id=N&Name=..&TIme=..&Auto=..   live-stream address service
//       Checks the signature (read from the raw query) against the
//       deployment's signing constants and refuses a wrong or stale one with
//       403. Answers the channel's zevo item, or a page titled
//       "你正在观看:<name></TItle>" (GBK).
//   /playlive.php?<hex-tagged descriptor | channel>   live TV service
//       Decodes the descriptor ("[chn]account|channel|1|2000|TAG|zevo|flv[/chn]",
//       hex tag required, TAG the service tag in capitals) and answers a
//       player page holding "zevo://<host>/media/<file>" + '"'.
//   /x?op=12&count=1&mtype=2&title=<q>$$$$&listenreelect=0   music box
//       "<encode>" address with a scrambled file name, "<decode>" real name.
//   /api/links2?query=<name-singer>                    music search, JSON:
//       a WMA record, then the MP3 record: "postfix":"mp3","url":"..","size"
//   /coo/common/ajaj_getUrls.jsp?query=<escaped>       music search, page:
//       {"url":"..","name":".."}
//   /json/<id>/                                        56 video info (UTF-8):
//       "Subject":"..", then "url":".."
//   /geturl?vid=<id>                                   QQ video address (UTF-8):
//       <url>..</url>
//   /mvplayer/get-video-info?flex=true&videoId=<key>   music-video info:
//       an XML record holding "http://<host>/media/<file>.flv"
//   /media/<file>                                      the media files
//
// Unknown keys get each service's own "nothing found" answer (without the
// markers). Each endpoint can instead answer empty, without markers, with
// 5 MB of garbage or not at all for a long time, for the failure tests. Thread-safe: the catalog and the
// modes may change while the host serves.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "services/resolver_catalog.h"
#include "services/service_host.h"
#include "text/deployment.h"

namespace lumelo::services {

enum class ResolverEndpoint {
  kLiveAddress,
  kLiveTv,
  kMusicBox,
  kMusicSearchJson,
  kMusicSearchPage,
  kVideo56Info,
  kQqVideoAddress,
  kMusicVideoInfo,
};
inline constexpr std::size_t kResolverEndpointCount = 8;

enum class AnswerMode {
  kNormal,          // from the catalog
  kEmpty,           // 200 with an empty body
  kWithoutMarkers,  // 200 with a plausible page that holds none of the markers
  kGarbage,         // 200 with 5 MB of pseudo-random bytes
  kStalled,         // nothing for 60 s (or until the host stops), then an empty body
  kSlow,            // from the catalog, after 2 s (or at once when the host stops)
};

inline constexpr std::size_t kGarbageBytes = 5u << 20;

class ResolverServices {
 public:
  // Registers the endpoints on `host` (before it starts); the media files
  // are served from `mediaDir` (see MakeMediaFiles). The deployment gives
  // the signing constants, the hex tag, the service tag and the base64
  // alphabet; its hosts are not used. `host` must outlive this object's use.
  ResolverServices(ServiceHost& host, Deployment deployment, const std::filesystem::path& mediaDir);
  // The host's routes refer to this object, so it stops the host first.
  ~ResolverServices();
  ResolverServices(const ResolverServices&) = delete;
  ResolverServices& operator=(const ResolverServices&) = delete;

  void setCatalog(ResolverCatalog catalog);
  ResolverCatalog catalog() const;
  void setMode(ResolverEndpoint endpoint, AnswerMode mode);
  void setAllModes(AnswerMode mode);
  // How far a signature's time may be from the service's clock (default 600 s).
  void setSignatureWindow(long seconds);

  // What each endpoint was asked while it answered from the catalog, oldest
  // first, as the service read it (GBK): the channel number; the decoded
  // descriptor (or the raw query when it is none); the box's title without
  // "$$$$"; the search keys; the ids.
  std::vector<std::string> requests(ResolverEndpoint endpoint) const;
  // Requests that reached any endpoint, in any mode.
  std::size_t requestCount() const;
  void clearRequests();

  // "http://<host>/media/<name>".
  std::string mediaUrl(const std::string& name) const;

 private:
  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType;
  };
  void registerRoutes(httplib::Server& http, const std::filesystem::path& mediaDir);
  // The answer in the endpoint's mode; `normal` is made only in kNormal.
  template <typename MakeNormal>
  void answer(ResolverEndpoint endpoint, httplib::Response& res, std::string_view withoutMarkers,
              std::string_view contentType, MakeNormal normal);
  void record(ResolverEndpoint endpoint, std::string what);
  std::string withHost(std::string_view text) const;

  Answer liveAddress(const httplib::Request& req);
  Answer liveTv(const httplib::Request& req);
  Answer musicBox(const httplib::Request& req);
  Answer musicSearchJson(const httplib::Request& req);
  Answer musicSearchPage(const httplib::Request& req);
  Answer video56Info(const httplib::Request& req);
  Answer qqVideoAddress(const httplib::Request& req);
  Answer musicVideoInfo(const httplib::Request& req);

  ServiceHost& host_;
  const Deployment deployment_;
  mutable std::mutex mutex_;
  ResolverCatalog catalog_;
  std::array<AnswerMode, kResolverEndpointCount> modes_{};
  std::array<std::vector<std::string>, kResolverEndpointCount> requests_;
  std::size_t arrivals_ = 0;
  long signatureWindow_ = 600;
};

// The 5 MB garbage body: the same bytes every time.
const std::string& GarbageBody();

// Answers `res` as `mode` asks, for every mode but kNormal (a stall waits on
// `host`); returns false, answering nothing, in kNormal.
bool AnswerInFailureMode(ServiceHost& host, AnswerMode mode, httplib::Response& res, std::string_view withoutMarkers,
                         std::string_view contentType);

}  // namespace lumelo::services
