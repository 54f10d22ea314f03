#include "streams/background_play.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "online/http/transfer_cancel.h"
#include "streams/item_dispatcher.h"
#include "streams/play_plan.h"

namespace lumelo {

// One request on its worker: the flag that abandons its transfers.
struct BackgroundPlay::Job {
  std::atomic<bool> cancel{false};
};

// What the workers share with the object, and outlive it with: how many
// still run, the poster, and whether the object still lives (read by the
// workers under the mutex, and by posted calls on the interface thread).
struct BackgroundPlay::Workers {
  std::mutex mutex;
  std::condition_variable allDone;
  int running = 0;
  bool alive = true;
  Poster post;
  std::vector<std::weak_ptr<Job>> jobs;
};

namespace {

// Far longer than a transfer takes to notice its flag (about 20 ms); a
// worker still running then is left to finish alone.
constexpr auto kExitWait = std::chrono::milliseconds(1000);

}  // namespace

BackgroundPlay::BackgroundPlay(PlayTarget& target, ResolverContext context, Poster post)
    : target_(target), context_(std::move(context)), workers_(std::make_shared<Workers>()) {
  workers_->post = std::move(post);
}

BackgroundPlay::~BackgroundPlay() {
  std::unique_lock lock(workers_->mutex);
  workers_->alive = false;
  for (const std::weak_ptr<Job>& weak : workers_->jobs)
    if (auto job = weak.lock()) job->cancel = true;
  workers_->allDone.wait_for(lock, kExitWait, [this] { return workers_->running == 0; });
}

int BackgroundPlay::workersRunning() const {
  std::lock_guard lock(workers_->mutex);
  return workers_->running;
}

void BackgroundPlay::cancel() {
  if (current_) current_->cancel = true;
  current_.reset();
  settled_ = nullptr;
  ++generation_;
  resolving_ = false;
}

void BackgroundPlay::play(std::string& item, const std::string& title, AddressOrigin origin,
                          std::function<void()> settled) {
  cancel();

  // A dry run tells whether the item needs a service; when it does not,
  // its plan is already the whole answer.
  bool servicesWanted = false;
  ResolverContext dryRun = context_;
  dryRun.servicesWanted = &servicesWanted;
  PlayPlan plan;
  std::string rewritten = item;
  ItemDispatcher(plan, dryRun).play(rewritten, title, origin);
  if (!servicesWanted) {
    item = std::move(rewritten);
    plan.carryOut(target_);
    if (settled) settled();
    return;
  }

  auto job = std::make_shared<Job>();
  const std::uint64_t generation = generation_;
  {
    std::lock_guard lock(workers_->mutex);
    std::erase_if(workers_->jobs, [](const std::weak_ptr<Job>& weak) { return weak.expired(); });
    workers_->jobs.push_back(job);
    ++workers_->running;
  }
  try {
    std::thread([workers = workers_, job, context = context_, item, title, origin, generation, this]() mutable {
      try {
        auto result = std::make_shared<PlayPlan>();
        {
          const TransferCancelScope scope(job->cancel);
          ItemDispatcher(*result, context).play(item, title, origin);
        }
        std::lock_guard lock(workers->mutex);
        if (workers->alive && workers->post && !job->cancel) {
          workers->post([workers, this, generation, result] {
            if (workers->alive) carryOut(generation, *result);  // the object may have gone meanwhile
          });
        }
      } catch (...) {
        // Out of memory: the request opens nothing, as a failed request.
      }
      std::lock_guard lock(workers->mutex);
      --workers->running;
      workers->allDone.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    std::lock_guard lock(workers_->mutex);
    --workers_->running;
    return;  // no thread to be had: the request opens nothing, as a failed request
  }
  current_ = std::move(job);
  settled_ = std::move(settled);
  resolving_ = true;
}

void BackgroundPlay::carryOut(std::uint64_t generation, const PlayPlan& plan) {
  if (generation != generation_) return;  // a newer request came first
  current_.reset();
  resolving_ = false;
  const std::function<void()> settled = std::move(settled_);
  settled_ = nullptr;
  plan.carryOut(target_);
  if (settled) settled();
}

}  // namespace lumelo
