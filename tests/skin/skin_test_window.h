// A window built like the player's main window as far as the skin is
// concerned: its design size and the 17 tagged picture buttons at their
// design places, optionally with the text labels the skin's displays hold.
#pragma once

#include <QLabel>
#include <QWidget>
#include <map>
#include <memory>

#include "skin/skin_picture_button.h"

namespace lumelo::test {

struct SkinTestWindow {
  std::unique_ptr<QWidget> window;
  std::map<int, SkinPictureButton*> buttons;  // by tag
  std::map<int, QLabel*> labels;              // by design order, when asked for

  SkinPictureButton* button(int tag) const { return buttons.at(tag); }
};

SkinTestWindow MakeSkinTestWindow(bool withLabels = false);

}  // namespace lumelo::test
