// SearchConnection: joins the function window's search button and the video
// window's result list to the search flows, the playlist and the player.
// Made by the composition root once the video window exists. Interface
// thread only.
//
// The flows run off the interface thread (BackgroundSearch): a click reads
// the window's source, text or row and returns at once; the playlist, the
// player and the result list get the flow's effects once its answers are
// in. A newer search drops a search still running, a newer double-click a
// row still resolving. The windows may go before this object: from then on
// nothing more is applied.
#pragma once

#include <QObject>

#include <memory>

#include "online/background_search.h"
#include "online/http_search_fetcher.h"
#include "online/result_list_rows.h"
#include "online/store_ports.h"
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

  // A search (a row) is on its way: what the player may show as busy.
  bool searching() const { return background_.searching(); }
  bool resolving() const { return background_.resolving(); }

 private:
  VideoWindow* video_;  // null once the window has gone
  PlaylistStorePort playlist_;
  MediaPlayerPlayPort player_;
  ResultListRows rows_;
  BackgroundSearch background_;
};

}  // namespace lumelo
