/*
 * Drives one MediaControl through a flat interface of integer flags. create() builds a host widget
 * under the parent, the MediaControl and its video surface inside the host, then applies default
 * settings and hooks right clicks on the host's widget tree. Each later call checks control_ first
 * and does nothing, or returns 0 or empty, when no control was made. Time getters give "00:00" for
 * empty text, and stop() on a Flash movie keeps its address so that togglePause() can load it
 * again.
 */
#include "streams/wmp/wmp_control.h"

#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "streams/wmp/cached_file_bytes.h"
#include "streams/wmp/media_control.h"
#include "streams/wmp/mpv_video_widget.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// Counts fields split by ':': "01:05" has 2, "1:02:03" has 3, and an empty string has 1.
int partCount(const std::string& text) {
  int parts = 1;
  for (char c : text)
    if (c == ':') ++parts;
  return parts;
}

}  // namespace

std::string JoinTimeText(const std::string& position, const std::string& duration) {
  const std::string p = position.empty() ? "00:00" : position;
  const std::string d = duration.empty() ? "00:00" : duration;
  if (partCount(d) == 2) return p + "/" + d;
  // Example: "01:05" with "1:02:03" gives "00:01:05/1:02:03", so the position gets an hours field;
  // with a two-part duration both are joined as they stand.
  if (partCount(p) == 2) return "00:" + p + "/" + d;
  return p + "/" + d;
}

WmpControl::WmpControl(MpvOptions engineOptions) : engineOptions_(std::move(engineOptions)) {}

WmpControl::~WmpControl() {
  // The video surface gives its render context back before the engine goes.
  delete hostWindow_.data();
}

void WmpControl::create(QWidget* parent, int left, int top, int width, int height, RightClickHandler onRightClick) {
  parentWindow_ = parent;
  // parentWindow_ is stored even when nothing is built; a second call while a control exists
  // builds nothing.
  if (!parent || control_) return;
  auto* host = new QWidget(parent);
  hostWindow_ = host;
  host->setGeometry(left, top, width, height);
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  auto control = std::make_unique<MediaControl>(engineOptions_);
  if (!control->isValid()) {
    // Without a working engine the host is still shown, empty, and control_ stays null, so every
    // other method does nothing.
    host->show();
    return;
  }
  control_ = std::move(control);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CreateMpvVideoWidget(control_->engine(), host));
  host->show();
  // Defaults come only after control_ is set, since each setter does nothing without it: no UI, no
  // context menu, stretched video, full volume.
  setUiMode(0);
  setContextMenu(0);
  setStretchToFit(1);
  setVolume(100);
  // Hooked last, so the video surface already exists and is hooked along with the host.
  installRightClickHook(host, std::move(onRightClick));
}

bool WmpControl::show(int show) {
  // Only 1 shows; any other value hides. The return value tells whether the host is now meant to
  // be visible.
  if (hostWindow_) hostWindow_->setVisible(show == 1);
  return show == 1;
}

void WmpControl::move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (hostWindow_) hostWindow_->setGeometry(left, top, width, height);
}

void WmpControl::setUrl(const std::string& address, AddressOrigin origin) {
  if (control_) control_->setURL(address, origin);
}

int WmpControl::playState() const { return control_ ? control_->playState() : 0; }

bool WmpControl::togglePause() {
  if (!control_) return false;
  // An empty address means stop() cleared a Flash movie: the saved address is loaded again with
  // its origin, and true is returned.
  if (url().empty()) {
    setUrl(savedUrl_, savedOrigin_);
    return true;
  }
  const bool playing = playState() == MediaControl::kPlaying;
  if (playing) control_->controls().pause();
  else control_->controls().play();
  // Returns the state before the toggle: true when it was playing and is now paused.
  return playing;
}

void WmpControl::stop() {
  if (!control_) return;
  control_->controls().stop();
  // fileType() is lower-cased, so "SWF" matches as well. The address is saved and then cleared,
  // and togglePause() restores it.
  if (fileType() == "swf") {
    savedUrl_ = url();
    savedOrigin_ = control_->URLOrigin();
    setUrl("");
  }
}

void WmpControl::setVolume(int volume) {
  if (control_) control_->settings().setVolume(volume);
}

int WmpControl::toggleMute() {
  if (!control_) return 0;
  const double was = control_->settings().mute() ? 1.0 : 0.0;
  // Returns the new state: 1 when the control was unmuted and is now muted, 0 otherwise.
  const int now = std::fabs(was) <= 0.0000001 ? 1 : 0;
  control_->settings().setMute(now == 1);
  return now;
}

std::string WmpControl::positionText() const {
  const std::string text = control_ ? control_->controls().currentPositionString() : std::string();
  return text.empty() ? "00:00" : text;
}

std::string WmpControl::durationText() const {
  const std::string text = control_ ? control_->currentMedia().durationString() : std::string();
  return text.empty() ? "00:00" : text;
}

void WmpControl::setContextMenu(int on) {
  if (control_) control_->setEnableContextMenu(on == 1);
}

void WmpControl::setStretchToFit(int on) {
  if (control_) control_->setStretchToFit(on == 1);
}

void WmpControl::setUiMode(int mode) {
  static const char* const kModes[] = {"none", "invisible", "mini", "full"};
  // 0 none, 1 invisible, 2 mini, 3 full; values outside 0 to 3 are ignored.
  if (control_ && mode >= 0 && mode <= 3) control_->setUiMode(kModes[mode]);
}

double WmpControl::duration() const { return control_ ? control_->currentMedia().duration() : 0; }

double WmpControl::position() const {
  if (!control_) return 0;
  // The control hands the position over as text.
  const std::string text = std::to_string(control_->controls().currentPosition());
  return std::strtod(text.c_str(), nullptr);
}

void WmpControl::seek(int seconds) {
  if (control_) control_->controls().setCurrentPosition(seconds);
}

std::string WmpControl::timeText() const { return JoinTimeText(positionText(), durationText()); }

int WmpControl::bufferingProgress() const { return control_ ? control_->network().bufferingProgress() : 0; }

std::string WmpControl::url() const { return control_ ? control_->URL() : std::string(); }

std::string WmpControl::mediaTitle() const { return control_ ? control_->currentMedia().getItemInfo("Title") : std::string(); }

std::string WmpControl::mediaAuthor() const {
  return control_ ? control_->currentMedia().getItemInfo("Author") : std::string();
}

void WmpControl::setChannel(int mode) {
  if (!control_) return;
  // 0 centres the balance, 1 sends all sound left (-100), 2 sends it right (100); any other value
  // changes nothing.
  if (mode == 0) control_->settings().setBalance(0);
  else if (mode == 1) control_->settings().setBalance(-100);
  else if (mode == 2) control_->settings().setBalance(100);
}

void WmpControl::next() {
  if (control_) control_->controls().next();
}

void WmpControl::previous() {
  if (control_) control_->controls().previous();
}

std::string WmpControl::cachedBytes() const {
  // Nothing is returned until the download has reached 100 percent.
  if (!control_ || downloadProgress() < 100) return {};
  // Looked up by the source address as given: sourceUrl() is lower-cased,
  // which names another file or resource wherever case matters.
  return CachedFileBytes(control_->engine(), control_->sourceAddress());
}

int WmpControl::downloadProgress() const { return control_ ? control_->network().downloadProgress() : 0; }

std::string WmpControl::fileType() const {
  return control_ ? AsciiLower(control_->currentMedia().getItemInfo("FileType")) : std::string();
}

std::string WmpControl::sourceUrl() const {
  return control_ ? AsciiLower(control_->currentMedia().getItemInfo("SourceURL")) : std::string();
}

void WmpControl::setPlayCount(int count) {
  if (control_) control_->settings().setPlayCount(count);
}

}  // namespace lumelo
