// The skin loader's window layer over a Qt window and the skinned window
// engine.
//
// Controls are the window's descendants carrying the dynamic property `tag`
// (an int); the first one in Qt's child order wins. Their kinds:
//   SkinPictureButton                     picture button
//   QLineEdit                             edit box (a slider's value display)
//   QLabel                                label
//   a plain QWidget or QFrame             drawing panel
//   a QMenu, or an object that is no widget   menu component; its colours go
//                                         to the properties "colour0" to "colour9"
// A direct child widget's user-data value is its dynamic property `userData`.
//
// Background pictures of the window, panels and labels fill the widget's
// palette window brush. The outline is the window's mask. Pictures that do
// not decode leave the old picture (or outline) in place.
//
// Sizes and places are kept within what the window system can hold: a
// window's outer size within 1 pixel and its screen's virtual size, a
// control's place within X11's 16-bit coordinates.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string_view>

#include "skin/skin_window_layer.h"

namespace lumelo {

class SkinEngine;

class SkinWidgetLayer : public SkinWindowLayer {
 public:
  // `window` and `engine` must outlive the layer.
  SkinWidgetLayer(QWidget* window, SkinEngine& engine);

  SkinFoundControl findControl(int tag) override;
  std::vector<SkinControl> directChildren() override;
  std::intptr_t userData(SkinControl child) override;
  void setWindowSize(int outerWidth, int outerHeight) override;
  void setWindowBackground(std::string_view picture) override;
  void setWindowOutline(std::string_view picture, std::uint32_t cutColour) override;
  void setButtonPicture(SkinControl button, int state, std::string_view picture) override;
  void setButtonTransparentColour(SkinControl button, std::uint32_t colour) override;
  void setBackgroundPicture(SkinControl panelOrLabel, std::string_view picture) override;
  void setMenuColour(SkinControl menu, int index, std::uint32_t colour) override;
  void moveControl(SkinControl control, int left, int top, int width, int height) override;
  void registerAnchor(SkinControl child, bool left, bool top, bool right, bool bottom) override;
  void registerSlider(SkinControl thumb, SkinControl track, SkinControl display, int minimum, int maximum,
                      int current, int placement) override;
  std::optional<SkinSliderValues> registeredSlider(SkinControl thumb) override;
  void registerGrip(SkinControl panel) override;

  static SkinControl handleOf(QObject* object);

 private:
  QObject* object(SkinControl control) const;
  QWidget* widget(SkinControl control) const;

  QPointer<QWidget> window_;
  SkinEngine& engine_;
};

// Applies the skin file at `path` (GBK text) to `window` (ApplySkinFile).
bool ApplySkinFileToWidget(std::string_view path, QWidget* window, SkinEngine& engine);

}  // namespace lumelo
