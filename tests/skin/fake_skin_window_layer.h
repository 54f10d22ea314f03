// A window layer without a window system: controls are tags with a kind, and
// every call the loader makes is written to a log as one readable line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "skin/skin_window_layer.h"

namespace lumelo::test {

class FakeSkinWindowLayer : public SkinWindowLayer {
 public:
  // A control with this tag and kind; its name in the log is its tag.
  SkinControl addControl(int tag, SkinControlKind kind);
  // A direct child window with this user-data value, named "child<value>".
  SkinControl addChild(std::intptr_t userData);

  std::vector<std::string> calls;
  // The slider table as the engine would keep it, by thumb name.
  std::map<std::string, SkinSliderValues> sliders;
  int findCount = 0;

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

 private:
  struct Control {
    std::string name;
    int tag = 0;
    SkinControlKind kind = SkinControlKind::None;
    std::intptr_t userData = 0;
  };
  std::string name(SkinControl control) const;

  std::vector<Control> controls_;  // handle = index + 1
  std::vector<SkinControl> children_;
};

}  // namespace lumelo::test
