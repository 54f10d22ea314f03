// The video-capture interface the camera window works through: a capture
// window is a preview area inside a parent widget plus its connection to a
// capture device. The program uses Qt Multimedia (qt_capture_backend.h);
// the window's logic is tested with a back end of its own.
//
// Interface thread only. Errors are never reported to the user: operations
// that cannot be done do nothing and say so by their result.
#pragma once

#include <QRect>
#include <QString>

#include <memory>

class QWidget;

namespace lumelo {

class CaptureDevice {
 public:
  virtual ~CaptureDevice() = default;

  // Connects the capture device with this index (0: the first); false when
  // there is no such device.
  virtual bool connectDevice(int index) = 0;
  // Shows the live picture scaled to the preview area, refreshed every
  // `frameMs` milliseconds.
  virtual void startPreview(int frameMs) = 0;
  // Writes the current frame as a BMP file, replacing any file of that name;
  // false when there is no frame yet or the file cannot be written.
  virtual bool saveFrame(const QString& bmpPath) = 0;
  // Starts recording to an AVI file, replacing any file of that name, until
  // stopCapture() or disconnectDevice(); false when it cannot start.
  virtual bool startRecording(const QString& aviPath) = 0;
  // Ends a recording; harmless when none is under way.
  virtual void stopCapture() = 0;
  // Ends the preview and any recording and lets the device go.
  virtual void disconnectDevice() = 0;
};

class CaptureBackend {
 public:
  virtual ~CaptureBackend() = default;
  // A new capture window over `area` of `parent`, shown, not yet connected.
  // It goes when the device object does.
  virtual std::unique_ptr<CaptureDevice> createCaptureWindow(QWidget* parent, const QRect& area) = 0;
};

}  // namespace lumelo
