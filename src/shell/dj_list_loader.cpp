#include "dj_list_loader.h"

#include <QMetaObject>

#include "online/http/transfer_cancel.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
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
  std::atomic<bool> cancel{false};  // abandons the request under way
  std::condition_variable finished;
  bool done = false;
};

namespace {

// Far longer than a cancelled request takes to notice (about 20 ms), so
// the worker is gone before the program's end tears down what it uses; a
// worker that takes longer is left to finish alone.
constexpr auto kExitWait = std::chrono::milliseconds(1000);

}  // namespace

DjListLoader::DjListLoader(Deployment deployment, QObject* parent)
    : QObject(parent), deployment_(std::move(deployment)) {}

DjListLoader::~DjListLoader() {
  if (!link_) return;
  std::unique_lock lock(link_->mutex);
  link_->loader = nullptr;
  link_->stop.request_stop();
  link_->cancel = true;
  link_->finished.wait_for(lock, kExitWait, [this] { return link_->done; });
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
      const TransferCancelScope scope(link->cancel);
      list = PrefetchDjList(deployment, page, link->stop.get_token(), fetch);
    } catch (...) {
      // Out of memory on a hostile page: no list, as when the site is down.
      list.clear();
    }
    std::lock_guard lock(link->mutex);
    link->done = true;
    link->finished.notify_all();
    if (!link->loader) return;
    DjListLoader* loader = link->loader;
    QMetaObject::invokeMethod(
        loader, [loader, list = std::move(list)]() mutable { loader->deliver(std::move(list)); }, Qt::QueuedConnection);
  };
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the list stays empty, and the DJ icons do nothing.
    link_->done = true;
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
