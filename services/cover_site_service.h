// CoverSiteService: the loopback music catalogue site the cover lookup asks,
// on a ServiceHost.
//
//   /subject_search?search_text=<UTF-8, percent-encoded>&cat=1003
//       result page (UTF-8): the site's logo, then one result row per song
//       of the catalogue whose title holds the search text or is held in it
//       ("name-singer"; ASCII letters in any case), each row starting with
//       the result-row marker and
//       holding the song's picture as "<img src="http://<host>/cover/<file>"";
//       a page with the logo and "没有找到" (and no row) when none matches
//   /cover/<file>                                        the picture
//
// The pictures are real PNG and JPEG files of one colour each, made by
// MakeCoverPictures. Each endpoint can instead answer empty, without
// markers, with 5 MB of garbage or not for a long time, and a search can be
// held back for a while, for the failure and ordering tests. Thread-safe:
// modes, delays and the catalogue may change while the host serves.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "services/resolver_services.h"
#include "services/service_host.h"

namespace lumelo::services {

struct CoverPicture {
  const char* file;    // under /cover/
  std::uint32_t rgb;   // its one colour, 0xRRGGBB
};

// The pictures MakeCoverPictures writes: 120 x 120, JPEG and PNG (the PNG
// files hold the exact colour).
inline constexpr CoverPicture kCoverPictures[] = {
    {"moon.jpg", 0xC03020},
    {"city.png", 0x20A040},
    {"sea.jpg", 0x2050C0},
    {"gold.png", 0xE0B020},
};

struct CoverSong {
  std::string title;    // GBK, as the player searches for it
  std::string artist;   // GBK
  std::string picture;  // a file of kCoverPictures
};

// Writes the pictures of kCoverPictures into `dir` (which must exist) with
// ffmpeg; false when one could not be made.
bool MakeCoverPictures(const std::filesystem::path& dir);

// The catalogue the site starts with (GBK titles, some with "&" and "/").
std::vector<CoverSong> DemoCoverCatalogue();

enum class CoverSiteEndpoint { kSearch, kPicture };

class CoverSiteService {
 public:
  // Registers the routes on `host` (before it starts); pictures are read
  // from `pictureDir` when asked for.
  CoverSiteService(ServiceHost& host, const std::filesystem::path& pictureDir);
  // The host's routes refer to this object, so it stops the host first.
  ~CoverSiteService();
  CoverSiteService(const CoverSiteService&) = delete;
  CoverSiteService& operator=(const CoverSiteService&) = delete;

  void setCatalogue(std::vector<CoverSong> songs);
  void setMode(CoverSiteEndpoint endpoint, AnswerMode mode);
  // Holds the result page of this search text (GBK) back for `delay`.
  void setSearchDelay(const std::string& searchText, std::chrono::milliseconds delay);

  // The result page (UTF-8) for a search text (GBK) as served in kNormal mode.
  std::string resultPage(const std::string& searchText) const;
  // "http://<host>/cover/<file>".
  std::string pictureUrl(std::string_view file) const;

  // The search texts received (decoded, GBK) and the raw request targets,
  // oldest first, in any mode.
  std::vector<std::string> searches() const;
  std::vector<std::string> searchTargets() const;
  // The header lines of the last search request, "Key: value" each.
  std::vector<std::string> lastSearchHeaders() const;

 private:
  ServiceHost& host_;
  const std::filesystem::path pictureDir_;
  mutable std::mutex mutex_;
  std::vector<CoverSong> songs_;
  AnswerMode searchMode_ = AnswerMode::kNormal;
  AnswerMode pictureMode_ = AnswerMode::kNormal;
  std::map<std::string, std::chrono::milliseconds> delays_;
  std::vector<std::string> searches_;
  std::vector<std::string> targets_;
  std::vector<std::string> lastHeaders_;
};

}  // namespace lumelo::services
