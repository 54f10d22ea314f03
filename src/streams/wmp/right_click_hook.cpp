/*
 * Keeps one process-wide table of hooked widgets and one shared event filter.
 * installRightClickHook walks a widget tree, adds each widget to the table and installs the filter
 * on the ones newly added. The filter then looks up each mouse or context-menu event's widget in
 * the table and swallows right-button traffic for any widget found there, calling its handler on a
 * press.
 */
#include "streams/wmp/right_click_hook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

namespace lumelo {
namespace {

class RightClickFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons pass on untouched.
        if (mouse->button() != Qt::RightButton) return false;
        const RightClickHookRecord* record = RightClickHookTable::instance().find(watched);
        if (!record) return false;
        // A record with an empty handler still has its press swallowed.
        if (record->handler) {
          // position() is in the watched widget's own coordinates, so each hooked child reports
          // relative to itself.
          const QPoint at = mouse->position().toPoint();
          // Copied: the handler may hook further widgets and grow the table.
          const RightClickHandler handler = record->handler;
          handler(at.x(), at.y(), 0);
        }
        // true stops delivery, so the widget never sees the press; a double click is handled as a
        // press.
        return true;
      }
      case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
               RightClickHookTable::instance().find(watched) != nullptr;
      case QEvent::ContextMenu:
        return RightClickHookTable::instance().find(watched) != nullptr;
      default:
        return false;
    }
  }
};

RightClickFilter& filter() {
  // Owned by the application object, so it goes before the widgets' Qt.
  static RightClickFilter* instance = new RightClickFilter(QCoreApplication::instance());
  return *instance;
}

void hookOne(QWidget* window, const RightClickHandler& handler) {
  // The filter goes on only for a newly added widget, so hooking again never installs it twice and
  // the first handler stays.
  if (RightClickHookTable::instance().add(window, handler)) window->installEventFilter(&filter());
}

void hookTree(QWidget* window, const RightClickHandler& handler) {
  hookOne(window, handler);
  for (QObject* child : window->children())
    if (child->isWidgetType()) hookTree(static_cast<QWidget*>(child), handler);
}

}  // namespace

RightClickHookTable& RightClickHookTable::instance() {
  static RightClickHookTable table;
  return table;
}

const RightClickHookRecord* RightClickHookTable::find(const QObject* window) const {
  for (const RightClickHookRecord& record : records_)
    if (record.window && record.window.data() == window) return &record;
  return nullptr;
}

bool RightClickHookTable::add(QWidget* window, RightClickHandler handler) {
  if (!window || find(window)) return false;
  records_.push_back(RightClickHookRecord{window, std::move(handler)});
  return true;
}

void installRightClickHook(QWidget* window, RightClickHandler handler) {
  if (window) hookTree(window, handler);
}

}  // namespace lumelo
