#include "online/background_flow.h"

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "online/http/transfer_cancel.h"

namespace lumelo {

struct BackgroundFlow::Job {
  std::atomic<bool> cancelled{false};
  // Written by the worker until it posts the job; read on the interface
  // thread after the post arrived.
  EffectQueue effects;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable endedSignal;
  bool done = false;  // under mutex: the worker has nothing left to do
};

// What the workers share with the flow: where to post an ended job, or
// null once the flow is going away.
struct BackgroundFlow::Shared {
  std::mutex mutex;
  QObject* receiver = nullptr;
  BackgroundFlow* flow = nullptr;
};

BackgroundFlow::BackgroundFlow(Apply apply) : apply_(std::move(apply)), shared_(std::make_shared<Shared>()) {}

BackgroundFlow::~BackgroundFlow() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->receiver = nullptr;
    shared_->flow = nullptr;
  }
  for (const std::shared_ptr<Job>& job : jobs_) job->cancelled = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopWaitMs);
  for (const std::shared_ptr<Job>& job : jobs_) {
    bool done;
    {
      std::unique_lock lock(job->mutex);
      done = job->endedSignal.wait_until(lock, deadline, [&] { return job->done; });
    }
    if (done)
      job->thread.join();
    else
      job->thread.detach();  // it owns its job and its work; it posts nothing now
  }
  // receiver_ goes last: with it go the posts that have not been delivered.
}

void BackgroundFlow::start(Work work) {
  cancel();
  reap();
  if (!receiver_) {
    // Made here, on the interface thread, so posts to it run there.
    receiver_ = std::make_unique<QObject>();
    const std::lock_guard lock(shared_->mutex);
    shared_->receiver = receiver_.get();
    shared_->flow = this;
  }
  auto job = std::make_shared<Job>();
  try {
    job->thread = std::thread([job, shared = shared_, work = std::move(work)] {
      {
        const TransferCancelScope scope(job->cancelled);
        try {
          work(job->effects);
        } catch (...) {
          job->effects = EffectQueue();  // a flow that failed half-way has no effects
        }
      }
      {
        const std::lock_guard lock(shared->mutex);
        if (shared->receiver && !job->cancelled) {
          BackgroundFlow* flow = shared->flow;
          QMetaObject::invokeMethod(shared->receiver, [flow, job] { flow->ended(job); }, Qt::QueuedConnection);
        }
      }
      {
        const std::lock_guard lock(job->mutex);
        job->done = true;
      }
      job->endedSignal.notify_all();
    });
  } catch (const std::system_error&) {
    return;  // no thread to be had: the request is dropped like a superseded one
  }
  jobs_.push_back(job);
  current_ = std::move(job);
}

void BackgroundFlow::cancel() {
  if (!current_) return;
  current_->cancelled = true;
  current_.reset();
}

void BackgroundFlow::ended(const std::shared_ptr<Job>& job) {
  reap();
  if (job != current_ || job->cancelled) return;
  current_.reset();
  apply_(job->effects);
}

void BackgroundFlow::reap() {
  std::erase_if(jobs_, [](const std::shared_ptr<Job>& job) {
    {
      const std::lock_guard lock(job->mutex);
      if (!job->done) return false;
    }
    job->thread.join();
    return true;
  });
}

}  // namespace lumelo
