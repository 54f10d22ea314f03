// Requests to open targets (see open_targets.h) from outside the windows:
// the command line, a second start of the program, the desktop's media
// controls. Each request's rows are read on a worker, then appended to the
// playlist in the order the requests came, and the first row added is
// played as if double-clicked.
//
// Requests wait until the playlist has its first contents: the channel
// list read at start replaces the playlist, and would drop rows added
// before it. Interface thread only.
#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <deque>
#include <memory>

#include "shell/play_control.h"
#include "shell/playlist_store.h"
#include "streams/media_player_port.h"
#include "text/deployment.h"

namespace lumelo {

class OpenRequests : public QObject {
  Q_OBJECT

 public:
  OpenRequests(PlaylistStore& store, PlaylistSelection& list, PlayControl& control, MediaPlayerPort& player,
               Deployment deployment, QObject* parent = nullptr);
  ~OpenRequests() override;

  // Queues a request; an empty one is dropped.
  void open(const QStringList& targets);
  // The playlist has its first contents: queued requests may go ahead.
  void setListReady();

  // No request waits or is being read.
  bool idle() const { return pending_.empty() && !reading_; }

 signals:
  // One request's rows are in the playlist from `firstRow` on (`count`
  // rows, none when its targets gave none).
  void opened(int firstRow, int count);

 private:
  void readNext();

  PlaylistStore& store_;
  PlaylistSelection& list_;
  PlayControl& control_;
  MediaPlayerPort& player_;
  Deployment deployment_;
  std::deque<QStringList> pending_;
  // Turns true when this object goes: a list's service lines stop waiting.
  std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
  bool listReady_ = false;
  bool reading_ = false;
};

}  // namespace lumelo
