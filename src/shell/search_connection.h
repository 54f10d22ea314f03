// SearchConnection: joins the function window's search button and the video
// window's result list to the search flows, the playlist and the player.
// Made by the composition root once the video window exists; the windows
// go before it. Interface thread only.
#pragma once

#include <QObject>

#include <memory>

#include "online/http_search_fetcher.h"
#include "online/result_list_rows.h"
#include "online/search_sources.h"
#include "text/deployment.h"

namespace lumelo {

class MediaPlayerPort;
class PlaylistStore;
class VideoWindow;

class SearchConnection : public QObject {
  Q_OBJECT

 public:
  SearchConnection(const Deployment& deployment, PlaylistStore& store, MediaPlayerPort& player, VideoWindow& video,
                   HttpSearchFetcher::Limits limits = {});
  ~SearchConnection() override;

  // The search button: the chosen source over the edit field's text.
  void search();
  // A double-click in the result list.
  void resolveSelectedRow();

 private:
  class StorePlaylist;
  class PortPlayer;

  VideoWindow& video_;
  HttpSearchFetcher fetcher_;
  std::unique_ptr<StorePlaylist> playlist_;
  std::unique_ptr<PortPlayer> player_;
  ResultListRows rows_;
  SearchSources sources_;
  // A search lets events run while it waits (DirectRequest); a click that
  // arrives meanwhile must not start a second one inside it.
  bool busy_ = false;
};

}  // namespace lumelo
