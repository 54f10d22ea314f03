#include "shell/main_window_logic.h"

#include "text/gbk.h"

namespace lumelo {

std::optional<int> VolumeAfterUp(int position) {
  if (position > 99) return std::nullopt;
  return position + 5;
}

std::optional<int> VolumeAfterDown(int position) {
  if (position < 5) return std::nullopt;
  return position - 5;
}

ChannelLook ChannelLookFor(ChannelMode mode) {
  switch (mode) {
    case ChannelMode::kLeft:
      return {1, false, true, true, 47, "左声道"};
    case ChannelMode::kRight:
      return {2, true, false, true, 57, "右声道"};
    case ChannelMode::kStereo:
      break;
  }
  return {0, true, true, false, 47, "立体声"};
}

namespace {
// Moves the first character (one, two or four bytes) to the end.
void RotateOneChar(std::string& text) {
  if (text.empty()) return;
  const std::size_t width = NextCharPos(text, 0);
  text = text.substr(width) + text.substr(0, width);
}
}  // namespace

std::string ScrollTitleStep(std::string& stored) {
  // Whole characters keep every Chinese character intact while it scrolls.
  RotateOneChar(stored);
  std::string next = stored;
  RotateOneChar(next);
  return next + "   ";
}

}  // namespace lumelo
