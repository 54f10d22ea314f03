// BackgroundPlay: plays item strings without making the interface wait for
// the services that resolve them.
//
// An item that needs no service (an address, an RTMP pair, a relay of one)
// is resolved and opened before play() returns, as it always was. One that
// needs a service is resolved by the item dispatcher on a worker thread
// against a PlayPlan; the plan is carried out on the target on the
// interface thread (through the poster), with exactly the effects resolving
// in place would have had. The worker touches nothing but its own copies.
//
// A newer play() supersedes an older one still resolving: the older one's
// plan is dropped and its transfers are abandoned at once; cancel() does
// the same without a successor. Destroying the object cancels everything
// and waits at most about a second for the workers, which never touch it
// afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "streams/play_target.h"
#include "streams/resolver_context.h"

namespace lumelo {

class BackgroundPlay {
 public:
  // Runs a call on the interface thread some time later; any thread may
  // call it. The players' facade posts through Qt's event queue.
  using Poster = std::function<void(std::function<void()>)>;

  // Everything but the constructor's poster: interface thread only.
  BackgroundPlay(PlayTarget& target, ResolverContext context, Poster post);
  ~BackgroundPlay();
  BackgroundPlay(const BackgroundPlay&) = delete;
  BackgroundPlay& operator=(const BackgroundPlay&) = delete;

  // Resolves `item` and opens what it stands for on the target, then calls
  // `settled` (never for a request that was dropped). When nothing needs a
  // service, all this happens before play returns and `item` comes back
  // rewritten as the dispatcher rewrites it; otherwise it stays as given.
  void play(std::string& item, const std::string& title, AddressOrigin origin,
            std::function<void()> settled = {});
  // Drops the request still resolving, if any, and abandons its transfers.
  void cancel();
  // A request is resolving: its plan has not been carried out yet.
  bool resolving() const { return resolving_; }
  // Workers still running, dropped ones included (tests, benchmarks).
  int workersRunning() const;

  const ResolverContext& context() const { return context_; }
  void setContext(ResolverContext context) { context_ = std::move(context); }

 private:
  struct Job;
  struct Workers;

  void carryOut(std::uint64_t generation, const class PlayPlan& plan);

  PlayTarget& target_;
  ResolverContext context_;
  std::shared_ptr<Workers> workers_;
  std::shared_ptr<Job> current_;
  std::function<void()> settled_;  // the resolving request's
  std::uint64_t generation_ = 0;
  bool resolving_ = false;
};

}  // namespace lumelo
