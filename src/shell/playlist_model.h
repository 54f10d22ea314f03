// The playlist store seen as a Qt list model. The store stays the one
// truth: the model copies nothing and reads every row from the store.
//
// Appends are announced to the view in batches: rows added in one go (a
// list file of 100,000 lines) reach the view as one insertion when the
// event loop next runs, or at flush(). Clearing is announced at once.
// Interface thread only.
#pragma once

#include <QAbstractListModel>

#include "shell/playlist_store.h"

namespace lumelo {

class PlaylistModel : public QAbstractListModel, public PlaylistObserver {
  Q_OBJECT

 public:
  explicit PlaylistModel(PlaylistStore& store, QObject* parent = nullptr);
  ~PlaylistModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // Qt::DisplayRole gives the title as Unicode (for accessibility and
  // tests); the row picture is drawn from the store itself.
  QVariant data(const QModelIndex& index, int role) const override;

  // Announces the rows appended since the last announcement.
  void flush();
  // Asks the view to draw one row again.
  void rowChanged(int row);

  PlaylistStore& store() { return store_; }

  void entryAppended(int row) override;
  void playlistCleared() override;
  void entryRemoved(int row) override;

 private:
  PlaylistStore& store_;
  int announced_ = 0;
  bool flushQueued_ = false;
};

}  // namespace lumelo
