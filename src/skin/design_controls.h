// Building windows from their designs: controls made at their design place
// and size, named by their design names (objectName), texts given as GBK.
// Interface thread only.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>

#include <string_view>

namespace lumelo {

class SkinPictureButton;

// A picture button carrying the skin's tag (0 for none).
SkinPictureButton* MakePictureButton(QWidget* parent, std::string_view name, int tag, int left, int top, int width,
                                     int height);
// A label that draws only its text: the parent shows through.
QLabel* MakeTransparentLabel(QWidget* parent, std::string_view name, std::string_view text, int left, int top,
                             int width, int height);
QPushButton* MakeButton(QWidget* parent, std::string_view name, std::string_view text, int left, int top, int width,
                        int height);
// A widget of the design's kind "frame" or "picture box".
QWidget* MakePanel(QWidget* parent, std::string_view name, int left, int top, int width, int height);

void SetGbkToolTip(QWidget* widget, std::string_view tip);
void SetGbkText(QLabel* label, std::string_view text);
void SetTextColour(QWidget* widget, const QColor& colour);

// The child named `name` (GBK) of `window`, of any kind, or null.
template <typename T = QWidget>
T* FindControl(const QWidget* window, std::string_view name);

QString QNameFromGbk(std::string_view name);

template <typename T>
T* FindControl(const QWidget* window, std::string_view name) {
  return window ? window->findChild<T*>(QNameFromGbk(name)) : nullptr;
}

}  // namespace lumelo
