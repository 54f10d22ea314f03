// DjListLoader: the start-up DJ prefetch, off the user-interface thread.
//
// start() runs PrefetchDjList on a worker thread of its own; the finished
// list comes back to the loader's thread, where list() takes it and
// loaded() is emitted. The worker owns copies of everything it uses and
// touches no object of the interface. Nothing ever waits for it: a loader
// destroyed while the worker still waits for an answer abandons the
// request under way and waits a moment (at most a second) for the worker
// to end; the worker makes no further request and its result is dropped.
#pragma once

#include <QObject>

#include <memory>

#include "shell/dj_list.h"
#include "text/deployment.h"

namespace lumelo {

class DjListLoader : public QObject {
  Q_OBJECT

 public:
  explicit DjListLoader(Deployment deployment, QObject* parent = nullptr);
  ~DjListLoader() override;
  DjListLoader(const DjListLoader&) = delete;
  DjListLoader& operator=(const DjListLoader&) = delete;

  // Replaces ReadUrl for the worker's requests; set before start(). The
  // function runs on the worker thread and may outlive this object.
  void setFetch(DjFetch fetch) { fetch_ = std::move(fetch); }

  // Starts the prefetch of a random list page, or of `page`. Only the first
  // call counts.
  void start();
  void start(int page);

  bool isLoading() const { return started_ && !loaded_; }
  bool isLoaded() const { return loaded_; }
  // Empty until loaded(), and when the prefetch found nothing.
  const DjList& list() const { return list_; }

 signals:
  void loaded();

 private:
  struct Link;
  void deliver(DjList list);

  const Deployment deployment_;
  DjFetch fetch_;
  std::shared_ptr<Link> link_;
  DjList list_;
  bool started_ = false;
  bool loaded_ = false;
};

}  // namespace lumelo
