#include "online/camera_window.h"

#include <QCoreApplication>
#include <QPainter>

#include "online/qt_capture_backend.h"

namespace lumelo {

CameraWindow::CameraWindow(QWidget* videoWindow, std::unique_ptr<CaptureBackend> backend, CameraFiles files)
    : QWidget(videoWindow),
      capture_(backend ? std::move(backend) : std::make_unique<QtCaptureBackend>(), std::move(files)) {
  setObjectName(QStringLiteral("cameraWindow"));
  resize(140, 118);
  cover();
  hide();
}

CameraWindow::~CameraWindow() { capture_.disconnect(); }

void CameraWindow::cover() {
  if (const QWidget* video = parentWidget()) setGeometry(0, 0, video->width() - 2, video->height() - 2);
}

void CameraWindow::snapshot() { capture_.snapshot(); }

void CameraWindow::record() {
  // What the click left pending (the button's own repaint) runs before the
  // recording starts.
  QCoreApplication::processEvents();
  capture_.record();
}

void CameraWindow::stopRecording() { capture_.stopRecording(); }

void CameraWindow::reconnect() {
  capture_.reconnect(this, QRect(2, 2, width(), height()));
  // A capture window without a device shows nothing worth covering the
  // window's own words for.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setVisible(capture_.connected());
  update();
}

void CameraWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!everShown_ || capture_.connected()) return;
  // Without a camera the view says so rather than stay a black square.
  painter.setPen(QColor(0xa8, 0xd8, 0xff));
  QFont font = painter.font();
  font.setPixelSize(14);
  painter.setFont(font);
  painter.drawText(rect(), Qt::AlignCenter, QStringLiteral(u"未检测到摄像头"));
}

void CameraWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (everShown_) reconnect();
}

void CameraWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (everShown_) return;
  everShown_ = true;
  reconnect();
}

}  // namespace lumelo
