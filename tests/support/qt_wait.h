// Waiting on the event loop with a time limit, for GoogleTest bodies (Qt's
// QTRY_ macros report to QTest, not to GoogleTest).
#pragma once

#include <QDeadlineTimer>
#include <QTest>

namespace lumelo::test {

// Runs the event loop until `condition` holds or `timeoutMs` has passed;
// returns whether it holds.
template <class Condition>
bool WaitUntil(Condition condition, int timeoutMs = 2000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}

}  // namespace lumelo::test
