// A hook on one widget's events: the drawing layer's window-procedure hook.
//
// Installs an event filter on the widget. The hook procedure sees every
// event of the widget before the widget (and before filters installed
// earlier) does; it answers true to stop the event there, or false to pass
// it on to the procedure it replaced, i.e. the rest of the chain and the
// widget's own handling. A hook installed later runs first, as with chained
// window procedures. The hook stays until unhooked, this object is
// destroyed, or the widget is. UI thread only.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace lumelo {

class WindowHookObject {
 public:
  using Procedure = std::function<bool(QWidget* window, QEvent* event)>;

  WindowHookObject();
  ~WindowHookObject();
  WindowHookObject(const WindowHookObject&) = delete;
  WindowHookObject& operator=(const WindowHookObject&) = delete;

  // Puts the widget's previous handling back and forgets the widget.
  void unhook();
  // Unhooks any widget held, then hooks `window` with `procedure`. Returns
  // false (and hooks nothing) for a null widget or procedure.
  bool hook(QWidget* window, Procedure procedure);
  // Hands the event to the widget's own handling now and returns whether it
  // took it; for a procedure that works after the widget, then answers true.
  // Filters other than this hook do not see the event again.
  bool callPrevious(QWidget* window, QEvent* event);
  // The hooked widget, or null.
  QWidget* window() const { return window_; }

 private:
  class Filter;
  QPointer<QWidget> window_;
  std::unique_ptr<Filter> filter_;
};

}  // namespace lumelo
