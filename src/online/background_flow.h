// BackgroundFlow: one road of the interface (the search strip, the result
// list, the web page's play links) whose network part runs on a worker
// thread, so that a stalled service never freezes the player.
//
// start() hands a flow to a new worker thread. The flow sees only an
// EffectQueue: it may fetch (the calling thread's transfers are bound to
// the flow's cancel flag, see TransferCancelScope) but touches nothing of
// the program. Once it has ended, `apply` gets its queue on the thread that
// made the BackgroundFlow (the interface thread), through that thread's
// event loop, so the effects come in the order the flow made them.
//
// A newer start() supersedes the flow still running: its transfers are
// abandoned at once and its effects never applied. Destroying the object
// does the same to every worker and waits for them at most about a second;
// a worker still running then is left to end on its own, owning all it
// touches. Interface thread only, except for the work itself.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "online/effect_queue.h"

class QObject;

namespace lumelo {

class BackgroundFlow {
 public:
  // Runs on the worker; must not touch anything it does not own.
  using Work = std::function<void(EffectQueue& effects)>;
  // Runs on the interface thread with the effects of a flow that ended
  // and was not superseded.
  using Apply = std::function<void(const EffectQueue& effects)>;

  explicit BackgroundFlow(Apply apply);
  ~BackgroundFlow();
  BackgroundFlow(const BackgroundFlow&) = delete;
  BackgroundFlow& operator=(const BackgroundFlow&) = delete;

  void start(Work work);
  // Drops the running flow, as a newer one would.
  void cancel();
  // A flow was started and neither ended nor was dropped.
  bool running() const { return current_ != nullptr; }

  // The longest destruction waits for the workers, in milliseconds.
  static constexpr int kStopWaitMs = 1000;

 private:
  struct Job;
  struct Shared;

  void ended(const std::shared_ptr<Job>& job);
  // Joins the workers that have ended.
  void reap();

  Apply apply_;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<QObject> receiver_;
  std::shared_ptr<Job> current_;
  std::vector<std::shared_ptr<Job>> jobs_;
};

}  // namespace lumelo
