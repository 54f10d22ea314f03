// The camera window: a control-less child of the video window that covers
// it, one pixel in, while the camera view is shown. Interface thread only.
#pragma once

#include <QWidget>

namespace lumelo {

class CameraWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CameraWindow(QWidget* videoWindow);
  // Covers the video window: 0, 0 and its size less two pixels.
  void cover();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace lumelo
