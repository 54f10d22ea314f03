/*
 * Keeps announced_, the count of rows already told to the view, which may lag behind the store's
 * size; rowCount reports that count. Appends are gathered into one insertion on the next turn of
 * the event loop or at an explicit flush. Removals and clears are told to the view at once.
 */
#include "shell/playlist_model.h"

#include <QTimer>

#include "skin/qt_text.h"

namespace lumelo {

PlaylistModel::PlaylistModel(PlaylistStore& store, QObject* parent) : QAbstractListModel(parent), store_(store) {
  announced_ = store_.size();
  store_.setObserver(this);
}

PlaylistModel::~PlaylistModel() { store_.setObserver(nullptr); }

int PlaylistModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : announced_; }

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
  // Only DisplayRole gives data; an index past the store gives an empty value.
  if (role != Qt::DisplayRole || !index.isValid() || !store_.isValidRow(index.row())) return {};
  return QStringFromGbk(store_.at(index.row()).title);
}

void PlaylistModel::flush() {
  flushQueued_ = false;
  const int total = store_.size();
  // With announced_ at 10 and the store at 110, rows 10 to 109 are inserted in one go.
  if (total <= announced_) return;
  beginInsertRows(QModelIndex(), announced_, total - 1);
  announced_ = total;
  endInsertRows();
}

void PlaylistModel::rowChanged(int row) {
  if (row < 0 || row >= announced_) return;
  const QModelIndex at = index(row);
  emit dataChanged(at, at);
}

void PlaylistModel::entryAppended(int) {
  if (flushQueued_) return;
  flushQueued_ = true;
  // The flag keeps one zero-delay timer per batch, however many rows arrive.
  QTimer::singleShot(0, this, [this] { flush(); });
}

void PlaylistModel::entryRemoved(int row) {
  // announced_ is unchanged here, because the removed row was never counted.
  if (row >= announced_) return;  // never shown yet
  beginRemoveRows(QModelIndex(), row, row);
  --announced_;
  endRemoveRows();
}

void PlaylistModel::playlistCleared() {
  beginResetModel();
  // Later appends are announced from row 0; any queued flush is left to run.
  announced_ = 0;
  endResetModel();
}

}  // namespace lumelo
