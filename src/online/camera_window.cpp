#include "online/camera_window.h"

#include <QPainter>

namespace lumelo {

CameraWindow::CameraWindow(QWidget* videoWindow) : QWidget(videoWindow) {
  setObjectName(QStringLiteral("cameraWindow"));
  resize(140, 118);
  cover();
  hide();
}

void CameraWindow::cover() {
  if (const QWidget* video = parentWidget()) setGeometry(0, 0, video->width() - 2, video->height() - 2);
}

void CameraWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

}  // namespace lumelo
