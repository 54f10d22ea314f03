// The pointer and window-manager facilities the skinned window engine uses:
// the left button's state, the cursor's position, confining the cursor to a
// rectangle, and the window manager's interactive resize. SkinSystemPointer
// is the real one; tests replace only what this machine cannot do.
#pragma once

class QRect;
class QPoint;
class QWidget;

namespace lumelo {

class SkinPointer {
 public:
  virtual ~SkinPointer() = default;

  virtual bool leftButtonDown() const = 0;
  // Cursor position in screen coordinates.
  virtual QPoint position() const = 0;
  // Keeps the cursor inside `screenRect` until release(); a later call
  // replaces the rectangle.
  virtual void confine(const QRect& screenRect) = 0;
  virtual void release() = 0;
  // Starts the window manager's resizing of `window` from its bottom-right
  // corner, driven by the pressed button; returns at once.
  virtual void startResize(QWidget* window) = 0;
};

}  // namespace lumelo
