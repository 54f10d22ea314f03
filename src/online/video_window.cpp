/*
 * Builds the video window, a frameless tool window whose area shows one of four views: web page,
 * result list, video or camera. showView switches the player, web area, list, side picture and
 * camera window for a view and then restacks them. Transparent labels on the edges act as resize
 * handles, and a full-area overlay turns presses into moves, the context menu and double-click
 * full screen through eventFilter. relayout places every child from the current size on each
 * resize. The web page is made once, from the factory given to setWebPage, when the web view is
 * first visible, and a one-second timer forwards ticks to onSyncTick.
 */
#include "online/video_window.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

#include "data/pictures/builtin_pictures.h"
#include "online/camera_window.h"
#include "online/gl_share_context.h"
#include "online/web_page_port.h"
#include "skin/design_controls.h"
#include "skin/load_image_from_bytes.h"
#include "skin/qt_text.h"
#include "streams/media_player_port.h"
#include "streams/player_state_codes.h"

namespace lumelo {
namespace {

// The docked size. The side picture takes the rightmost 100 pixels beside the web area.
constexpr int kWidth = 532;
constexpr int kHeight = 455;
constexpr int kSidePictureWidth = 100;

struct Handle {
  const char* name;
  Qt::Edges edges;
  Qt::CursorShape cursor;
};
// kHandles[i] and handles_[i] describe the same handle, indexed by the enum below, so the two
// orders must match.
const Handle kHandles[5] = {
    {"标签上", Qt::TopEdge, Qt::SizeVerCursor},
    {"标签下", Qt::BottomEdge, Qt::SizeVerCursor},
    {"标签右", Qt::RightEdge, Qt::SizeHorCursor},
    {"标签右上", Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor},
    {"标签右下", Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor},
};
enum { kTop, kBottom, kRight, kTopRight, kBottomRight };

QSize ScreenSize() {
  const QScreen* screen = QApplication::primaryScreen();
  // Falls back to the docked size when there is no primary screen.
  return screen ? screen->geometry().size() : QSize(kWidth, kHeight);
}

}  // namespace

VideoWindow::VideoWindow(MediaPlayerPort& player, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), player_(player) {
  setObjectName(QStringLiteral("videoWindow"));
  setWindowTitle(QStringLiteral("Lumelo"));
  resize(kWidth, kHeight);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);

  // Stops short of the side picture: 532 - 2 - 100 = 430 pixels wide when docked.
  webArea_ = MakePanel(this, "超文本浏览框1", 1, 1, kWidth - 2 - kSidePictureWidth, kHeight - 2);
  QPalette web = webArea_->palette();
  web.setColor(QPalette::Window, Qt::white);
  webArea_->setPalette(web);
  webArea_->setAutoFillBackground(true);
  sidePicture_ = new QLabel(this);
  sidePicture_->setObjectName(QStringLiteral(u"图片框1"));
  sidePicture_->setScaledContents(true);
  sidePicture_->setPixmap(QPixmap::fromImage(LoadImageFromBytes(BuiltinPicture("web-side-picture"))));

  resultList_ = new QTreeWidget(this);
  resultList_->setObjectName(QStringLiteral(u"超级列表框1"));
  resultList_->setRootIsDecorated(false);
  resultList_->setHeaderLabels({QStringLiteral(u"序号"), QStringLiteral(u"歌曲名称"), QStringLiteral(u"网络地址")});
  resultList_->setColumnWidth(0, 120);
  resultList_->setColumnWidth(1, 320);
  // The hidden address column is what ResultListRows reads, with its stored bytes, for the
  // selected row.
  resultList_->setColumnHidden(2, true);
  resultList_->hide();

  // The players' surfaces, then everything that lies over them.
  player_.create(this, 1, 30, kWidth - 2, kHeight - 32, [this](int, int, int) {
    // Whatever the player reports, the menu opens at the cursor only while docked.
    if (docked()) contextMenu_->popup(QCursor::pos());
  });

  overlay_ = MakeTransparentLabel(this, "透明标签1", "", 1, 1, kWidth - 2, kHeight - 2);
  // The overlay covers the whole window, and eventFilter handles its presses.
  overlay_->installEventFilter(this);
  timeCopy_ = MakeTransparentLabel(this, "透明标签2", "", kWidth - 130, 1, 100, 20);
  timeCopy_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetTextColour(timeCopy_, QColor(0xa8, 0xd8, 0xff));
  // The time copy shows only in full screen. toggleFullScreen shows and hides it.
  timeCopy_->hide();

  const char* lines[4] = {"顶部外形框", "底部外形框", "左边外形框", "右边外形框"};
  for (int i = 0; i < 4; ++i) {
    // Made at 1x1 and placed below, each one pixel thick along one edge.
    frameLines_[i] = MakePanel(this, lines[i], 0, 0, 1, 1);
    QPalette line = frameLines_[i]->palette();
    line.setColor(QPalette::Window, QColor(0x13, 0x25, 0x3e));
    frameLines_[i]->setPalette(line);
    frameLines_[i]->setAutoFillBackground(true);
  }
  frameLines_[0]->setGeometry(0, 1, kWidth, 1);
  frameLines_[1]->setGeometry(0, kHeight - 1, kWidth, 1);
  frameLines_[2]->setGeometry(1, 0, 1, kHeight);
  frameLines_[3]->setGeometry(kWidth - 1, 0, 1, kHeight);

  for (int i = 0; i < 5; ++i) {
    // Each handle starts at 5x5. relayout stretches the edge handles along their sides.
    handles_[i] = MakeTransparentLabel(this, kHandles[i].name, "", 0, 0, 5, 5);
    handles_[i]->setCursor(kHandles[i].cursor);
    handles_[i]->installEventFilter(this);
  }

  syncTimer_ = new QTimer(this);
  syncTimer_->setObjectName(QStringLiteral(u"播放器实时时钟"));
  syncTimer_->setInterval(1000);
  connect(syncTimer_, &QTimer::timeout, this, [this] {
    if (onSyncTick) onSyncTick();
  });
  syncTimer_->start();

  contextMenu_ = new QMenu(this);
  contextMenu_->setObjectName(QStringLiteral(u"右键菜单"));
  connect(contextMenu_->addAction(QStringLiteral(u"精简模式")), &QAction::triggered, this, [this] {
    if (onCompactMode) onCompactMode(true);
  });
  connect(contextMenu_->addAction(QStringLiteral(u"完整模式")), &QAction::triggered, this, [this] {
    if (onCompactMode) onCompactMode(false);
  });
  // This item holds the docked state that docked() reads. It is never shown in the menu, so only
  // toggleFullScreen changes it.
  dockedItem_ = contextMenu_->addAction(QStringLiteral(u"播放器全屏"));
  dockedItem_->setCheckable(true);
  dockedItem_->setChecked(true);
  dockedItem_->setVisible(false);

  // Parented to the owner, not to this window. Its buttons drive this window's views and the
  // camera.
  functionWindow_ = new FunctionWindow(owner);
  cameraWindow_ = new CameraWindow(this);
  functionWindow_->onViewButton = [this](VideoView view) { showView(view); };
  functionWindow_->onSnapshot = [this] { cameraWindow_->snapshot(); };
  functionWindow_->onRecord = [this] { cameraWindow_->record(); };
  functionWindow_->onStopRecording = [this] { cameraWindow_->stopRecording(); };

  // relayout needs every child made above. showView then starts on the web page, though the page
  // itself is made only once the window is visible.
  relayout();
  showView(VideoView::kWebPage);
}

VideoWindow::~VideoWindow() = default;

bool VideoWindow::docked() const { return dockedItem_->isChecked(); }

void VideoWindow::setTimeCopy(const std::string& text) { SetGbkText(timeCopy_, text); }

void VideoWindow::showView(VideoView view) {
  // Frame lines show for the web page, keep their current state for the result list, and hide for
  // video and camera.
  const bool frames = view == VideoView::kWebPage ? true : (view == VideoView::kResultList ? frameLines_[0]->isVisible() : false);
  switch (view) {
    case VideoView::kWebPage:
      player_.setVisible(0);
      player_.setVideoRect(0, 0, 0, 0);
      webArea_->show();
      // Only when already visible. Otherwise showEvent makes the page later.
      if (isVisible()) makeWebPage();
      resultList_->hide();
      sidePicture_->show();
      cameraWindow_->hide();
      resize(kWidth, kHeight);
      // The playlist height is set only when the callback is set.
      if (setPlaylistHeight) setPlaylistHeight(420);
      break;
    case VideoView::kResultList:
      player_.setVisible(0);
      player_.setVideoRect(0, 0, 0, 0);
      webArea_->hide();
      resultList_->show();
      sidePicture_->hide();
      cameraWindow_->hide();
      break;
    case VideoView::kVideo:
      // The video fills the window inside the one-pixel border: at 532x455 that is 1, 1, 530, 453.
      player_.setVideoRect(1, 1, width() - 2, height() - 2);
      player_.setVisible(1);
      webArea_->hide();
      resultList_->hide();
      sidePicture_->hide();
      cameraWindow_->hide();
      break;
    case VideoView::kCamera:
      player_.setVisible(0);
      player_.setVideoRect(0, 0, 0, 0);
      webArea_->hide();
      sidePicture_->hide();
      cameraWindow_->cover();
      cameraWindow_->show();
      cameraWindow_->raise();
      break;
  }
  for (QWidget* line : frameLines_) line->setVisible(frames);
  functionWindow_->markView(view);
  // The web page and the list lie over the overlay; the overlay lies over
  // the players.
  overlay_->raise();
  resultList_->raise();
  webArea_->raise();
  sidePicture_->raise();
  // The camera covers them all, the list too when the list stays shown.
  cameraWindow_->raise();
  for (QLabel* handle : handles_) handle->raise();
  timeCopy_->raise();
}

void VideoWindow::relayout() {
  const int w = width();
  const int h = height();
  QLabel* topRight = handles_[kTopRight];
  QLabel* bottomRight = handles_[kBottomRight];
  // The right-hand corners are placed first because the edge handles' lengths leave room for them.
  // At 532x455 the top handle spans 527 pixels, the bottom sits at y 453, and the right handle
  // sits at x 530, from y 5, 445 tall.
  topRight->move(w - topRight->width(), 0);
  bottomRight->move(w - bottomRight->width(), h - bottomRight->height());
  handles_[kTop]->setGeometry(0, 0, w - topRight->width(), handles_[kTop]->height());
  handles_[kBottom]->setGeometry(0, h - 2, w - bottomRight->width(), handles_[kBottom]->height());
  handles_[kRight]->setGeometry(w - 2, topRight->height(), handles_[kRight]->width(),
                                h - topRight->height() - bottomRight->height());
  overlay_->setGeometry(1, 1, w - 2, h - 2);
  // The video rectangle follows the size only in the video view, so a hidden player keeps its
  // empty rectangle.
  if (functionWindow_ && functionWindow_->activeView() == VideoView::kVideo) player_.setVideoRect(1, 1, w - 2, h - 2);
  if (cameraWindow_ && cameraWindow_->isVisible()) cameraWindow_->setGeometry(0, 0, w - 2, h - 2);
  resultList_->setGeometry(1, 1, w - 2, h - 2);
  timeCopy_->move(w - timeCopy_->width() - 30, 1);
  // std::max stops the width going negative in a window narrower than 102 pixels.
  webArea_->setGeometry(1, 1, std::max(0, w - 2 - kSidePictureWidth), h - 2);
  sidePicture_->setGeometry(w - 1 - kSidePictureWidth, 1, kSidePictureWidth, h - 2);
}

void VideoWindow::toggleFullScreen() {
  // Docked: enter full screen. Undocked: return to the docked layout.
  if (docked()) {
    // Full screen only for a video that plays or is paused.
    if (functionWindow_->activeView() != VideoView::kVideo) return;
    const int state = player_.state();
    if (state != kStatePaused && state != kStatePlaying) return;
    dockedItem_->setChecked(false);
    const QSize screen = ScreenSize();
    // Covers the primary screen from its origin. The handles hide so that no resize starts from
    // the screen edges.
    setGeometry(0, 0, screen.width(), screen.height());
    player_.setVideoRect(0, 0, screen.width(), screen.height());
    timeCopy_->show();
    for (QLabel* handle : handles_) handle->hide();
    raise();
    activateWindow();
    setFocus();
    return;
  }
  // Leaving is always possible, also after the video has ended.
  dockedItem_->setChecked(true);
  // Takes the function window's width and the playlist height plus 35. With no playlistHeight
  // callback that is 455 - 35 + 35 = 455.
  resize(functionWindow_->width(), (playlistHeight ? playlistHeight() : kHeight - 35) + 35);
  if (onRedock) onRedock();
  timeCopy_->hide();
  for (QLabel* handle : handles_) handle->show();
}

void VideoWindow::setWebPage(const Deployment& deployment, WebPageFactory make) {
  // Only stores the start address and the factory. Nothing is made until makeWebPage.
  webStartAddress_ = "http://" + deployment.productWebHost + "/corda/index.asp";
  makeWebPage_ = std::move(make);
}

void VideoWindow::navigateWebPage(const std::string& address) {
  // Does nothing until the page exists.
  if (webPage_) webPage_->navigate(address);
}

void VideoWindow::makeWebPage() {
  if (webPage_ || !makeWebPage_) return;
  // One try: a module that did not load is not asked again.
  const WebPageFactory make = std::exchange(makeWebPage_, nullptr);
  webPage_ = make(webArea_);
  if (!webPage_) return;
  auto* layout = new QVBoxLayout(webArea_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(webPage_->widget());
  // Page requests for a new window go through this window's own callback, which may be unset.
  webPage_->onNewWindow = [this](const std::string& address) {
    if (onNewWindow) onNewWindow(address);
  };
  webPage_->navigate(webStartAddress_);
}

void VideoWindow::setVisible(bool visible) {
  // The shared GL context is made before the widget becomes visible.
  if (visible) MakeGlobalShareContext();
  QWidget::setVisible(visible);
}

void VideoWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // After this show has painted: the browser takes a moment to come up.
  if (!webPage_ && makeWebPage_)
    QTimer::singleShot(0, this, [this] {
      if (isVisible() && functionWindow_->activeView() == VideoView::kWebPage) makeWebPage();
    });
}

void VideoWindow::keyPressEvent(QKeyEvent* event) {
  // Escape only leaves full screen. Docked, the key goes to the base class.
  if (event->key() == Qt::Key_Escape && !docked()) {
    toggleFullScreen();
    return;
  }
  QWidget::keyPressEvent(event);
}

void VideoWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void VideoWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Black under every child, matching the palette.
  painter.fillRect(rect(), Qt::black);
}

// Handles start a system resize of their edges on a left press. The overlay's presses depend on
// the dock state, and other watched objects go to QWidget.
bool VideoWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only mouse events are taken as mouse events.
  const bool isMouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  const auto* mouse = isMouse ? static_cast<QMouseEvent*>(event) : nullptr;
  for (int i = 0; i < 5; ++i) {
    // The press type is tested before mouse is read, so mouse is not null here.
    if (watched == handles_[i] && event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
      if (windowHandle()) windowHandle()->startSystemResize(kHandles[i].edges);
      return true;
    }
  }
  if (watched != overlay_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // In full screen, presses on the overlay are swallowed, so there is no move and no menu from
      // it.
      if (!docked()) return true;
      if (mouse->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
      if (mouse->button() == Qt::RightButton) contextMenu_->popup(mouse->globalPosition().toPoint());
      return true;
    case QEvent::MouseButtonDblClick:
      // Works in both states. In full screen it is the way back besides Escape.
      if (mouse->button() == Qt::LeftButton) toggleFullScreen();
      return true;
    case QEvent::KeyPress:
      return false;
    default:
      return false;
  }
}

}  // namespace lumelo
