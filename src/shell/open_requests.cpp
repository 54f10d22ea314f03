/*
 * Runs open requests one at a time: open queues a request, and readNext starts a worker read only
 * once the list is ready and no read is running. Each finished read appends its rows, selects and
 * plays the first one, emits opened and starts the next request. The cancel flag is shared with
 * the workers, so destroying this object interrupts a read still in progress.
 */
#include "shell/open_requests.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include "online/http/transfer_cancel.h"
#include "shell/open_targets.h"
#include "streams/player_state_codes.h"

namespace lumelo {

OpenRequests::OpenRequests(PlaylistStore& store, PlaylistSelection& list, PlayControl& control,
                           MediaPlayerPort& player, Deployment deployment, QObject* parent)
    : QObject(parent),
      store_(store),
      list_(list),
      control_(control),
      player_(player),
      deployment_(std::move(deployment)) {}

// The worker holds its own pointer to the flag, so setting it still reaches a read that outlives
// this object.
OpenRequests::~OpenRequests() { *cancel_ = true; }

void OpenRequests::open(const QStringList& targets) {
  if (targets.isEmpty()) return;
  pending_.push_back(targets);
  readNext();
}

void OpenRequests::setListReady() {
  listReady_ = true;
  readNext();
}

void OpenRequests::readNext() {
  // No read before setListReady, and never two at once; requests keep their arrival order.
  if (!listReady_ || reading_ || pending_.empty()) return;
  reading_ = true;
  const QStringList targets = pending_.front();
  pending_.pop_front();

  // The watcher is this object's child: when the shell goes first, the
  // worker's rows are simply dropped.
  auto* watcher = new QFutureWatcher<std::vector<PlaylistEntry>>(this);
  connect(watcher, &QFutureWatcher<std::vector<PlaylistEntry>>::finished, this, [this, watcher] {
    watcher->deleteLater();
    const std::vector<PlaylistEntry> rows = watcher->result();
    // The row count before appending: with 12 rows and 3 read, rows 12 to 14 are added and
    // opened(12, 3) follows.
    const int first = store_.size();
    for (const PlaylistEntry& row : rows) store_.AddEntry(row.title, row.detail, row.extra, row.address, row.origin);
    if (!rows.empty()) {
      list_.selectRow(first);
      // Playing it again would pause what is already playing.
      const bool alreadyPlaying =
          player_.currentUrl() == store_.at(first).address && player_.state() == kStatePlaying;
      // The same address already playing is only marked current, without calling PlaySelected.
      if (alreadyPlaying) store_.currentIndex = first;
      else control_.PlaySelected();
    }
    // Cleared before the signal, so a handler that opens another request starts it at once, and
    // the readNext below then returns because a read is running.
    reading_ = false;
    emit opened(first, static_cast<int>(rows.size()));
    readNext();
  });
  // The deployment is copied for the worker, which captures only values and the shared cancel
  // flag.
  const Deployment deployment = deployment_;
  watcher->setFuture(QtConcurrent::run([targets, deployment, cancel = cancel_] {
    const TransferCancelScope scope(*cancel);
    return EntriesForTargets(targets, deployment);
  }));
}

}  // namespace lumelo
