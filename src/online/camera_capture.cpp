/*
 * Wraps one capture window made by the back end. reconnect always drops the old window first, and
 * connected_ gates snapshot, record and stop so they do nothing without a device.
 */
#include "online/camera_capture.h"

#include <QDir>
#include <QFileInfo>

namespace lumelo {
namespace {

// The Pictures or Videos folder may not exist yet on a fresh account.
void makeFolderFor(const QString& file) { QDir().mkpath(QFileInfo(file).absolutePath()); }

}  // namespace

CameraCapture::CameraCapture(std::unique_ptr<CaptureBackend> backend, CameraFiles files)
    : backend_(std::move(backend)), files_(std::move(files)) {}

CameraCapture::~CameraCapture() { disconnect(); }

void CameraCapture::setBackend(std::unique_ptr<CaptureBackend> backend) { backend_ = std::move(backend); }

void CameraCapture::reconnect(QWidget* parent, const QRect& area) {
  disconnect();
  if (!backend_) return;
  current_ = backend_->createCaptureWindow(parent, area);
  if (!current_) return;
  connected_ = current_->connectDevice(kDevice);
  // Preview starts only after connectDevice succeeds. A window that failed to connect is still
  // held, so hasCaptureWindow is true while connected is false.
  if (connected_) current_->startPreview(kPreviewFrameMs);
}

void CameraCapture::disconnect() {
  if (!current_) return;
  current_->disconnectDevice();
  current_.reset();
  // Cleared after the reset, so a later button press sees connected_ false and never uses the
  // released window.
  connected_ = false;
}

void CameraCapture::snapshot() {
  if (!connected_) return;
  makeFolderFor(files_.snapshot);
  current_->saveFrame(files_.snapshot);
}

void CameraCapture::record() {
  if (!connected_) return;
  makeFolderFor(files_.recording);
  current_->startRecording(files_.recording);
}

void CameraCapture::stopRecording() {
  if (connected_) current_->stopCapture();
}

}  // namespace lumelo
