// CameraCapture: the camera window's logic over a capture back end. It keeps
// the one current capture window, replaces it on every reconnect, and acts
// on the capture buttons only while a device is connected; with no device
// they do nothing, quietly.
//
// Interface thread only.
#pragma once

#include <memory>

#include "online/camera_files.h"
#include "online/capture_device.h"

namespace lumelo {

class CameraCapture {
 public:
  static constexpr int kDevice = 0;
  static constexpr int kPreviewFrameMs = 66;

  CameraCapture(std::unique_ptr<CaptureBackend> backend, CameraFiles files);
  // Disconnects the current capture window.
  ~CameraCapture();
  CameraCapture(const CameraCapture&) = delete;
  CameraCapture& operator=(const CameraCapture&) = delete;

  // Only before the first reconnect.
  void setBackend(std::unique_ptr<CaptureBackend> backend);

  // Disconnects the current capture window, then makes a new one over
  // `area` of `parent`, connects device 0 and starts its scaled preview.
  void reconnect(QWidget* parent, const QRect& area);
  // Disconnects and lets the current capture window go.
  void disconnect();

  // "截图": the current frame into the snapshot file.
  void snapshot();
  // "录制": a recording into the recording file.
  void record();
  // "停止": ends a recording.
  void stopRecording();

  bool hasCaptureWindow() const { return current_ != nullptr; }
  bool connected() const { return connected_; }
  const CameraFiles& files() const { return files_; }

 private:
  std::unique_ptr<CaptureBackend> backend_;
  CameraFiles files_;
  std::unique_ptr<CaptureDevice> current_;
  bool connected_ = false;
};

}  // namespace lumelo
