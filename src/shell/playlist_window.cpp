/*
 * Builds the playlist window as a frameless tool window: a list frame holding the PlaylistView, a
 * bottom bar of seven icon labels watched through this object's event filter, a hidden hint label,
 * two timers and a context menu, whose actions all leave through the std::function callbacks.
 * Pressing and releasing an icon label shows and hides a pressed-look button behind it and fires
 * the matching callback, and the bottom-right grip starts a system resize. LayoutPlaylistWindow
 * places the list and the bar from the current height; it runs at the end of construction and on
 * every resize, so every child it moves must already exist.
 */
#include "shell/playlist_window.h"

#include <QAction>
#include <QApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "data/pictures/builtin_pictures.h"
#include "shell/playlist_model.h"
#include "shell/playlist_view.h"
#include "skin/design_controls.h"
#include "skin/load_image_from_bytes.h"
#include "skin/qt_text.h"
#include "skin/skin_picture_button.h"
#include "streams/player_state_codes.h"

namespace lumelo {
namespace {

// The width is held by equal minimum and maximum widths; the design height is the starting size,
// and the minimum height is the lower limit only when the screen is tall enough.
constexpr int kWidth = 275;
constexpr int kDesignHeight = 420;
constexpr int kMinimumHeight = 390;

// label is the label's object name, tip its tooltip, and pressedLook the name of the button shown
// while the icon is held; labelLeft and labelTop place the label in the bar frame.
struct IconDesign {
  const char* label;
  const char* tip;
  const char* pressedLook;
  int labelLeft, labelTop;
  int buttonLeft;
};

// In bar order: the labels' places in "外形框2", their pressed-look buttons'
// places in "图片框1".
const IconDesign kIcons[7] = {
    {"透明标签1", "添加", "添加按钮", 12, 166, 6},
    {"透明标签2", "删除", "清除按钮", 47, 94, 42},
    {"透明标签3", "Corda随机DJ慢摇", "保存按钮", 82, 99, 77},
    {"透明标签4", "Corda随机DJ国外", "列表按钮", 116, 96, 112},
    {"透明标签5", "电视台列表", "电视列表按钮", 151, 96, 147},
    {"透明标签6", "Corda随机DJ中文", "mtv按钮", 185, 96, 182},
    {"透明标签7", "Corda随机DJ现场", "mp3按钮", 221, 97, 216},
};
// The pressed-look buttons sit in this order along the bar.
const int kButtonLefts[7] = {6, 42, 77, 112, 147, 182, 216};

// Links an icon index to the group and lowest pick passed to onRandomDj when that icon is pressed.
struct DjIcon {
  int index;
  const char* group;
  int lowestPick;
};
// Icons 0, 1 and 4 have no entry, so pressing them never reaches onRandomDj; 4 opens the channel
// list instead.
const DjIcon kDjIcons[] = {{6, "DJ现场", 1}, {5, "DJ中文", 2}, {3, "DJ国外", 3}, {2, "DJ慢摇", 4}};

}  // namespace

// Qt::Tool with no frame: the window draws its own border in paintEvent, and its height changes
// only through the grip.
PlaylistWindow::PlaylistWindow(PlaylistModel& model, const MediaPlayerPort& player, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("playlistWindow"));
  setWindowTitle(QStringLiteral("Lumelo"));
  resize(kWidth, kDesignHeight);

  auto* close = MakePictureButton(this, "图形按钮关闭列表", 0, 264, 3, 8, 6);
  close->setPicture(SkinPictureButton::Normal, LoadImageFromBytes(BuiltinPicture("playlist-close")));
  SetGbkToolTip(close, "关闭列表");
  connect(close, &QAbstractButton::clicked, this, [this] {
    if (onClose) onClose();
  });

  // Both panels get their real places from LayoutPlaylistWindow; these geometries hold only until
  // it runs.
  barFrame_ = MakePanel(this, "外形框2", 8, 440, 280, 124);
  listFrame_ = MakePanel(this, "外形框1", 0, 35, 274, 424);
  list_ = new PlaylistView(model, player, listFrame_);
  list_->setGeometry(8, 16, 248, 384);
  // buildBar puts its children into barFrame_, so it must run after the bar frame is made.
  buildBar();

  // The label stays hidden; it only stores the text that ScrollTick steps and writes back through
  // hint() and setHint().
  hintLabel_ = MakeTransparentLabel(this, "标签1", "请双击要播放的歌曲", 0, 0, 100, 12);
  SetTextColour(hintLabel_, QColor(68, 75, 80));
  hintLabel_->hide();

  // A hidden one-pixel button whose clicked signal, however it is raised, asks onAddFolder for a
  // folder.
  auto* scanButton = MakeButton(this, "按钮1", "", 0, 0, 1, 1);
  scanButton->hide();
  connect(scanButton, &QPushButton::clicked, this, [this] {
    if (onAddFolder) onAddFolder();
  });

  // The interval is set here but the timer is not started; Shell starts it after wiring its
  // timeout. The scroll timer gets no interval because ShellStatus::setScrollPeriod starts it with
  // one.
  statusTimer_ = new QTimer(this);
  statusTimer_->setObjectName(QStringLiteral(u"时钟1"));
  statusTimer_->setInterval(1000);
  scrollTimer_ = new QTimer(this);
  scrollTimer_->setObjectName(QStringLiteral(u"任务栏滚动时钟"));

  contextMenu_ = new QMenu(this);
  contextMenu_->setObjectName(QStringLiteral(u"播放控制"));
  playItem_ = contextMenu_->addAction(QStringLiteral(u"播放"));
  pauseItem_ = contextMenu_->addAction(QStringLiteral(u"暂停"));
  resumeItem_ = contextMenu_->addAction(QStringLiteral(u"继续"));
  QAction* deleteItem = contextMenu_->addAction(QStringLiteral(u"删除"));
  // Play, pause and resume all end in onPlaySelected; ShowContextMenu decides which of them are
  // shown and enabled.
  for (QAction* item : {playItem_, pauseItem_, resumeItem_}) {
    connect(item, &QAction::triggered, this, [this] {
      if (onPlaySelected) onPlaySelected();
    });
  }
  connect(deleteItem, &QAction::triggered, this, [this] {
    if (onDeleteSelected) onDeleteSelected();
  });

  // Width fixed; height from 390 to the screen's height (no limits on a
  // screen lower than 390).
  const QScreen* screen = QApplication::primaryScreen();
  // With no primary screen the height is 0, which skips the limits just as a screen lower than 390
  // does.
  const int screenHeight = screen ? screen->geometry().height() : 0;
  if (screenHeight >= kMinimumHeight) {
    setMinimumSize(kWidth, kMinimumHeight);
    setMaximumSize(kWidth, screenHeight);
  }
  LayoutPlaylistWindow();
}

PlaylistWindow::~PlaylistWindow() = default;

void PlaylistWindow::buildBar() {
  // The bar picture covers the bar frame and draws the bar image as its palette background.
  barPicture_ = MakePanel(barFrame_, "图片框1", 0, 0, 281, 124);
  QPalette palette = barPicture_->palette();
  palette.setBrush(QPalette::Window, QPixmap::fromImage(LoadImageFromBytes(BuiltinPicture("playlist-bar"))));
  barPicture_->setPalette(palette);
  barPicture_->setAutoFillBackground(true);

  const QImage look = LoadImageFromBytes(BuiltinPicture("bar-button"));
  // Each pressed-look button goes into the bar picture and each label into the bar frame, above
  // the picture, so a label stays visible over its own button.
  for (int i = 0; i < 7; ++i) {
    const IconDesign& design = kIcons[i];
    auto* button = MakeButton(barPicture_, design.pressedLook, "", kButtonLefts[i], 93, 25, 25);
    // pressedLooks_ is attached to each button in turn and given the same image and placement each
    // time.
    pressedLooks_.AttachControl(button);
    pressedLooks_.SetImages(look, look, look, look);
    pressedLooks_.SetPicturePlacement(1);
    button->hide();
    // Hidden and transparent to the mouse, so presses always land on the label and reach
    // eventFilter.
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    icons_[i].pressedLook = button;

    QLabel* label = MakeTransparentLabel(barFrame_, design.label, "", design.labelLeft, design.labelTop, 16, 16);
    SetGbkToolTip(label, design.tip);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    icons_[i].label = label;
  }

  // The grip lives in the bar picture at its bottom-right corner; its vertical place is reset by
  // LayoutPlaylistWindow.
  grip_ = MakeTransparentLabel(barPicture_, "标签右下", "", 259, 97, 20, 25);
  grip_->setCursor(Qt::SizeVerCursor);
  grip_->installEventFilter(this);
}

// The label holds a QString; the hint crosses this boundary as GBK in both directions.
std::string PlaylistWindow::hint() const { return GbkFromQString(hintLabel_->text()); }

void PlaylistWindow::setHint(const std::string& text) { SetGbkText(hintLabel_, text); }

// The play item carries the selected title on every call.
void PlaylistWindow::ShowContextMenu(QPoint at, const std::string& selectedTitle, bool selectedIsCurrent,
                                     int state) {
  playItem_->setVisible(true);
  playItem_->setText(QStringFromGbk("播放:" + selectedTitle));
  // Only the playing and paused states change which of pause and resume is enabled.
  if (state == kStatePlaying) {
    pauseItem_->setEnabled(true);
    resumeItem_->setEnabled(false);
  } else if (state == kStatePaused) {
    pauseItem_->setEnabled(false);
    resumeItem_->setEnabled(true);
  }
  // When the selected row is the one already started, only pause, resume and delete are offered.
  if (selectedIsCurrent) playItem_->setVisible(false);
  contextMenu_->popup(at);
}

// Worked at height 420 with a 124-pixel bar: the list frame starts at y 12 and is 378 high, ending
// at 390; the list is 377 high; the bar starts at 296, so the frame covers the bar's top 94
// pixels. The grip goes 5 pixels below the first label, at y 105.
void PlaylistWindow::LayoutPlaylistWindow() {
  const int height = this->height();
  barFrame_->move(0, barFrame_->y());
  QLabel* first = icons_[0].label;
  first->move(first->x(), 100);
  grip_->move(grip_->x(), first->y() + 5);
  listFrame_->setGeometry(0, 12, listFrame_->width(), height - 42);
  // The list ends one pixel inside its frame, so its last row can be seen
  // whole; a list reaching below the frame would hide its bottom under it.
  list_->setGeometry(1, 1, listFrame_->width() - 1, height - 43);
  barFrame_->move(barFrame_->x(), height - barFrame_->height());
  // The list's frame lies over the upper part of the bar.
  barFrame_->lower();
}

// The base handler runs first, then the children are placed again for the new height.
void PlaylistWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutPlaylistWindow();
}

// The whole window is filled with the darker blue, then the top 12 rows get a gradient ending in
// that same blue so the strip runs into the body. The border rectangle is shrunk by one pixel so
// the one-pixel pen stays inside the widget.
void PlaylistWindow::paintEvent(QPaintEvent*) {
  // The strip above the list, in the main window's blue metal.
  QPainter painter(this);
  QLinearGradient metal(0, 0, 0, 12);
  metal.setColorAt(0, QColor(0xd9, 0xe6, 0xf4));
  metal.setColorAt(1, QColor(0x8f, 0xa9, 0xc9));
  painter.fillRect(rect(), QColor(0x8f, 0xa9, 0xc9));
  painter.fillRect(QRect(0, 0, width(), 12), metal);
  painter.setPen(QColor(0x13, 0x25, 0x3e));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Every icon shows its pressed look on press, but only the DJ icons and the channel icon act on
// press; add and clear wait for the release.
void PlaylistWindow::iconPressed(int index) {
  icons_[index].pressedLook->show();
  // Raising the label keeps it above barPicture_, which holds the button just shown.
  icons_[index].label->raise();
  for (const DjIcon& dj : kDjIcons) {
    if (dj.index == index && onRandomDj) onRandomDj(dj.group, dj.lowestPick);
  }
  if (index == 4 && onChannelList) onChannelList();
}

void PlaylistWindow::iconReleased(int index) {
  icons_[index].pressedLook->hide();
  if (index == 0 && onAddFolder) onAddFolder();
  if (index == 1 && onClearList) onClearList();
}

// Press, release and double-click on an icon label return true for any button, so the label never
// handles them itself; other event types on a label return false, and objects other than the grip
// and the labels go to the base filter.
bool PlaylistWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grip_ && event->type() == QEvent::MouseButtonPress) {
    // Only the height can change: the width is held at 275.
    if (windowHandle()) windowHandle()->startSystemResize(Qt::BottomEdge);
    return true;
  }
  for (int i = 0; i < 7; ++i) {
    if (watched != icons_[i].label) continue;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) iconPressed(i);
        return true;
      case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) iconReleased(i);
        return true;
      case QEvent::MouseButtonDblClick:
        // On the add icon a double-click also asks for a folder, in addition to the release that
        // comes before it.
        if (i == 0 && mouse->button() == Qt::LeftButton && onAddFolder) onAddFolder();
        return true;
      default:
        return false;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace lumelo
