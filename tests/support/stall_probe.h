// Measures how long the interface thread stops answering: a timer due every
// 10 ms on the thread that makes the probe, noting the longest gap between
// two of its ticks (or between the start and the first tick).
#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace lumelo::test {

class StallProbe {
 public:
  StallProbe();

  // Forgets the gaps seen so far.
  void restart();
  // The longest gap in milliseconds since the probe was made or restarted,
  // the time since the last tick included.
  qint64 longestGapMs() const;

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 lastTick_ = 0;
  qint64 longest_ = 0;
};

}  // namespace lumelo::test
