/*
 * Waits for the first paints of the main window and the playlist viewport through event filters on
 * both, then runs a callback once. A FirstPaintWatch is parented to the main window and records
 * the paints it has seen. Its finish removes the filters and posts the callback on a zero timer.
 * An optional timer after the main window's first paint can finish it sooner.
 */
#include "shell/first_paint_watch.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace lumelo {
namespace {

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* main, QWidget* listViewport, std::function<void()> then, int mainPaintedLongEnough)
      : QObject(main), main_(main), list_(listViewport), then_(std::move(then)), longEnough_(mainPaintedLongEnough) {
    main->installEventFilter(this);
    listViewport->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || done_) return false;
    if (watched == main_ && !mainPainted_) {
      mainPainted_ = true;
      if (longEnough_ > 0) QTimer::singleShot(longEnough_, this, [this] { finish(); });
    }
    if (watched == list_) {
      const auto* view = qobject_cast<QAbstractItemView*>(list_->parentWidget());
      // Each viewport paint sets the flag afresh: a paint while the model has no rows clears it,
      // and a viewport whose parent is no item view never sets it.
      listPainted_ = view && view->model() && view->model()->rowCount() > 0;
    }
    if (mainPainted_ && listPainted_) finish();
    return false;
  }

 private:
  void finish() {
    if (done_) return;
    done_ = true;
    main_->removeEventFilter(this);
    if (list_) list_->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] {
      if (then_) then_();
    });
  }

  QWidget* main_;
  QPointer<QWidget> list_;
  std::function<void()> then_;
  int longEnough_;
  bool mainPainted_ = false;
  bool listPainted_ = false;
  bool done_ = false;
};

}  // namespace

void WhenWindowsPainted(QWidget* main, QWidget* listViewport, std::function<void()> then, int mainPaintedLongEnough) {
  if (main && listViewport) new FirstPaintWatch(main, listViewport, std::move(then), mainPaintedLongEnough);
}

}  // namespace lumelo
