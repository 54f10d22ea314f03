#include "stall_probe.h"

#include <algorithm>

namespace lumelo::test {

StallProbe::StallProbe() {
  timer_.setInterval(10);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    const qint64 now = clock_.elapsed();
    longest_ = std::max(longest_, now - lastTick_);
    lastTick_ = now;
  });
  restart();
  timer_.start();
}

void StallProbe::restart() {
  clock_.start();
  lastTick_ = 0;
  longest_ = 0;
}

qint64 StallProbe::longestGapMs() const { return std::max(longest_, clock_.elapsed() - lastTick_); }

}  // namespace lumelo::test
