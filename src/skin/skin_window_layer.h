// What the skin loader needs of the window it skins: controls found by tag,
// pictures, places, and the skinned window engine's registrations. The loader
// reaches the window only through this interface, so its parsing and section
// logic run without a window system; SkinWidgetLayer is the Qt implementation.
//
// Picture arguments are image-file bytes; an implementation decodes them and
// leaves a picture unchanged when the bytes do not decode. Colours are Windows
// colour values 0x00BBGGRR. Coordinates are pixels in the parent's client area.
// All calls come from the user-interface thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lumelo {

// An opaque handle of a control or child window of the target window.
enum class SkinControl : std::uintptr_t { None = 0 };

enum class SkinControlKind {
  None,           // no control carries the tag
  PictureButton,  // four pictures and a transparent colour
  DrawingPanel,   // a background picture
  Label,          // a background picture behind its text
  EditBox,        // shows a slider's value
  MenuDrawer,     // the owner-drawn popup menu component, ten colours
  Other,
};

struct SkinFoundControl {
  SkinControl control = SkinControl::None;
  SkinControlKind kind = SkinControlKind::None;
};

// A slider's range and value as the engine holds them.
struct SkinSliderValues {
  int minimum = 0;
  int maximum = 100;
  int current = 0;
};

class SkinWindowLayer {
 public:
  virtual ~SkinWindowLayer() = default;

  // The control of the window whose tag is `tag` (the first one when several are).
  virtual SkinFoundControl findControl(int tag) = 0;

  // The window's direct child windows, in the window system's order, and the
  // user-data value of one of them (0 when it has none).
  virtual std::vector<SkinControl> directChildren() = 0;
  virtual std::intptr_t userData(SkinControl child) = 0;

  // The window itself.
  virtual void setWindowSize(int outerWidth, int outerHeight) = 0;
  virtual void setWindowBackground(std::string_view picture) = 0;
  // Pixels of `cutColour` in the picture lie outside the window's outline.
  virtual void setWindowOutline(std::string_view picture, std::uint32_t cutColour) = 0;

  // Controls. `state` of a picture is 0 normal, 1 mouse-over, 2 pressed, 3 disabled.
  virtual void setButtonPicture(SkinControl button, int state, std::string_view picture) = 0;
  virtual void setButtonTransparentColour(SkinControl button, std::uint32_t colour) = 0;
  virtual void setBackgroundPicture(SkinControl panelOrLabel, std::string_view picture) = 0;
  virtual void setMenuColour(SkinControl menu, int index, std::uint32_t colour) = 0;
  virtual void moveControl(SkinControl control, int left, int top, int width, int height) = 0;

  // The skinned window engine.
  virtual void registerAnchor(SkinControl child, bool left, bool top, bool right, bool bottom) = 0;
  virtual void registerSlider(SkinControl thumb, SkinControl track, SkinControl display, int minimum, int maximum,
                              int current, int placement) = 0;
  // The values of the slider whose thumb this is, if one is registered.
  virtual std::optional<SkinSliderValues> registeredSlider(SkinControl thumb) = 0;
  // Makes the drawing panel a resize grip of its parent; a panel that already
  // is one is left alone.
  virtual void registerGrip(SkinControl panel) = 0;
};

}  // namespace lumelo
