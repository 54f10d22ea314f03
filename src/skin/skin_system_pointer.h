// The desktop's pointer through Qt.
//
// Qt has no cursor clipping, so confinement watches the application's mouse
// moves while it lasts and puts the cursor back on the nearest point of the
// rectangle when it leaves. The interactive resize asks the platform window
// (on X11 the window manager's move-resize protocol); where the platform
// cannot, nothing happens.
#pragma once

#include <QObject>
#include <QRect>

#include "skin/skin_pointer.h"

namespace lumelo {

class SkinSystemPointer : public QObject, public SkinPointer {
  Q_OBJECT

 public:
  SkinSystemPointer() = default;
  ~SkinSystemPointer() override;

  bool leftButtonDown() const override;
  QPoint position() const override;
  void confine(const QRect& screenRect) override;
  void release() override;
  void startResize(QWidget* window) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void keepInside();

  QRect confinement_;
  bool confined_ = false;
};

}  // namespace lumelo
