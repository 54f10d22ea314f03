/*
 * Two threads read one clock. A 10 ms Qt timer on the creating thread appends ticks_ with that
 * thread's scheduler run delay, and a companion thread appends companionTicks_ every 5 ms under
 * mutex_. The gap queries pair neighbouring ticks and subtract queueing or process pauses.
 */
#include "stall_probe.h"

#include <algorithm>
#include <chrono>
#include <fstream>

namespace lumelo::test {
namespace {

constexpr qint64 kCompanionMs = 5;

// Nanoseconds the calling thread has waited, runnable, for a processor;
// 0 where the kernel does not say.
qint64 runDelayNs() {
  std::ifstream stat("/proc/thread-self/schedstat");
  long long onCpu = 0;
  long long waiting = 0;
  // The first two fields are time on the processor and time spent runnable but waiting, in
  // nanoseconds. An unreadable file gives 0, so only pauses are subtracted.
  if (!(stat >> onCpu >> waiting)) return 0;
  return waiting;
}

}  // namespace

StallProbe::Tick StallProbe::tickNow() const { return {clock_.elapsed(), runDelayNs()}; }

qint64 StallProbe::ownGap(const Tick& from, const Tick& to) const {
  const qint64 queued = (to.runDelayNs - from.runDelayNs) / 1000000;
  // Run delay is cut to whole milliseconds. For example, ticks at 100 and 160 ms, a run delay up
  // by 30,000,000 ns and 20 ms paused give 60 - max(30, 20) = 30.
  return to.ms - from.ms - std::max(queued, pausedWithin(from.ms, to.ms));
}

StallProbe::StallProbe() {
  clock_.start();
  // A first tick at start lets the first gap count from construction; companionTicks_ starts at
  // the same 0.
  ticks_.push_back(tickNow());
  companionTicks_.push_back(0);
  timer_.setInterval(10);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { ticks_.push_back(tickNow()); });
  timer_.start();
  companion_ = std::thread([this] {
    while (!stopping_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kCompanionMs));
      const std::lock_guard lock(mutex_);
      companionTicks_.push_back(clock_.elapsed());
    }
  });
}

StallProbe::~StallProbe() {
  stopping_ = true;
  companion_.join();
}

void StallProbe::restart() {
  const Tick now = tickNow();
  ticks_.assign(1, now);
  const std::lock_guard lock(mutex_);
  // Both lists restart at the same instant, so pauses from before cannot leak into later gaps.
  companionTicks_.assign(1, now.ms);
}

qint64 StallProbe::pausedWithin(qint64 from, qint64 to) const {
  // Each stretch between two companion ticks longer than its interval is
  // time the process stood still; only the part inside [from, to] counts.
  const std::lock_guard lock(mutex_);
  std::vector<qint64> ticks = companionTicks_;
  // The current time closes the last stretch. For example, companion ticks at 100 and 130 clipped
  // to [110, 200] leave 110..130, so 20 - 5 = 15 ms count as paused.
  ticks.push_back(clock_.elapsed());
  qint64 paused = 0;
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    const qint64 a = std::max(ticks[i - 1], from);
    const qint64 b = std::min(ticks[i], to);
    if (b - a > kCompanionMs) paused += b - a - kCompanionMs;
  }
  return paused;
}

qint64 StallProbe::longestGapMs() const {
  std::vector<Tick> ticks = ticks_;
  // Appending the current time counts the still-open gap since the last timer tick.
  ticks.push_back(tickNow());
  qint64 longest = 0;
  for (std::size_t i = 1; i < ticks.size(); ++i) longest = std::max(longest, ownGap(ticks[i - 1], ticks[i]));
  return longest;
}

qint64 StallProbe::longestRawGapMs() const {
  std::vector<Tick> ticks = ticks_;
  ticks.push_back(tickNow());
  qint64 longest = 0;
  for (std::size_t i = 1; i < ticks.size(); ++i) longest = std::max(longest, ticks[i].ms - ticks[i - 1].ms);
  return longest;
}

}  // namespace lumelo::test
