// The video window, docked right of the main window: one area that shows
// the web page, the result list, the active player's video or the camera,
// with a time text for full screen, edge handles for resizing, a context
// menu for the compact and full modes, and the once-a-second progress sync.
//
// It gives the media player its surfaces when it is made. Interface thread
// only.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "online/function_window.h"
#include "text/deployment.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QTreeWidget;

namespace lumelo {

class CameraWindow;
class MediaPlayerPort;
class WebPagePort;

class VideoWindow : public QWidget {
  Q_OBJECT

 public:
  // Makes the players' surfaces in this window; the function window is
  // made with `owner` as its owner, the camera window inside this one.
  VideoWindow(MediaPlayerPort& player, QWidget* owner);
  ~VideoWindow() override;

  FunctionWindow& functionWindow() const { return *functionWindow_; }
  CameraWindow& cameraWindow() const { return *cameraWindow_; }
  QTreeWidget& resultList() const { return *resultList_; }
  QWidget& webArea() const { return *webArea_; }
  // The browser of the web page view; null until that view was first shown.
  WebPagePort* webPage() const { return webPage_.get(); }
  QTimer& syncTimer() const { return *syncTimer_; }

  // Shows one view, as the function window's buttons ask.
  void showView(VideoView view);
  // The docked mode (the hidden item "播放器全屏" ticked).
  bool docked() const;
  // Relayout for the window's size.
  void relayout();
  void setTimeCopy(const std::string& text);
  // Double-click on the video: full screen and back, in the video view
  // while playing or paused.
  void toggleFullScreen();

  // Makes the browser with `make` the first time the web page view is
  // shown, inside "超文本浏览框1", and opens the deployment's start page in
  // it. Without it the area stays blank.
  using WebPageFactory = std::function<std::unique_ptr<WebPagePort>(QWidget* parent)>;
  void setWebPage(const Deployment& deployment, WebPageFactory make);
  // Shows `address` in the browser, once it is made.
  void navigateWebPage(const std::string& address);
  // A link of the web page asks for a new window (see NewWindowRequest).
  std::function<void(const std::string& address)> onNewWindow;

  // The web page view sets the playlist window's height; leaving full
  // screen reads it and asks the main window to dock its windows again.
  std::function<void(int height)> setPlaylistHeight;
  std::function<int()> playlistHeight;
  std::function<void()> onRedock;
  // The progress bar of the main window: read its maximum, write both.
  std::function<void()> onSyncTick;
  // "精简模式" (true) and "完整模式" (false).
  std::function<void(bool compact)> onCompactMode;

  // The first show makes the shared OpenGL context first: the players'
  // video and the browser may draw with OpenGL here.
  void setVisible(bool visible) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Esc leaves full screen.
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MediaPlayerPort& player_;
  FunctionWindow* functionWindow_ = nullptr;
  CameraWindow* cameraWindow_ = nullptr;
  QWidget* webArea_ = nullptr;
  QLabel* sidePicture_ = nullptr;
  QTreeWidget* resultList_ = nullptr;
  QLabel* overlay_ = nullptr;
  QLabel* timeCopy_ = nullptr;
  QWidget* frameLines_[4] = {};
  QLabel* handles_[5] = {};
  QTimer* syncTimer_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  QAction* dockedItem_ = nullptr;

  void makeWebPage();
  WebPageFactory makeWebPage_;
  std::string webStartAddress_;
  std::unique_ptr<WebPagePort> webPage_;
};

}  // namespace lumelo
