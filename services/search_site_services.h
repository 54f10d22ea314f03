// SearchSiteServices: the sites the function window's search asks, as
// loopback endpoints on a ServiceHost, with a small catalog of films,
// series and videos whose parts are the services' real media files:
//
//   /search_video/q_<encoded>_orderby_4_cateid_96_...   video search site (UTF-8 page)
//       films (cateid_96) or series (cateid_97) whose title holds the text
//       or is held in it, each linked as "/v_show/id_<id>.html"; with none,
//       a "not found" page that recommends the category's popular videos
//   /parse.php?kw=<page>                                 address-parsing site (GBK)
//       the page's parts: "<N>name-part<P>...<U>address<C>" for each
//   /parse.php?flag=&format=&kw=<page>                   the same site, one address:
//       "<N>name<P><U>address<X>"
//       Pages it knows: the main site's "/v_show/id_<id>.html", the second
//       site's "/ptv/pplay/<id>.html", any page with "/cover/" or "/vod/" in
//       it, and its own stream addresses ("/video/..."), which it gives back
//       as they are. Others get an answer without the markers.
//   /s?from=www&wd=<encoded>                             second video site (UTF-8 page):
//       results linked as "/ptv/pplay/<id>.html", or the popular ones
//   /so/q_<encoded>_ctg_<encoded 电视剧>_page_0          third video site (UTF-8 page):
//       the first matching (or the popular) series with its episodes in a
//       '<div class="fen1">' block: href="http://<host>/v_<key>.html?..&_pos=k">第k集</a>
//   /code/vinfo.php?id=http://<host>/v_<key>.html         address-resolving script (GBK):
//       "<N><key>-<name><P>" and the episode's parts as
//       <file src="http://<host>/vs/<key>/<n>.f4v" label="<name> 上" />
//   /liveurl/yyt.asp?<name>.flv (any letter case)        the live-stream service's music
//       video stream: a Flash video for any name
//   /video/<key>/<n>.mp4|.flv, /vs/<key>/<n>.f4v         the parts: the media files
//
// The searches match titles as GBK text, after decoding the query's UTF-8.
// Each endpoint can also answer in the failure modes of the resolver
// services (empty, without markers, 5 MB of garbage, stalled), and its
// normal answers can be rewritten, for the failure tests. Thread-safe.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "services/resolver_services.h"
#include "services/service_host.h"

namespace lumelo::services {

enum class SearchSiteEndpoint {
  kVideoSearch,
  kAddressParse,
  kSecondSite,
  kThirdSite,
  kAddressScript,
  kMusicVideoStream,
};
inline constexpr std::size_t kSearchSiteEndpointCount = 6;

// A video of the catalog (texts GBK).
struct SearchSiteVideo {
  std::string id;      // the site's id; ASCII letters and digits
  std::string title;
  std::vector<std::string> parts;  // media file of each part (kMp4Clip, kFlvClip)
};

struct SearchSiteCatalog {
  std::vector<SearchSiteVideo> films;       // video search site, cateid_96
  std::vector<SearchSiteVideo> series;      // video search site, cateid_97; one part an episode
  std::vector<SearchSiteVideo> secondSite;  // one part each
  std::vector<SearchSiteVideo> thirdSite;   // series; one part an episode, played in two halves
};

// The catalog the services start with; the first video of each list is
// the popular one a search without results recommends.
SearchSiteCatalog DemoSearchSiteCatalog();

class SearchSiteServices {
 public:
  // Registers the routes on `host` (before it starts); the parts are read
  // from `mediaDir` (see MakeMediaFiles).
  SearchSiteServices(ServiceHost& host, const std::filesystem::path& mediaDir);
  // The host's routes refer to this object, so it stops the host first.
  ~SearchSiteServices();
  SearchSiteServices(const SearchSiteServices&) = delete;
  SearchSiteServices& operator=(const SearchSiteServices&) = delete;

  void setCatalog(SearchSiteCatalog catalog);
  void setMode(SearchSiteEndpoint endpoint, AnswerMode mode);
  void setAllModes(AnswerMode mode);
  // Applied to every answer the endpoint makes in kNormal mode; the empty
  // function leaves answers as they are.
  void setRewrite(SearchSiteEndpoint endpoint, std::function<std::string(std::string)> rewrite);

  // What each endpoint was asked, oldest first, in any mode (GBK): the
  // search text; the page asked about (with "?flag" in front for the
  // one-address form); the episode page; the music video's name.
  std::vector<std::string> requests(SearchSiteEndpoint endpoint) const;
  std::size_t requestCount() const;
  void clearRequests();

  // The address of a part as the services hand it out.
  std::string partUrl(const std::string& key, int part, const std::string& media) const;
  // The third site's episode key of episode `episode` (1-based) of a series.
  static std::string EpisodeKey(const SearchSiteVideo& series, int episode);

 private:
  struct Answer;
  void registerRoutes(httplib::Server& http);
  template <typename MakeNormal>
  void answer(SearchSiteEndpoint endpoint, const std::string& asked, httplib::Response& res,
              std::string_view withoutMarkers, std::string_view contentType, MakeNormal normal);

  std::string videoSearchPage(const std::string& text, bool series) const;
  std::string parseAnswer(const std::string& page, bool oneAddress) const;
  std::string secondSitePage(const std::string& text) const;
  std::string thirdSitePage(const std::string& text, bool seriesCategory) const;
  std::string scriptAnswer(const std::string& page) const;

  ServiceHost& host_;
  const std::filesystem::path mediaDir_;
  mutable std::mutex mutex_;
  SearchSiteCatalog catalog_;
  std::array<AnswerMode, kSearchSiteEndpointCount> modes_{};
  std::array<std::function<std::string(std::string)>, kSearchSiteEndpointCount> rewrites_;
  std::array<std::vector<std::string>, kSearchSiteEndpointCount> requests_;
};

}  // namespace lumelo::services
