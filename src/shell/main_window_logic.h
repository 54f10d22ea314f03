// The main window's small rules: volume steps, the channel table and the
// scrolling title line. Pure functions, tested by tables.
#pragma once

#include <optional>
#include <string>

namespace lumelo {

// The volume after "增大音量" / "降低音量" from slider position `position`;
// none when the step does nothing.
std::optional<int> VolumeAfterUp(int position);
std::optional<int> VolumeAfterDown(int position);

enum class ChannelMode { kStereo = 0, kLeft = 1, kRight = 2 };

// How the three channel buttons, the label and the menu look in one mode.
struct ChannelLook {
  int playerMode;        // what setChannel is given
  bool leftEnabled;      // "图形按钮1"
  bool rightEnabled;     // "图形按钮2"
  bool stereoVisible;    // "图形按钮3"
  int stereoTop;         // its top while shown
  const char* labelText; // "声道标签" and the ticked menu item
};
ChannelLook ChannelLookFor(ChannelMode mode);

// One step of the title line's scrolling: the hint text `stored` turns left
// by one whole character, and the line to show is that text turned by one
// more character, followed by three spaces.
std::string ScrollTitleStep(std::string& stored);

}  // namespace lumelo
