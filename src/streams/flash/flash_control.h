// FlashControl: the Flash player component that hosts the player movie in a
// child window, with the Flash control's members one by one.
//
// Properties are read by the member's name and written by the same name
// with a value ("Movie()" / "Movie(path)"); methods keep their names
// ("CallFunction", "IsPlaying"). Every write and call returns whether the
// component took it. The component runs one movie, the native player movie:
// writing "Movie" with a path whose file name is kPlayerMovieFileName
// loads it (no file is read), any other path unloads it. Wired members:
// "Movie", "setVariable", "GetVariable", "CallFunction", "AllowFullScreen",
// "PercentLoaded", "IsPlaying" and the frame queries; the others are kept
// and returned. Until create() succeeds, and for movie members while no
// movie runs, reads give "", 0 or false and writes do nothing. Texts are
// GBK. Qt thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

#include "streams/wmp/mpv_handle.h"
#include "streams/wmp/right_click_hook.h"

namespace lumelo {

class PlayerMovie;

// The file name under which the component knows the player movie.
inline constexpr char kPlayerMovieFileName[] = "ZevoPlay.Swf";

class FlashControl {
 public:
  // `engineOptions` go to the movie's libmpv engine (tests choose "ao=null").
  explicit FlashControl(MpvOptions engineOptions = {});
  // Takes the host window with it.
  ~FlashControl();
  FlashControl(const FlashControl&) = delete;
  FlashControl& operator=(const FlashControl&) = delete;

  // Makes the host window (a child of `parent` at the rectangle) and hooks
  // right clicks on the parent and everything in it, the host included.
  // False, making nothing, when `parent` is null.
  bool create(QWidget* parent, int left, int top, int width, int height, RightClickHandler onRightClick = {});
  QWidget* parentWindow() const { return parentWindow_; }
  QWidget* hostWindow() const { return hostWindow_; }
  bool show(int show);
  void move(int left, int top, int width, int height);
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The running movie, or null.
  PlayerMovie* movie() const { return movie_.get(); }

  bool setVariable(const std::string& name, const std::string& value);
  std::string setVariable(const std::string& name);  // the variable's value
  double ReadyState() const;
  double TotalFrames() const;
  bool Playing() const;
  bool Playing(bool playing);
  double Quality() const;
  bool Quality(int quality);
  double ScaleMode() const;
  bool ScaleMode(int mode);
  double AlignMode() const;
  bool AlignMode(int mode);
  double BackgroundColor() const;
  bool BackgroundColor(int color);
  bool Loop() const;
  bool Loop(bool loop);
  std::string Movie() const;
  bool Movie(const std::string& path);
  double FrameNum() const;
  bool FrameNum(int frame);
  double CurrentFrame() const;
  bool IsPlaying() const;
  double PercentLoaded() const;
  bool FrameLoaded(int frame) const;
  double FlashVersion() const;
  std::string WMode() const;
  bool WMode(const std::string& mode);
  std::string SAlign() const;
  bool SAlign(const std::string& align);
  bool Menu() const;
  bool Menu(bool menu);
  std::string Base() const;
  bool Base(const std::string& base);
  std::string Scale() const;
  bool Scale(const std::string& scale);
  bool DeviceFont() const;
  bool DeviceFont(bool on);
  bool EmbedMovie() const;
  bool EmbedMovie(bool on);
  std::string BGColor() const;
  bool BGColor(const std::string& color);
  std::string Quality2() const;
  bool Quality2(const std::string& quality);
  double TCurrentFrame(const std::string& target) const;
  std::string TCurrentLabel(const std::string& target) const;
  std::string GetVariable(const std::string& name) const;
  std::string TGetProperty(const std::string& target, int property) const;
  double TGetPropertyNum(const std::string& target, int property) const;
  double TGetPropertyAsNumber(const std::string& target, int property) const;
  std::string SWRemote() const;
  bool SWRemote(const std::string& value);
  std::string FlashVars() const;
  bool FlashVars(const std::string& vars);
  std::string AllowScriptAccess() const;
  bool AllowScriptAccess(const std::string& access);
  std::string MovieData() const;
  bool MovieData(const std::string& data);
  double InlineData() const;
  bool InlineData(int data);
  bool SeamlessTabbing() const;
  bool SeamlessTabbing(bool on);
  bool Profile() const;
  bool Profile(bool on);
  std::string ProfileAddress() const;
  bool ProfileAddress(const std::string& address);
  double ProfilePort() const;
  bool ProfilePort(int port);
  std::string CallFunction(const std::string& request);
  std::string AllowNetworking() const;
  bool AllowNetworking(const std::string& value);
  std::string AllowFullScreen() const;
  bool AllowFullScreen(const std::string& value);

 private:
  // The control's kept properties, with the Flash control's defaults.
  struct Members {
    bool playing = true;
    int quality = 1;
    int scaleMode = 0;
    int alignMode = 0;
    int backgroundColor = -1;
    bool loop = true;
    std::string movie;
    std::string wmode = "Window";
    std::string salign;
    bool menu = true;
    std::string base;
    std::string scale = "ShowAll";
    bool deviceFont = false;
    bool embedMovie = false;
    std::string bgColor;
    std::string quality2 = "High";
    std::string swRemote;
    std::string flashVars;
    std::string allowScriptAccess = "sameDomain";
    std::string movieData;
    int inlineData = 0;
    bool seamlessTabbing = true;
    bool profile = false;
    std::string profileAddress;
    int profilePort = 0;
    std::string allowNetworking = "all";
    std::string allowFullScreen = "false";
  };

  bool created() const { return hostWindow_ != nullptr; }
  bool isRoot(const std::string& target) const;

  MpvOptions engineOptions_;
  Members members_;
  std::unique_ptr<PlayerMovie> movie_;
  QPointer<QWidget> hostWindow_;
  QPointer<QWidget> video_;
  QPointer<QWidget> parentWindow_;
  RightClickHandler onRightClick_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace lumelo
