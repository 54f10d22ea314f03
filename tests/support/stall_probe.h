// Measures how long the interface thread stops answering: a timer due every
// 10 ms on the thread that makes the probe notes the gaps between its ticks.
//
// A gap is the interface thread's own only while the machine lets it run:
// the time the thread stood runnable in the scheduler's queue (its
// run delay, from /proc/thread-self/schedstat), or the time the whole
// process stood still (a companion thread ticking every 5 ms stops too),
// whichever is longer, is taken out of the gap. So the figure is what the
// program made the interface wait, whatever else the machine does.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace lumelo::test {

class StallProbe {
 public:
  StallProbe();
  ~StallProbe();
  StallProbe(const StallProbe&) = delete;
  StallProbe& operator=(const StallProbe&) = delete;

  // Forgets the gaps seen so far.
  void restart();
  // The interface thread's longest own gap in milliseconds since the probe
  // was made or restarted, the time since its last tick included.
  qint64 longestGapMs() const;
  // The same without taking out the time the machine held the thread.
  // Both are asked on the thread that made the probe.
  qint64 longestRawGapMs() const;

 private:
  qint64 pausedWithin(qint64 from, qint64 to) const;

  struct Tick {
    qint64 ms;            // on clock_
    qint64 runDelayNs;    // the interface thread's run delay so far
  };
  Tick tickNow() const;
  qint64 ownGap(const Tick& from, const Tick& to) const;

  QTimer timer_;
  QElapsedTimer clock_;  // shared by both threads: elapsed() is thread-safe
  std::vector<Tick> ticks_;  // interface thread only
  mutable std::mutex mutex_;
  std::vector<qint64> companionTicks_;  // under mutex_
  std::atomic<bool> stopping_{false};
  std::thread companion_;
};

}  // namespace lumelo::test
