// The capture back end on Qt Multimedia (its GStreamer back end on Linux):
// the first video input as a QCamera, its frames through a QVideoSink into a
// preview widget that repaints at the preview rate, a frame saved with
// QImage::save as BMP, and a QMediaRecorder writing AVI, with the default
// microphone's sound when there is one.
//
// No multimedia object is made before a device is connected, so the camera
// costs nothing until the camera view first shows. On a machine without a
// camera, connectDevice() is false and nothing else happens.
//
// Interface thread only.
#pragma once

#include <QMediaFormat>

#include "online/capture_device.h"

namespace lumelo {

// AVI with H.264 and MP3 when the system's encoders offer them (GStreamer's
// -ugly and -libav plugins), else with the first codecs they offer for AVI.
QMediaFormat CameraRecordingFormat();

class QtCaptureBackend : public CaptureBackend {
 public:
  std::unique_ptr<CaptureDevice> createCaptureWindow(QWidget* parent, const QRect& area) override;
};

}  // namespace lumelo
