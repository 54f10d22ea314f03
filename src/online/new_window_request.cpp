#include "online/new_window_request.h"

#include "online/page_fetcher.h"
#include "online/play_page.h"
#include "shell/playlist_store.h"
#include "streams/media_player_port.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

constexpr std::string_view kPlayPage = "play.asp";
constexpr std::string_view kMusicVideo = "mtv://";
constexpr std::string_view kSong = "mp3://";
constexpr std::size_t kSchemeLength = 6;  // "mtv://" and "mp3://"
constexpr char kDetail[] = "网络歌曲";

bool isWebAddress(std::string_view address) {
  return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

}  // namespace

NewWindowRequest::NewWindowRequest(PageFetcher& fetcher, PlaylistStore& store, MediaPlayerPort& player,
                                   Deployment deployment)
    : fetcher_(fetcher), store_(store), player_(player), deployment_(std::move(deployment)) {}

void NewWindowRequest::handle(const std::string& address) {
  const bool page = ContainsText(address, kPlayPage);
  const bool video = ContainsText(address, kMusicVideo);
  if (page) playPage(address);
  if (video) playMusicVideo(address);
  if (!page && !video && navigate && isWebAddress(address)) navigate(address);
}

void NewWindowRequest::playPage(const std::string& address) {
  std::string media = PlayPageMediaAddress(fetcher_.readPage(address));
  if (!ContainsText(media, kSong)) {
    // The title comes from a second reading of the page.
    const std::string title = PlayPageTitle(fetcher_.readPage(address));
    store_.AddEntry(title, kDetail, "", media);
    player_.play(media, "");
    return;
  }
  const std::string title = media.substr(std::min(media.size(), kSchemeLength));
  store_.AddEntry(title, kDetail, "", media);
  player_.play(media, "");
  if (startCoverLookup) startCoverLookup(title);
}

void NewWindowRequest::playMusicVideo(const std::string& address) {
  const std::string key = address.substr(std::min(address.size(), kSchemeLength));
  std::string stream = fetcher_.musicVideoAddress(key);
  player_.play(stream, "");
  store_.AddEntry(TextBetween(address, kMusicVideo, "/"), kDetail, "",
                  "http://" + deployment_.liveAddressHost + "/liveurl/yyt.asp?" + key + ".flv");
}

}  // namespace lumelo
