/*
 * Implements SkinPointer with Qt. Button state and position come from QGuiApplication and QCursor.
 * Confinement installs this object as an application-wide event filter that pulls the cursor back
 * on each mouse move. confined_ records whether the filter is installed, so repeated confine calls
 * only replace the rectangle.
 */
#include "skin/skin_system_pointer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace lumelo {

// Releasing here removes the filter before the object goes away.
SkinSystemPointer::~SkinSystemPointer() { release(); }

bool SkinSystemPointer::leftButtonDown() const { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }

QPoint SkinSystemPointer::position() const { return QCursor::pos(); }

void SkinSystemPointer::confine(const QRect& screenRect) {
  confinement_ = screenRect;
  if (!confined_ && QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
    confined_ = true;
  }
  // Applied at once rather than at the next mouse move.
  keepInside();
}

void SkinSystemPointer::release() {
  if (confined_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  confined_ = false;
}

void SkinSystemPointer::startResize(QWidget* window) {
  if (!window || !window->isWindow()) return;
  // A widget without a native window handle is not resized.
  if (QWindow* handle = window->windowHandle()) handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
}

bool SkinSystemPointer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) keepInside();
  // The filter never consumes the event.
  return QObject::eventFilter(watched, event);
}

void SkinSystemPointer::keepInside() {
  // An invalid rectangle does no clamping. For a rectangle at (10,10) of size 100x50, right is
  // 109, so a cursor at x 200 moves to 109.
  if (!confined_ || !confinement_.isValid()) return;
  const QPoint at = QCursor::pos();
  const QPoint inside(qBound(confinement_.left(), at.x(), confinement_.right()),
                      qBound(confinement_.top(), at.y(), confinement_.bottom()));
  if (inside != at) QCursor::setPos(inside);
}

}  // namespace lumelo
