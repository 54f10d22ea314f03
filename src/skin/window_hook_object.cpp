/*
 * Hooks one widget's events by installing a private Filter as its Qt event filter. The Filter
 * passes each event to the stored procedure, and a true answer stops the event. hook unhooks
 * first, so one object holds at most one hook at a time.
 */
#include "skin/window_hook_object.h"

namespace lumelo {

class WindowHookObject::Filter : public QObject {
 public:
  WindowHookObject::Procedure procedure;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && procedure && procedure(widget, event);
  }
};

WindowHookObject::WindowHookObject() = default;

WindowHookObject::~WindowHookObject() { unhook(); }

void WindowHookObject::unhook() {
  // window_ is a QPointer, so once the widget is destroyed it reads null and no filter removal is
  // tried.
  if (window_ && filter_) window_->removeEventFilter(filter_.get());
  filter_.reset();
  window_ = nullptr;
}

bool WindowHookObject::hook(QWidget* window, Procedure procedure) {
  unhook();
  if (!window || !procedure) return false;
  filter_ = std::make_unique<Filter>();
  filter_->procedure = std::move(procedure);
  window_ = window;
  window->installEventFilter(filter_.get());
  return true;
}

bool WindowHookObject::callPrevious(QWidget* window, QEvent* event) {
  if (!window || !event) return false;
  // QObject::event is public; through it the widget handles the event itself.
  return static_cast<QObject*>(window)->event(event);
}

}  // namespace lumelo
