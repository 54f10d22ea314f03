// The capture back end on Qt Multimedia (its GStreamer back end on Linux):
// the first video input as a QCamera, its frames through a QVideoSink into a
// preview widget that repaints at the preview rate, a frame saved with
// QImage::save as BMP, and a QMediaRecorder writing AVI.
//
// No multimedia object is made before a device is connected, so the camera
// costs nothing until the camera view first shows. On a machine without a
// camera, connectDevice() is false and nothing else happens.
//
// Interface thread only.
#pragma once

#include "online/capture_device.h"

namespace lumelo {

class QtCaptureBackend : public CaptureBackend {
 public:
  std::unique_ptr<CaptureDevice> createCaptureWindow(QWidget* parent, const QRect& area) override;
};

}  // namespace lumelo
