// What the program sets up before its windows: the platform, the names the
// desktop knows it by, and the typefaces the player's designs ask for.
#pragma once

#include <string>

namespace lumelo {

// Before the application object: the windows dock to each other by
// absolute position, which only X11 (or XWayland) gives; the offscreen
// platform stays allowed for runs without a display.
void ChoosePlatform();

// After the application object: names, and the designs' typefaces "宋体"
// and "微软雅黑" mapped to installed CJK faces.
void SetUpApplication();

// The per-user data folder (GBK), where the skin and channel list live.
std::string UserDataFolder();

}  // namespace lumelo
