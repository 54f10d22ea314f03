/*
 * Turns a skin file's sections into calls on a SkinWindowLayer. ApplySkinFile reads the whole file
 * and passes its bytes to ApplySkinData, which parses the first section as the header and each
 * later section as an element. A SkinApplier is built for each call around the layer, the parsed
 * header and the window's direct children as they were before any change. It applies the header,
 * then the elements in file order, queuing slider thumbs, and registerSliders runs after the last
 * element so every track already stands at its skinned place. A section that fails to parse or
 * apply makes the result false, but the sections after it still apply.
 */
#include "skin/skin_loader.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "skin/skin_file.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

// Tag of the menu component that takes the header's ten colours; it is looked up only when the
// header carries a colour block.
constexpr int kMenuDrawerTag = 10000;

// A kind-4 element waiting for registration: sliders are registered after the
// last section, once every track stands at its skinned place.
struct PendingSlider {
  SkinControl thumb = SkinControl::None;
  SkinControl track = SkinControl::None;
  SkinControl display = SkinControl::None;
  int minimum = 0;
  int maximum = 100;
  int current = 0;
  // Already shifted by Placement, so the known codes arrive here as -2 to 2.
  int placement = 0;
};

// Holds the state of one ApplySkinData call. pending_ fills while elements are applied and is
// emptied into the engine only by registerSliders.
class SkinApplier {
 public:
  SkinApplier(SkinWindowLayer& window, const SkinHeader& header, std::vector<SkinControl> children)
      : window_(window), header_(header), children_(std::move(children)) {}

  // When the header names a grip, this returns right after registering it, so in that case neither
  // the background picture nor the outline is set.
  bool applyHeader() {
    if (header_.hasMenuColours) {
      const SkinFoundControl menu = window_.findControl(kMenuDrawerTag);
      if (menu.kind == SkinControlKind::MenuDrawer) {
        // Indexes 0 to 9, the ten colours the menu component takes.
        for (int i = 0; i < 10; ++i) window_.setMenuColour(menu.control, i, header_.menuColours[i]);
      }
    }
    // The window is sized before any element is placed, so the anchors registered in moveAndAnchor
    // measure their distances against the new client area.
    window_.setWindowSize(header_.windowWidth, header_.windowHeight);
    if (header_.hasGrip) {
      const SkinFoundControl panel = window_.findControl(header_.gripTag);
      // A grip tag that names no drawing panel makes the header incomplete; ApplySkinData still
      // goes on with the elements.
      if (panel.kind != SkinControlKind::DrawingPanel) return false;
      window_.registerGrip(panel.control);
      return true;
    }
    // The header's one picture serves both as the background and, with the transparent colour cut
    // out, as the window's outline.
    window_.setWindowBackground(header_.background);
    window_.setWindowOutline(header_.background, header_.transparentColour);
    return true;
  }

  // A slider thumb is itself a picture button, so it shares that path. Unknown kinds return true
  // and so do not make the result incomplete.
  bool applyElement(const SkinElement& e) {
    switch (e.kind) {
      case kSkinPictureButton:
      case kSkinSliderThumb:
      case kSkinPictureButtonAlt:
        return applyPictureButton(e);
      case kSkinDrawingPanel:
        return applyBackgroundElement(e, SkinControlKind::DrawingPanel);
      case kSkinLabel:
        return applyBackgroundElement(e, SkinControlKind::Label);
      case kSkinChildWindow:
        return applyChildWindow(e);
      default:
        return true;  // a kind this loader does not know: read and skipped
    }
  }

  // Runs in the order the thumbs were applied; a thumb that appears in two elements is registered
  // twice.
  void registerSliders() {
    for (const PendingSlider& s : pending_) {
      window_.registerSlider(s.thumb, s.track, s.display, s.minimum, s.maximum, s.current, s.placement);
    }
  }

 private:
  // Every control an element needs is looked up before anything is changed,
  // so an element that cannot be applied leaves no half-applied trace.
  bool applyPictureButton(const SkinElement& e) {
    const SkinFoundControl button = window_.findControl(e.tag);
    if (button.kind != SkinControlKind::PictureButton) return false;
    PendingSlider slider;
    if (e.kind == kSkinSliderThumb) {
      const SkinFoundControl track = window_.findControl(e.trackTag);
      // The track must be a picture button too, or the whole element is skipped before anything
      // changes.
      if (track.kind != SkinControlKind::PictureButton) return false;
      SkinControl display = SkinControl::None;
      // A display tag below 1 means the slider has no display; a positive tag that names no edit
      // box skips the element.
      if (e.displayTag >= 1) {
        const SkinFoundControl edit = window_.findControl(e.displayTag);
        if (edit.kind != SkinControlKind::EditBox) return false;
        display = edit.control;
      }
      slider = {button.control, track.control, display, e.minimum, e.maximum, e.current, Placement(e.placementCode)};
      // Re-applying a skin keeps the values the user has set since.
      if (const auto values = window_.registeredSlider(button.control)) {
        slider.minimum = values->minimum;
        slider.maximum = values->maximum;
        slider.current = values->current;
      }
    }
    // Set before the pictures, so each picture stored below is cut with this skin's colour.
    window_.setButtonTransparentColour(button.control, header_.transparentColour);
    moveAndAnchor(button.control, e);
    for (const SkinImageEntry& entry : e.images) {
      // Image ids outside the four states are ignored; subtracting kSkinImageNormal maps the rest
      // to states 0 to 3.
      if (entry.id >= kSkinImageNormal && entry.id <= kSkinImageDisabled) {
        window_.setButtonPicture(button.control, entry.id - kSkinImageNormal, entry.picture);
      }
    }
    // Queued only after every lookup has succeeded and the thumb has been moved, so a skipped
    // thumb leaves no pending slider.
    if (e.kind == kSkinSliderThumb) pending_.push_back(slider);
    return true;
  }

  bool applyBackgroundElement(const SkinElement& e, SkinControlKind kind) {
    const SkinFoundControl control = window_.findControl(e.tag);
    // The kind must match exactly, so a label element whose tag names a drawing panel is skipped.
    if (control.kind != kind) return false;
    moveAndAnchor(control.control, e);
    window_.setBackgroundPicture(control.control, e.picture);
    return true;
  }

  // Child windows are matched by their user-data value, not by tag, and the first match wins. A
  // tag of 0 matches the first child without user data, since userData gives 0 for it.
  bool applyChildWindow(const SkinElement& e) {
    for (SkinControl child : children_) {
      if (window_.userData(child) == e.tag) {
        moveAndAnchor(child, e);
        return true;
      }
    }
    return false;
  }

  // The anchor is registered after the move, so the engine records the
  // distances of the new place inside the newly sized window.
  void moveAndAnchor(SkinControl control, const SkinElement& e) {
    window_.moveControl(control, e.left, e.top, e.width, e.height);
    // Left and top with nothing else is what AnchorDistances holds by default, so that combination
    // is not registered.
    const bool plain = e.anchorLeft && e.anchorTop && !e.anchorRight && !e.anchorBottom;
    if (!plain) window_.registerAnchor(control, e.anchorLeft, e.anchorTop, e.anchorRight, e.anchorBottom);
  }

  // Codes 0 to 4 mean placements -2 to 2; any other code stays out of that
  // range (and clear of overflow), which leaves the thumb's top as it is.
  static int Placement(std::int32_t code) { return code >= INT_MIN + 2 ? code - 2 : code; }

  SkinWindowLayer& window_;
  // Refers to the header inside ApplySkinData's optional, which outlives the applier.
  const SkinHeader& header_;
  // Taken before the header resized the window.
  std::vector<SkinControl> children_;
  std::vector<PendingSlider> pending_;
};

}  // namespace

bool ApplySkinFile(std::string_view path, SkinWindowLayer& window) {
  // The path is GBK text and is converted to UTF-8 before it becomes a filesystem path.
  const std::filesystem::path file(Utf8FromGbk(path));
  std::error_code error;
  // The error_code overload reports a missing or unreachable path as false instead of throwing.
  if (!std::filesystem::is_regular_file(file, error)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() marks a failed read; reaching the end of the file only sets eof. An empty file reaches
  // ApplySkinData and gives false there.
  if (in.bad()) return false;
  return ApplySkinData(data, window);
}

bool ApplySkinData(std::string_view data, SkinWindowLayer& window) {
  if (data.empty()) return false;
  std::vector<SkinControl> children = window.directChildren();
  const std::vector<std::string_view> sections = SplitSkinSections(data);
  const std::optional<SkinHeader> header = ParseSkinHeader(sections.front());
  // A header that does not parse returns before the applier exists, so the window stays untouched.
  if (!header) return false;

  SkinApplier applier(window, *header, std::move(children));
  bool complete = applier.applyHeader();
  // Starts at 1 because section 0 is the header.
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const std::optional<SkinElement> element = ParseSkinElement(sections[i]);
    if (!element || !applier.applyElement(*element)) complete = false;
  }
  // Runs even when some elements failed, so every thumb that was applied gets its slider.
  applier.registerSliders();
  return complete;
}

}  // namespace lumelo
