#include "shell/search_connection.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "online/function_window.h"
#include "online/result_row.h"
#include "online/video_window.h"
#include "shell/playlist_store.h"
#include "skin/qt_text.h"
#include "streams/media_player_port.h"

namespace lumelo {

class SearchConnection::StorePlaylist : public SearchPlaylist {
 public:
  explicit StorePlaylist(PlaylistStore& store) : store_(store) {}
  void AddEntry(const std::string& title, const std::string& detail, const std::string& extra,
                const std::string& address) override {
    store_.AddEntry(title, detail, extra, address);
  }
  void ClearPlaylist() override { store_.ClearPlaylist(); }

 private:
  PlaylistStore& store_;
};

class SearchConnection::PortPlayer : public SearchPlayer {
 public:
  explicit PortPlayer(MediaPlayerPort& player) : player_(player) {}
  // The player may rewrite what it is given; the flows keep their own text.
  void play(const std::string& item) override {
    std::string copy = item;
    player_.play(copy, std::string());
  }

 private:
  MediaPlayerPort& player_;
};

namespace {

class BusyScope {
 public:
  explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
  ~BusyScope() { busy_ = false; }

 private:
  bool& busy_;
};

}  // namespace

SearchConnection::SearchConnection(const Deployment& deployment, PlaylistStore& store, MediaPlayerPort& player,
                                   VideoWindow& video, HttpSearchFetcher::Limits limits)
    : video_(video),
      fetcher_(limits),
      playlist_(std::make_unique<StorePlaylist>(store)),
      player_(std::make_unique<PortPlayer>(player)),
      rows_(video),
      sources_(deployment, {fetcher_, *playlist_, *player_, rows_}) {
  video.functionWindow().onSearch = [this] { search(); };
  connect(&video.resultList(), &QTreeWidget::itemDoubleClicked, this, [this] { resolveSelectedRow(); });
}

SearchConnection::~SearchConnection() = default;

void SearchConnection::search() {
  if (busy_) return;
  const BusyScope scope(busy_);
  FunctionWindow& window = video_.functionWindow();
  sources_.Search(window.sourceBox()->currentIndex(), GbkFromQString(window.searchField()->text()));
}

void SearchConnection::resolveSelectedRow() {
  if (busy_) return;
  const BusyScope scope(busy_);
  ResolveResultRow(rows_.selectedAddress(), fetcher_, *playlist_);
}

}  // namespace lumelo
