#include "shell/startup_trace.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

namespace lumelo {
namespace {

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* main, QWidget* listViewport) : QObject(main), main_(main), list_(listViewport) {
    main->installEventFilter(this);
    listViewport->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || done_) return false;
    if (watched == main_) mainPainted_ = true;
    if (watched == list_) {
      const auto* view = qobject_cast<QAbstractItemView*>(list_->parentWidget());
      listPainted_ = view && view->model() && view->model()->rowCount() > 0;
    }
    if (mainPainted_ && listPainted_) {
      done_ = true;
      // After this paint has reached the window system.
      QTimer::singleShot(0, [] { TraceMilestone("windows-painted"); });
    }
    return false;
  }

 private:
  QWidget* main_;
  QWidget* list_;
  bool mainPainted_ = false;
  bool listPainted_ = false;
  bool done_ = false;
};

}  // namespace

bool StartupTraceEnabled() {
  static const bool enabled = std::getenv("LUMELO_STARTUP_TRACE") != nullptr;
  return enabled;
}

void TraceMilestone(const char* name) {
  if (!StartupTraceEnabled()) return;
  static std::set<std::string> seen;
  if (!seen.insert(name).second) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "lumelo-trace %s %lld\n", name,
               static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stderr);
}

void TraceFirstPaint(QWidget* main, QWidget* listViewport) {
  if (StartupTraceEnabled() && main && listViewport) new FirstPaintWatch(main, listViewport);
}

}  // namespace lumelo
