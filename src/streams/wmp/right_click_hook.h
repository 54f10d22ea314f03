// The right-click hook that both players' windows share.
//
// A hooked widget never sees a right-button press or release, nor a request
// for a context menu: the press is swallowed and reported to the widget's
// handler with its coordinates in that widget. The hook is a Qt event
// filter; like a chain of replaced window procedures, filters installed
// later run first and everything else passes on. Hooks stay for the life of
// the process. Qt thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace lumelo {

// Told about a right-button press: x and y in the pressed widget, then 0.
using RightClickHandler = std::function<void(int x, int y, int zero)>;

struct RightClickHookRecord {
  QPointer<QWidget> window;   // null once the widget is gone
  RightClickHandler handler;  // empty: the press is only swallowed
};

// Every hooked widget, in the order hooked; records are never removed.
class RightClickHookTable {
 public:
  static RightClickHookTable& instance();

  const std::vector<RightClickHookRecord>& records() const { return records_; }
  // The first record of a live widget, or null.
  const RightClickHookRecord* find(const QObject* window) const;

  // Adds a record unless the widget is hooked already (its first handler
  // stays); returns whether it was added.
  bool add(QWidget* window, RightClickHandler handler);

 private:
  std::vector<RightClickHookRecord> records_;
};

// Hooks `window` and then, depth first in child order, every widget below
// it that exists now.
void installRightClickHook(QWidget* window, RightClickHandler handler);

}  // namespace lumelo
