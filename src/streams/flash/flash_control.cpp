/*
 * Implements the Flash player component as a black host widget inside the parent window. On
 * demand, the host holds one PlayerMovie and the libmpv video widget that draws its engine.
 * create() must run first: created() is just whether the host exists, and every property and movie
 * member checks it. Writing Movie swaps both the movie and its video widget, and while a movie
 * runs, the movie queries answer as for a loaded root clip of one frame. The kept properties are
 * plain fields made by one macro, stored and returned by name.
 */
#include "streams/flash/flash_control.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "streams/flash/player_movie.h"
#include "streams/wmp/mpv_video_widget.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// The version of the player the movie was made for (8.0), as major << 16.
constexpr double kFlashVersion = 8 << 16;
// The stage size reported for the root clip's _width and _height; it is not taken from the host
// window.
constexpr int kStageWidth = 320;
constexpr int kStageHeight = 240;

std::string fileNameOf(const std::string& path) {
  // The backslash is searched on character boundaries: it is also a GBK trail byte.
  const std::size_t slash = FindLastText(path, "/");
  const std::size_t backslash = FindLastText(path, "\\");
  // The cut falls after whichever separator comes last, so a/b\c.swf gives c.swf; with neither
  // separator, the whole path is returned.
  std::size_t cut = 0;
  if (slash != std::string::npos) cut = slash + 1;
  if (backslash != std::string::npos) cut = std::max(cut, backslash + 1);
  return path.substr(cut);
}

}  // namespace

FlashControl::FlashControl(MpvOptions engineOptions) : engineOptions_(std::move(engineOptions)) {}

// The host is deleted in the body so that it, and the video widget inside it, go before movie_,
// which as a member is destroyed only after this body returns.
FlashControl::~FlashControl() {
  // The video surface gives its render context back before the engine goes.
  delete hostWindow_.data();
}

// parentWindow_ is recorded before the checks, so a refused call (null parent, or a host made
// already) still replaces it.
bool FlashControl::create(QWidget* parent, int left, int top, int width, int height, RightClickHandler onRightClick) {
  parentWindow_ = parent;
  if (!parent || hostWindow_) return false;
  auto* host = new QWidget(parent);
  hostWindow_ = host;
  // A layout with zero margins, so the video widget that Movie() adds fills the host.
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  // With a black, auto-filled background, the host shows black wherever no video widget covers it,
  // including while no movie runs.
  host->setAutoFillBackground(true);
  QPalette palette = host->palette();
  palette.setColor(QPalette::Window, Qt::black);
  host->setPalette(palette);
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  host->setGeometry(left, top, width, height);
  host->show();
  // A copy is kept so that Movie() can hook each new video widget with the same handler.
  onRightClick_ = onRightClick;
  installRightClickHook(parent, std::move(onRightClick));
  return true;
}

// Returns whether the argument meant showing, even when there is no host to show.
bool FlashControl::show(int show) {
  if (hostWindow_) hostWindow_->setVisible(show == 1);
  return show == 1;
}

// The rectangle is kept even before create(), and the getters return it either way.
void FlashControl::move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (hostWindow_) hostWindow_->setGeometry(left, top, width, height);
}

// --- the movie ----------------------------------------------------------------------

std::string FlashControl::Movie() const { return created() ? members_.movie : std::string(); }

// The path is stored first, so Movie() returns it even when loading then fails or the path unloads
// the movie. The old video widget goes before the movie it draws, in the same order as in the
// destructor.
bool FlashControl::Movie(const std::string& path) {
  if (!created()) return false;
  members_.movie = path;
  delete video_.data();
  movie_.reset();
  // The file name alone is compared in ASCII lower case, so any folder and any letter case match.
  // Any other name leaves no movie and still reports success.
  if (AsciiLower(fileNameOf(path)) != AsciiLower(kPlayerMovieFileName)) return true;
  auto movie = std::make_unique<PlayerMovie>(engineOptions_);
  // A movie that reports itself not valid is dropped, leaving no movie, and the write reports
  // failure.
  if (!movie->isValid()) return false;
  movie_ = std::move(movie);
  QWidget* video = CreateMpvVideoWidget(movie_->engine(), hostWindow_);
  video_ = video;
  hostWindow_->layout()->addWidget(video);
  video->show();
  // The movie's window belongs to the control: right clicks on it are the
  // control's, as they were hooked when the control was made.
  installRightClickHook(video, onRightClick_);
  return true;
}

bool FlashControl::setVariable(const std::string& name, const std::string& value) {
  if (!movie_) return false;
  movie_->setVariable(name, value);
  return true;
}

// This one-argument overload reads, exactly as GetVariable does.
std::string FlashControl::setVariable(const std::string& name) { return GetVariable(name); }

std::string FlashControl::GetVariable(const std::string& name) const { return movie_ ? movie_->variable(name) : std::string(); }

std::string FlashControl::CallFunction(const std::string& request) {
  return movie_ ? movie_->callFunction(request) : std::string();
}

// With a movie, the control reports itself fully loaded (ready state 4, 100 percent) with one
// frame. Frame 0 is the only frame, so FrameNum accepts only 0 and FrameLoaded is true only for 0.
double FlashControl::ReadyState() const { return movie_ ? 4 : 0; }
double FlashControl::TotalFrames() const { return movie_ ? 1 : 0; }
double FlashControl::CurrentFrame() const { return 0; }
double FlashControl::FrameNum() const { return CurrentFrame(); }
bool FlashControl::FrameNum(int frame) { return movie_ && frame == 0; }
bool FlashControl::IsPlaying() const { return movie_ && members_.playing; }
double FlashControl::PercentLoaded() const { return movie_ ? 100 : 0; }
bool FlashControl::FrameLoaded(int frame) const { return movie_ && frame >= 0 && frame < TotalFrames(); }
// The version needs only create(), not a running movie; 8 << 16 is 524288.
double FlashControl::FlashVersion() const { return created() ? kFlashVersion : 0; }

// An empty target counts as the root, as do the three root names. Without a movie nothing is root,
// so every T query answers empty, 0 or -1.
bool FlashControl::isRoot(const std::string& target) const {
  return movie_ && (target == "/" || target == "_root" || target == "_level0" || target.empty());
}

double FlashControl::TCurrentFrame(const std::string& target) const { return isRoot(target) ? 0 : -1; }
std::string FlashControl::TCurrentLabel(const std::string&) const { return {}; }

// The movie's root clip, by the property numbers of the Flash control.
std::string FlashControl::TGetProperty(const std::string& target, int property) const {
  // A target other than the root, or a property number not listed, gives the empty text.
  if (!isRoot(target)) return {};
  switch (property) {
    case 0:   // _x
    case 1:   // _y
    case 10:  // _rotation
      return "0";
    case 2:  // _xscale
    case 3:  // _yscale
    case 6:  // _alpha
      return "100";
    case 4:   // _currentframe
    case 5:   // _totalframes
    case 12:  // _framesloaded
      return "1";
    case 7:  // _visible
      return "1";
    case 8:  // _width
      return std::to_string(kStageWidth);
    case 9:  // _height
      return std::to_string(kStageHeight);
    case 11:  // _target
      return "/";
    case 15:  // _url
      return members_.movie;
    default:
      return {};
  }
}

double FlashControl::TGetPropertyNum(const std::string& target, int property) const {
  // strtod on the text: property 8 gives 320, and an empty text (non-root target or unlisted
  // property) gives 0.
  return std::strtod(TGetProperty(target, property).c_str(), nullptr);
}

double FlashControl::TGetPropertyAsNumber(const std::string& target, int property) const {
  return TGetPropertyNum(target, property);
}

// --- kept properties ------------------------------------------------------------------

#define LUMELO_FLASH_PROPERTY(Name, field, GetType, PutType, empty)       \
  GetType FlashControl::Name() const { return created() ? GetType(members_.field) : GetType(empty); } \
  bool FlashControl::Name(PutType value) {                                 \
    if (!created()) return false;                                          \
    members_.field = value;                                                \
    return true;                                                           \
  }

// Each line defines a getter and a setter. Before create(), the getter gives the macro's last
// argument and the setter refuses. Integer fields read back as double through GetType, so
// Quality(3) followed by Quality() gives 3.0. Defaults in Members, such as playing being true,
// show only once created.
LUMELO_FLASH_PROPERTY(Playing, playing, bool, bool, false)
LUMELO_FLASH_PROPERTY(Quality, quality, double, int, 0)
LUMELO_FLASH_PROPERTY(ScaleMode, scaleMode, double, int, 0)
LUMELO_FLASH_PROPERTY(AlignMode, alignMode, double, int, 0)
LUMELO_FLASH_PROPERTY(BackgroundColor, backgroundColor, double, int, 0)
LUMELO_FLASH_PROPERTY(Loop, loop, bool, bool, false)
LUMELO_FLASH_PROPERTY(WMode, wmode, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(SAlign, salign, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(Menu, menu, bool, bool, false)
LUMELO_FLASH_PROPERTY(Base, base, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(Scale, scale, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(DeviceFont, deviceFont, bool, bool, false)
LUMELO_FLASH_PROPERTY(EmbedMovie, embedMovie, bool, bool, false)
LUMELO_FLASH_PROPERTY(BGColor, bgColor, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(Quality2, quality2, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(SWRemote, swRemote, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(FlashVars, flashVars, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(AllowScriptAccess, allowScriptAccess, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(MovieData, movieData, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(InlineData, inlineData, double, int, 0)
LUMELO_FLASH_PROPERTY(SeamlessTabbing, seamlessTabbing, bool, bool, false)
LUMELO_FLASH_PROPERTY(Profile, profile, bool, bool, false)
LUMELO_FLASH_PROPERTY(ProfileAddress, profileAddress, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(ProfilePort, profilePort, double, int, 0)
LUMELO_FLASH_PROPERTY(AllowNetworking, allowNetworking, std::string, const std::string&, "")
LUMELO_FLASH_PROPERTY(AllowFullScreen, allowFullScreen, std::string, const std::string&, "")

#undef LUMELO_FLASH_PROPERTY

}  // namespace lumelo
