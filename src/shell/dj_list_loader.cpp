#include "dj_list_loader.h"

#include <QMetaObject>

#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>

namespace lumelo {

// What the worker shares with its loader. The loader's destructor clears
// `loader` under the mutex before QObject's destructor runs, and the worker
// posts its result under the same mutex: a result is either posted to a
// living loader (and dropped with the loader's posted events if it dies
// first) or not posted at all.
struct DjListLoader::Link {
  std::mutex mutex;
  DjListLoader* loader = nullptr;
  std::stop_source stop;
};

DjListLoader::DjListLoader(Deployment deployment, QObject* parent)
    : QObject(parent), deployment_(std::move(deployment)) {}

DjListLoader::~DjListLoader() {
  if (!link_) return;
  std::lock_guard lock(link_->mutex);
  link_->loader = nullptr;
  link_->stop.request_stop();
}

void DjListLoader::start() { start(RandomDjPage()); }

void DjListLoader::start(int page) {
  if (started_) return;
  started_ = true;
  link_ = std::make_shared<Link>();
  link_->loader = this;
  // Detached: the worker's lifetime is bound to the Link it shares, never
  // to this object or to the application, so neither waits for a request.
  auto work = [link = link_, deployment = deployment_, fetch = fetch_, page] {
    DjList list;
    try {
      list = PrefetchDjList(deployment, page, link->stop.get_token(), fetch);
    } catch (...) {
      // Out of memory on a hostile page: no list, as when the site is down.
      list.clear();
    }
    std::lock_guard lock(link->mutex);
    if (!link->loader) return;
    DjListLoader* loader = link->loader;
    QMetaObject::invokeMethod(
        loader, [loader, list = std::move(list)]() mutable { loader->deliver(std::move(list)); }, Qt::QueuedConnection);
  };
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the list stays empty, and the DJ icons do nothing.
    QMetaObject::invokeMethod(
        this, [this] { deliver({}); }, Qt::QueuedConnection);
  }
}

void DjListLoader::deliver(DjList list) {
  list_ = std::move(list);
  loaded_ = true;
  emit loaded();
}

}  // namespace lumelo
