// DjSiteService: the loopback DJ music site, on a ServiceHost.
//
//   /html/<category>/List_<category>_<page>.html   list page (GBK): the tracks
//       of that page with their names and ids, then the pager; pages 1 to
//       kDjSitePages of any category, a "not found" page otherwise
//   /Down.asp?id=<id>                               download page (GBK) with
//       "thunder://<base64 of AA + address + ZZ>" and the link text
//       "迅雷专用高速下载"; a page without a link for an unknown id
//   /djmp3/<name>.mp3                                the track: the services'
//       tone (kMp3Song of the media folder), whatever the name
//
// Every page of every category is made from the page and category numbers,
// the same each time. Track names are Chinese, some with spaces and
// full-width spaces in them, as the site writes them; the file name in a
// track's address is its name (GBK bytes). Thread-safe: modes and rewrites
// may change while the host serves.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/resolver_services.h"
#include "services/service_host.h"

namespace lumelo::services {

inline constexpr int kDjSitePages = 300;
inline constexpr int kDjTracksPerPage = 20;

struct DjTrack {
  std::string id;    // decimal
  std::string name;  // as the list page shows it (GBK)
};

enum class DjSiteEndpoint { kListPage, kDownloadPage };

class DjSiteService {
 public:
  // Registers the routes on `host` (before it starts); the tone is read from
  // `mediaDir` when a track is asked for (see MakeMediaFiles).
  DjSiteService(ServiceHost& host, const std::filesystem::path& mediaDir);
  // The host's routes refer to this object, so it stops the host first.
  ~DjSiteService();
  DjSiteService(const DjSiteService&) = delete;
  DjSiteService& operator=(const DjSiteService&) = delete;

  // The tracks of a list page, in page order; none outside 1..kDjSitePages.
  static std::vector<DjTrack> TracksOn(int category, int page);
  // The track of an id the site gave out.
  static std::optional<DjTrack> TrackById(const std::string& id);
  // The list page as the site serves it in kNormal mode.
  static std::string ListPageHtml(int category, int page);

  // "http://<host>/djmp3/<name without spaces>.mp3", GBK.
  std::string trackUrl(const DjTrack& track) const;
  // The download page of an id as served in kNormal mode.
  std::string downloadPageHtml(const std::string& id) const;

  // kNormal answers as above; the other modes as for the resolver services.
  void setMode(DjSiteEndpoint endpoint, AnswerMode mode);
  // Applied to every list page served in kNormal mode (tests break pages
  // with it); the empty function serves pages as they are.
  void setListPageRewrite(std::function<std::string(std::string)> rewrite);

  // The paths asked of each endpoint, oldest first, in any mode.
  std::vector<std::string> requests(DjSiteEndpoint endpoint) const;

 private:
  ServiceHost& host_;
  const std::filesystem::path mediaDir_;
  mutable std::mutex mutex_;
  AnswerMode listMode_ = AnswerMode::kNormal;
  AnswerMode downloadMode_ = AnswerMode::kNormal;
  std::function<std::string(std::string)> rewrite_;
  std::vector<std::string> listRequests_;
  std::vector<std::string> downloadRequests_;
};

}  // namespace lumelo::services
