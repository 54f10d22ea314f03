// SearchSources: the function window's search over its seven sources.
//
// Each flow asks the services it needs, then plays an item string, appends
// playlist entries or fills the video window's result list. Entries get the
// source's kind label as their detail and "04:09" as their extra text, and
// are always appended.
//
// Everything a flow takes from an answer before it reaches the player or
// the playlist must be a network address (network_address.h); an entry or
// a play request with any other address is left out. The user's own text
// ("直接URL" with an ordinary address) is played as typed.
//
// Runs on the calling thread and blocks it for the requests' time limits;
// the program runs it on a worker thread (BackgroundSearch).
#pragma once

#include <string>

#include "online/search_ports.h"
#include "text/deployment.h"

namespace lumelo {

// The items of "选择组合框", by index.
enum class SearchSource : int {
  kFilms = 0,         // "电影"
  kSeries = 1,        // "电视剧"
  kMusicVideo = 2,    // "MTV"
  kSong = 3,          // "mp3音乐"
  kSecondSite = 4,    // "乐视"
  kPageAddress = 5,   // "直接URL"
  kThirdSiteSeries = 6,  // "奇艺电视剧"
};
inline constexpr int kSearchSourceCount = 7;

// Whether the drop-down's index `index` has a search flow.
inline bool HasSearchFlow(int index) { return index >= 0 && index < kSearchSourceCount; }

// The address-resolving script, up to its query key "id=", on its host.
inline constexpr char kAddressScriptPath[] = "/code/vinfo.php?id=";

// The extra text of every entry a search adds.
inline constexpr char kSearchEntryExtra[] = "04:09";

class SearchSources {
 public:
  struct Ports {
    SearchFetcher& net;
    SearchPlaylist& playlist;
    SearchPlayer& player;
    ResultListSink& results;
  };

  // `deployment` gives the services' hosts.
  SearchSources(Deployment deployment, Ports ports);

  // The search button: the flow of source `index` (the drop-down's current
  // index; -1 when none is chosen) over the search text. An index with no
  // flow does nothing.
  void Search(int index, const std::string& text);

  // "电影" and "电视剧": the video search site's first video, then each
  // address the parsing site lists for it whose name carries the name's
  // prefix. Nothing is played.
  void SearchVideoSite(bool series, const std::string& text);
  // "MTV": plays and appends the live-stream service's address for the name.
  void SearchMusicVideo(const std::string& text);
  // "mp3音乐": plays and appends "mp3://" + text.
  void SearchSong(const std::string& text);
  // "乐视": the second video site's first play page, its stream address
  // appended, the parsing site's answer for that address played.
  void SearchSecondSite(const std::string& text);
  // "直接URL": a pasted page address.
  void OpenPageAddress(const std::string& text);
  // "奇艺电视剧": the episodes of the third video site's first series, as
  // rows of the result list.
  void SearchThirdSiteSeries(const std::string& text);

 private:
  void add(const std::string& title, const std::string& kind, const std::string& address);
  void play(const std::string& item);

  Deployment deployment_;
  Ports ports_;
};

}  // namespace lumelo
