/*
 * Records a skin loader's calls against an in-memory list of controls, with no window system
 * behind it. addControl and addChild hand out handles in insertion order, each one more than its
 * index, so 0 never names a control. The loader finds controls by tag with findControl, or walks
 * directChildren and reads userData. Every setter appends one readable line to calls, naming
 * controls through name(), so a test compares the whole sequence as strings. registerSlider also
 * fills sliders, which registeredSlider reads back.
 */
#include "fake_skin_window_layer.h"

#include <cstdio>

namespace lumelo::test {
namespace {

// Formats at least six lower-case hex digits, zero-padded: 0xff00 gives "00ff00", and values above
// 0xffffff print more digits. The 16-byte buffer holds any 32-bit value.
std::string Hex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%06x", v);
  return text;
}

}  // namespace

SkinControl FakeSkinWindowLayer::addControl(int tag, SkinControlKind kind) {
  // The name is the tag alone, so two controls with the same tag share a name in the log and one
  // entry in sliders.
  controls_.push_back({std::to_string(tag), tag, kind, 0});
  // The new size is the handle, one past the index: the first control added gets 1.
  return static_cast<SkinControl>(controls_.size());
}

SkinControl FakeSkinWindowLayer::addChild(std::intptr_t userData) {
  // Tag 0 and kind Other keep children out of findControl, which skips Other, even when it is
  // asked for tag 0.
  controls_.push_back({"child" + std::to_string(userData), 0, SkinControlKind::Other, userData});
  const auto handle = static_cast<SkinControl>(controls_.size());
  children_.push_back(handle);
  return handle;
}

std::string FakeSkinWindowLayer::name(SkinControl control) const {
  const auto index = static_cast<std::size_t>(control);
  // Handle 0 prints "none", and a handle past the list prints "?" instead of indexing out of
  // range.
  if (index == 0) return "none";
  return index <= controls_.size() ? controls_[index - 1].name : "?";
}

SkinFoundControl FakeSkinWindowLayer::findControl(int tag) {
  // Counts every lookup, found or not, so tests can check how often the loader searches.
  ++findCount;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    // The first match in insertion order wins when tags repeat.
    if (controls_[i].kind != SkinControlKind::Other && controls_[i].tag == tag) {
      return {static_cast<SkinControl>(i + 1), controls_[i].kind};
    }
  }
  // A default-constructed result means no control has this tag.
  return {};
}

std::vector<SkinControl> FakeSkinWindowLayer::directChildren() { return children_; }

std::intptr_t FakeSkinWindowLayer::userData(SkinControl child) {
  const auto index = static_cast<std::size_t>(child);
  // Handles outside 1..size give 0, the same value as a child added with no user data.
  return index >= 1 && index <= controls_.size() ? controls_[index - 1].userData : 0;
}

void FakeSkinWindowLayer::setWindowSize(int w, int h) {
  calls.push_back("size " + std::to_string(w) + "x" + std::to_string(h));
}

void FakeSkinWindowLayer::setWindowBackground(std::string_view picture) {
  calls.push_back("background " + std::string(picture));
}

void FakeSkinWindowLayer::setWindowOutline(std::string_view picture, std::uint32_t cut) {
  calls.push_back("outline " + std::string(picture) + " " + Hex(cut));
}

void FakeSkinWindowLayer::setButtonPicture(SkinControl button, int state, std::string_view picture) {
  calls.push_back("picture " + name(button) + " " + std::to_string(state) + " " + std::string(picture));
}

void FakeSkinWindowLayer::setButtonTransparentColour(SkinControl button, std::uint32_t colour) {
  calls.push_back("transparent " + name(button) + " " + Hex(colour));
}

void FakeSkinWindowLayer::setBackgroundPicture(SkinControl control, std::string_view picture) {
  calls.push_back("panel picture " + name(control) + " " + std::string(picture));
}

void FakeSkinWindowLayer::setMenuColour(SkinControl menu, int index, std::uint32_t colour) {
  calls.push_back("menu colour " + name(menu) + " " + std::to_string(index) + " " + Hex(colour));
}

void FakeSkinWindowLayer::moveControl(SkinControl control, int left, int top, int width, int height) {
  calls.push_back("move " + name(control) + " " + std::to_string(left) + "," + std::to_string(top) + "," +
                  std::to_string(width) + "," + std::to_string(height));
}

void FakeSkinWindowLayer::registerAnchor(SkinControl child, bool l, bool t, bool r, bool b) {
  // The bools stream as digits, so left and right set with top and bottom clear gives "1010".
  calls.push_back("anchor " + name(child) + " " + std::to_string(l) + std::to_string(t) + std::to_string(r) +
                  std::to_string(b));
}

void FakeSkinWindowLayer::registerSlider(SkinControl thumb, SkinControl track, SkinControl display, int minimum,
                                         int maximum, int current, int placement) {
  calls.push_back("slider " + name(thumb) + " on " + name(track) + " shown in " + name(display) + " " +
                  std::to_string(minimum) + ".." + std::to_string(maximum) + "=" + std::to_string(current) + " at " +
                  std::to_string(placement));
  // Registering the same thumb again overwrites its entry, so the table holds only the latest
  // values.
  sliders[name(thumb)] = {minimum, maximum, current};
}

std::optional<SkinSliderValues> FakeSkinWindowLayer::registeredSlider(SkinControl thumb) {
  const auto it = sliders.find(name(thumb));
  if (it == sliders.end()) return std::nullopt;
  return it->second;
}

void FakeSkinWindowLayer::registerGrip(SkinControl panel) { calls.push_back("grip " + name(panel)); }

}  // namespace lumelo::test
