#include "stall_probe.h"

#include <algorithm>
#include <chrono>

namespace lumelo::test {
namespace {

constexpr qint64 kCompanionMs = 5;

}  // namespace

StallProbe::StallProbe() {
  clock_.start();
  ticks_.push_back(0);
  companionTicks_.push_back(0);
  timer_.setInterval(10);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { ticks_.push_back(clock_.elapsed()); });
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
  const qint64 now = clock_.elapsed();
  ticks_.assign(1, now);
  const std::lock_guard lock(mutex_);
  companionTicks_.assign(1, now);
}

qint64 StallProbe::pausedWithin(qint64 from, qint64 to) const {
  // Each stretch between two companion ticks longer than its interval is
  // time the process stood still; only the part inside [from, to] counts.
  const std::lock_guard lock(mutex_);
  std::vector<qint64> ticks = companionTicks_;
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
  std::vector<qint64> ticks = ticks_;
  ticks.push_back(clock_.elapsed());
  qint64 longest = 0;
  for (std::size_t i = 1; i < ticks.size(); ++i)
    longest = std::max(longest, ticks[i] - ticks[i - 1] - pausedWithin(ticks[i - 1], ticks[i]));
  return longest;
}

qint64 StallProbe::longestRawGapMs() const {
  std::vector<qint64> ticks = ticks_;
  ticks.push_back(clock_.elapsed());
  qint64 longest = 0;
  for (std::size_t i = 1; i < ticks.size(); ++i) longest = std::max(longest, ticks[i] - ticks[i - 1]);
  return longest;
}

}  // namespace lumelo::test
