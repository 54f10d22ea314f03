// The camera window: a control-less child of the video window that covers
// it, one pixel in, while the camera view is shown. It holds the camera:
// from its first showing on, every size change reconnects the capture
// device at the new size; being destroyed disconnects it. Interface thread
// only.
#pragma once

#include <QWidget>

#include <memory>

#include "online/camera_capture.h"

namespace lumelo {

class CameraWindow : public QWidget {
  Q_OBJECT

 public:
  // Without a back end the camera is Qt Multimedia's; the files are the
  // user's Pictures and Videos folders' unless given.
  explicit CameraWindow(QWidget* videoWindow, std::unique_ptr<CaptureBackend> backend = nullptr,
                        CameraFiles files = UserCameraFiles());
  ~CameraWindow() override;

  // Covers the video window: 0, 0 and its size less two pixels.
  void cover();

  // The capture buttons.
  void snapshot();
  void record();
  void stopRecording();

  CameraCapture& capture() { return capture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void reconnect();

  CameraCapture capture_;
  // The camera is first connected when the camera view first shows, so a
  // player that never shows it never opens the device.
  bool everShown_ = false;
};

}  // namespace lumelo
