/*
 * Wires the function window's search callback and the result list's double-click signal to a
 * BackgroundSearch, which is built over ports onto the playlist store, the player and the
 * result-list rows. When the video window is destroyed, video_ is cleared and the background work
 * is cancelled, and from then on both entry points return at once.
 */
#include "shell/search_connection.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "online/function_window.h"
#include "online/video_window.h"
#include "shell/playlist_store.h"
#include "skin/qt_text.h"
#include "streams/media_player_port.h"

namespace lumelo {

// background_ is declared after playlist_, player_ and rows_, so those ports already exist when it
// receives them.
SearchConnection::SearchConnection(const Deployment& deployment, PlaylistStore& store, MediaPlayerPort& player,
                                   VideoWindow& video, HttpSearchFetcher::Limits limits)
    : video_(&video),
      playlist_(store),
      player_(player),
      rows_(video),
      background_(deployment, limits, {playlist_, player_, rows_}) {
  video.functionWindow().onSearch = [this] { search(); };
  connect(&video.resultList(), &QTreeWidget::itemDoubleClicked, this, [this] { resolveSelectedRow(); });
  // The result list goes with the window: what is still on its way is dropped.
  connect(&video, &QObject::destroyed, this, [this] {
    video_ = nullptr;
    background_.cancel();
  });
}

SearchConnection::~SearchConnection() = default;

void SearchConnection::search() {
  if (!video_) return;
  FunctionWindow& window = video_->functionWindow();
  // The chosen source's index and the field's text, converted to GBK, start the search.
  background_.search(window.sourceBox()->currentIndex(), GbkFromQString(window.searchField()->text()));
}

void SearchConnection::resolveSelectedRow() {
  if (!video_) return;
  background_.resolveRow(rows_.selectedAddress());
}

}  // namespace lumelo
