// Runs the event loop until nothing is left to do (no posted event, no
// window-system event, no timer due) with `done()` true, or until `limitMs`
// passes. True when it stopped because it was idle and done.
#pragma once

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace lumelo::bench {

inline bool RunUntilIdle(const std::function<bool()>& done, int limitMs = 60000) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  QElapsedTimer clock;
  clock.start();
  // Wakes a wait below now and then, so that the limit is noticed.
  QTimer wake;
  wake.start(50);
  while (clock.elapsed() < limitMs) {
    bool worked = false;
    while (dispatcher->processEvents(QEventLoop::AllEvents)) worked = true;
    if (!worked && done()) return true;
    if (!done()) dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
  }
  return false;
}

}  // namespace lumelo::bench
