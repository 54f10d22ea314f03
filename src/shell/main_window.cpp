/*
 * A frameless, skinned main player window. It builds hidden QSliders that hold the volume and
 * progress values, while skin picture buttons draw the thumbs and tracks. A 100 ms timer reads the
 * skin sliders back and passes changes the user made to callbacks. Menu items are kept in items_
 * under their GBK text, with a "播放/" prefix for the hidden menu, and syncFlags copies the shared
 * PlayerFlags into their ticks. Every callback is a std::function member that may be empty and is
 * checked before each call. The constructor must build the menus before syncFlags, because menu
 * lookups are dereferenced unchecked.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include "data/pictures/builtin_pictures.h"
#include "shell/app_icon.h"
#include "skin/design_controls.h"
#include "skin/load_image_from_bytes.h"
#include "skin/qt_text.h"
#include "skin/skin_picture_button.h"
#include "skin/skin_widget_layer.h"

namespace lumelo {
namespace {

// Texts on the display wells of the skin.
const QColor kDisplayText(0xa8, 0xd8, 0xff);

// One skin picture button: `name` becomes its object name and is what FindControl looks it up by
// later; `tag` is passed to MakePictureButton; the geometry is in window pixels of the 287×144
// design.
struct PictureButtonDesign {
  const char* name;
  int tag;
  int left, top, width, height;
};

// In the order of the window's design.
const PictureButtonDesign kPictureButtons[] = {
    {"图形按钮3", 0, 257, 47, 9, 9},
    {"图形按钮2", 0, 257, 57, 9, 9},
    {"图形按钮1", 0, 257, 47, 9, 9},
    {"图形按钮音量滑块", 7, 171, 60, 21, 7},
    {"图形按钮进度滑块", 12, 10, 73, 29, 7},
    {"图形按钮主菜单", 1, 4, 1, 17, 17},
    {"图形按钮最小化", 2, 243, 2, 10, 8},
    {"图形按钮还原", 3, 253, 2, 10, 8},
    {"图形按钮关闭", 4, 263, 2, 10, 8},
    {"图形按钮静音", 5, 207, 38, 17, 16},
    {"图形按钮音量滑条", 6, 130, 62, 62, 4},
    {"功能窗口开关", 8, 195, 59, 22, 9},
    {"视频窗口开关", 9, 218, 59, 22, 9},
    {"图形按钮播放列表开关", 10, 241, 59, 22, 9},
    {"图形按钮进度滑条", 11, 8, 75, 259, 4},
    {"图形按钮上一曲", 13, 20, 89, 15, 13},
    {"图形按钮下一曲", 14, 40, 89, 15, 13},
    {"图形按钮停止", 15, 64, 89, 15, 13},
    {"图形按钮播放", 16, 87, 89, 15, 13},
    {"图形按钮打开歌曲", 17, 130, 89, 15, 13},
};

// Pairs of control object name and GBK tip text; attachToolTips looks each control up by name, so
// every name here must match one made from kPictureButtons.
const std::pair<const char*, const char*> kToolTips[] = {
    {"图形按钮关闭", "关闭"},       {"图形按钮还原", ""},           {"图形按钮静音", "静音"},
    {"图形按钮停止", "停止"},       {"图形按钮播放", "播放/暂停"},  {"图形按钮最小化", "最小化"},
    {"图形按钮上一曲", "上一首"},   {"图形按钮下一曲", "下一首"},   {"图形按钮打开歌曲", "打开歌曲"},
    {"图形按钮播放列表开关", "播放列表"}, {"图形按钮1", "左声道"}, {"图形按钮2", "右声道"},
    {"图形按钮3", "立体声"},
};

// Small picture of a channel key: the skin carries none for these three.
QImage ChannelKey(const QColor& face) {
  // 9×9 matches the size the channel keys have in kPictureButtons; the transparent fill leaves
  // only the disc visible.
  QImage image(9, 9, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0x13, 0x25, 0x3e));
  painter.setBrush(face);
  // The disc is inset by one pixel so its antialiased outline is not clipped at the image's edges.
  painter.drawEllipse(QRectF(1, 1, 7, 7));
  return image;
}

}  // namespace

// With no system caption, moving the window is handled by eventFilter and startDrag on three
// labels.
MainWindow::MainWindow(PlayerFlags& flags) : QWidget(nullptr, Qt::FramelessWindowHint), flags_(flags) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Lumelo"));
  setWindowIcon(AppIcon());
  // The controls below are placed in this 287×144 coordinate space.
  setGeometry(50, 50, 287, 144);
  buildControls();
  buildMenus();
  attachToolTips();
  syncFlags();
}

MainWindow::~MainWindow() { removeTrayIcon(); }

void MainWindow::buildControls() {
  // Labels first: picture buttons lie above them ("播放长度" overlaps the
  // volume track).
  volume_ = new QSlider(Qt::Horizontal, this);
  volume_->setObjectName(QStringLiteral(u"音量拉动"));
  volume_->setGeometry(48, 32, 120, 24);
  volume_->setRange(0, 100);
  // Starts at full volume; applySkin later copies this value into the skin's volume thumb.
  volume_->setValue(100);
  volume_->hide();  // the skin's thumb and track stand for it

  // One of the three labels that drag the window; a right press on it opens controlMenu_.
  topStrip_ = MakeTransparentLabel(this, "播放长度1", "", 6, -3, 234, 20);
  auto* logo = MakeButton(this, "按钮5", "", 4, 0, 18, 18);
  logoButton_.MakeButton(logo);
  logoButton_.SetImagesFromBytes(BuiltinPicture("logo-normal"), BuiltinPicture("logo-normal"),
                                 BuiltinPicture("logo-pressed"), BuiltinPicture("logo-pressed"));
  logoButton_.SetPicturePlacement(1);
  channelLabel_ = MakeTransparentLabel(this, "声道标签", "立体声", 224, 87, 40, 20);

  progress_ = new QSlider(Qt::Horizontal, this);
  progress_->setObjectName(QStringLiteral(u"移动条"));
  progress_->setGeometry(5, 74, 265, 5);
  // Range 0..0 until setProgressMaximum gives a length; with maximum 0 every percent computed
  // below is 0.
  progress_->setRange(0, 0);
  progress_->hide();  // drawn by the skin's progress thumb and track

  MakeTransparentLabel(this, "声音标签", "", 168, 216, 72, 20);
  timeLabel_ = MakeTransparentLabel(this, "播放长度", "00:00/00:00", 12, 47, 109, 20);
  titleLabel_ = MakeTransparentLabel(this, "歌曲标签", "歌曲:", 7, 27, 259, 16);
  stateLabel_ = MakeTransparentLabel(this, "状态标签", "状态:", 181, 87, 27, 20);
  for (QLabel* label : {channelLabel_, timeLabel_, titleLabel_, stateLabel_}) {
    SetTextColour(label, kDisplayText);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
  }
  // Plain text so a song title containing '<' is not taken as rich text.
  titleLabel_->setTextFormat(Qt::PlainText);
  // Routes these labels' mouse events to eventFilter for dragging and the menu.
  for (QLabel* drag : {topStrip_, timeLabel_, titleLabel_}) drag->installEventFilter(this);

  // Each raise() puts the button above all siblings made so far, so the labels stay below and
  // later entries lie above earlier ones; "图形按钮3" and "图形按钮1" share the same rectangle.
  for (const PictureButtonDesign& design : kPictureButtons) {
    SkinPictureButton* button =
        MakePictureButton(this, design.name, design.tag, design.left, design.top, design.width, design.height);
    button->raise();
  }
  auto* timer = new QTimer(this);
  timer->setObjectName(QStringLiteral(u"时钟"));

  leftButton_ = FindControl<SkinPictureButton>(this, "图形按钮1");
  rightButton_ = FindControl<SkinPictureButton>(this, "图形按钮2");
  stereoButton_ = FindControl<SkinPictureButton>(this, "图形按钮3");
  // Each channel key gets a blue face when enabled and an amber one when disabled; showChannelMode
  // switches between them by enabling and disabling.
  leftButton_->setPicture(SkinPictureButton::Normal, ChannelKey(QColor(0x6f, 0xa8, 0xe0)));
  leftButton_->setPicture(SkinPictureButton::Disabled, ChannelKey(QColor(0xff, 0xc8, 0x4a)));
  rightButton_->setPicture(SkinPictureButton::Normal, ChannelKey(QColor(0x6f, 0xa8, 0xe0)));
  rightButton_->setPicture(SkinPictureButton::Disabled, ChannelKey(QColor(0xff, 0xc8, 0x4a)));
  stereoButton_->setPicture(SkinPictureButton::Normal, ChannelKey(QColor(0xff, 0xc8, 0x4a)));
  // Hidden until showChannelMode makes it visible.
  stereoButton_->hide();

  volumeThumb_ = FindControl<SkinPictureButton>(this, "图形按钮音量滑块");
  progressThumb_ = FindControl<SkinPictureButton>(this, "图形按钮进度滑块");

  // Binds a button to a pointer to a std::function member; the member is read at click time, so
  // callbacks assigned after construction still take effect, and an empty one is skipped.
  const auto on = [this](const char* name, std::function<void()> MainWindow::*callback) {
    auto* button = FindControl<QAbstractButton>(this, name);
    connect(button, &QAbstractButton::clicked, this, [this, callback] {
      if (this->*callback) (this->*callback)();
    });
  };
  on("图形按钮播放", &MainWindow::onPlayPause);
  on("图形按钮停止", &MainWindow::onStop);
  on("图形按钮上一曲", &MainWindow::onPrevious);
  on("图形按钮下一曲", &MainWindow::onNext);
  on("图形按钮打开歌曲", &MainWindow::onOpenFiles);
  on("图形按钮静音", &MainWindow::onMuteButton);
  on("图形按钮关闭", &MainWindow::onShutDown);
  connect(FindControl<QAbstractButton>(this, "图形按钮最小化"), &QAbstractButton::clicked, this,
          [this] { showMinimized(); });
  const auto channel = [this](SkinPictureButton* button, ChannelMode mode) {
    connect(button, &QAbstractButton::clicked, this, [this, mode] {
      if (onChannelMode) onChannelMode(mode);
    });
  };
  channel(leftButton_, ChannelMode::kLeft);
  channel(rightButton_, ChannelMode::kRight);
  channel(stereoButton_, ChannelMode::kStereo);
  const auto toggle = [this](const char* name, SatelliteWindow window) {
    connect(FindControl<QAbstractButton>(this, name), &QAbstractButton::clicked, this, [this, window] {
      if (onToggleWindow) onToggleWindow(window);
    });
  };
  toggle("图形按钮播放列表开关", SatelliteWindow::kPlaylist);
  toggle("视频窗口开关", SatelliteWindow::kVideo);
  toggle("功能窗口开关", SatelliteWindow::kFunction);

  // The skin's sliders have no signals of their own: their values are read
  // a few times a second and a change the user made is passed on.
  sliderPoll_ = new QTimer(this);
  // Ten reads a second; a drag is therefore noticed within about 100 ms.
  sliderPoll_->setInterval(100);
  connect(sliderPoll_, &QTimer::timeout, this, &MainWindow::pollSkinSliders);
  sliderPoll_->start();
}

// The key is the GBK text as given, trailing spaces included; items of the hidden menu or its
// direct submenus get "播放/" so names used in both menus stay apart. emplace keeps the first item
// for a key, so a second item with the same key cannot be found.
QAction* MainWindow::addItem(QMenu* menu, std::string_view text, std::function<void()> action, bool checkable) {
  QAction* item = menu->addAction(QStringFromGbk(text));
  item->setCheckable(checkable);
  if (action) connect(item, &QAction::triggered, this, [action] { action(); });
  std::string key(text);
  if (menu == hiddenMenu_ || (menu->parent() == hiddenMenu_)) key = "播放/" + key;
  items_.emplace(key, item);
  return item;
}

void MainWindow::buildMenus() {
  // After the callback runs, syncFlags re-ticks the menus from flags_, so ticks follow what the
  // callback changed, not the click.
  const auto call = [this](std::function<void()> MainWindow::*callback) {
    return [this, callback] {
      if (this->*callback) (this->*callback)();
      syncFlags();
    };
  };
  const auto onTop = [this](OnTopMode mode) {
    return [this, mode] {
      if (onOnTopMode) onOnTopMode(mode);
      syncFlags();
    };
  };
  const auto channel = [this](ChannelMode mode) {
    return [this, mode] {
      if (onChannelMode) onChannelMode(mode);
      syncFlags();
    };
  };

  controlMenu_ = new QMenu(this);
  controlMenu_->setObjectName(QStringLiteral(u"控制播放"));
  addItem(controlMenu_, "打开文件          ", call(&MainWindow::onOpenFiles));
  addItem(controlMenu_, "打开目录", call(&MainWindow::onOpenFolder));
  // No action is connected; the item exists for lookups by text.
  addItem(controlMenu_, "打开URL", nullptr);
  QMenu* onTopMenu = controlMenu_->addMenu(QStringLiteral(u"在最前"));
  addItem(onTopMenu, "播放时在最前", onTop(OnTopMode::kWhilePlaying), true);
  addItem(onTopMenu, "取消在最前", onTop(OnTopMode::kOff), true);
  addItem(onTopMenu, "总在最前", onTop(OnTopMode::kAlways), true);
  QMenu* control = controlMenu_->addMenu(QStringLiteral(u"播放控制"));
  addItem(control, "暂停|播放", call(&MainWindow::onPauseMenu));
  // Checkable, but syncFlags resets its tick from flags_.userStop right after the click.
  addItem(control, "停止", call(&MainWindow::onStop), true);
  addItem(control, "快进(Left)", call(&MainWindow::onSeekForward));
  addItem(control, "后退(Right)", call(&MainWindow::onSeekBack));
  QMenu* channels = controlMenu_->addMenu(QStringLiteral(u"声道"));
  addItem(channels, "右声道", channel(ChannelMode::kRight), true);
  addItem(channels, "左声道", channel(ChannelMode::kLeft), true);
  addItem(channels, "立体声", channel(ChannelMode::kStereo), true);
  QMenu* volume = controlMenu_->addMenu(QStringLiteral(u"音量"));
  addItem(volume, "增大音量", call(&MainWindow::onVolumeUp));
  addItem(volume, "降低音量", call(&MainWindow::onVolumeDown));
  addItem(volume, "静音", call(&MainWindow::onMuteMenu), true);
  controlMenu_->addSeparator();
  addItem(controlMenu_, "退出", call(&MainWindow::onShutDown));

  // Never shown: its items keep flags and repeat other commands.
  hiddenMenu_ = new QMenu(this);
  hiddenMenu_->setObjectName(QStringLiteral(u"播放"));
  addItem(hiddenMenu_, "打开播放列表", nullptr);
  QMenu* modes = hiddenMenu_->addMenu(QStringLiteral(u"播放模式"));
  // Choosing the mode already in force goes back to kNext: with kSingle set, picking "单曲播放" gives
  // kNext and all three items end unticked.
  const auto mode = [this](PlayMode chosen) {
    return [this, chosen] {
      flags_.playMode = flags_.playMode == chosen ? PlayMode::kNext : chosen;
      syncFlags();
    };
  };
  addItem(modes, "单曲播放", mode(PlayMode::kSingle), true);
  addItem(modes, "单曲循环", mode(PlayMode::kRepeatOne), true);
  addItem(modes, "循环播放", mode(PlayMode::kLoopList), true);
  addItem(hiddenMenu_, "视频窗口显示", nullptr, true);
  // The playlist window switch starts ticked; switchTicked and setSwitchTicked read and write
  // these three items.
  addItem(hiddenMenu_, "歌曲列表窗口显示", nullptr, true)->setChecked(true);
  addItem(hiddenMenu_, "功能窗口显示", nullptr, true);
  addItem(hiddenMenu_, "播放时在前面", onTop(OnTopMode::kWhilePlaying), true);
  addItem(hiddenMenu_, "取消在前面", onTop(OnTopMode::kOff), true);
  addItem(hiddenMenu_, "总在最前", onTop(OnTopMode::kAlways), true);

  auto* menuComponent = new QMenu(this);
  menuComponent->setObjectName(QStringLiteral(u"超级菜单1"));
}

// Gives nullptr for an unknown key; callers in this window dereference the result directly, so
// their keys must match addItem's text and prefix exactly.
QAction* MainWindow::menuItem(std::string_view gbkText) const {
  const auto found = items_.find(std::string(gbkText));
  return found == items_.end() ? nullptr : found->second;
}

void MainWindow::attachToolTips() {
  for (const auto& [name, tip] : kToolTips) SetGbkToolTip(FindControl(this, name), tip);
}

// After the skin is applied, the current volume is pushed into the thumb and the thumb's value is
// read back into lastVolumeValue_, so the next poll does not report it as a user change. The
// progress thumb restarts at 0.
void MainWindow::applySkin(const std::string& skinPath) {
  ApplySkinFileToWidget(skinPath, this, skinEngine_);
  if (volumeThumb_) skinEngine_.SetSliderValue(volumeThumb_, volume_->value());
  if (const auto values = volumeThumb_ ? skinEngine_.sliderValues(volumeThumb_) : std::nullopt)
    lastVolumeValue_ = values->current;
  if (progressThumb_) skinEngine_.SetSliderValue(progressThumb_, 0);
}

// Does nothing when the icon already exists. Trigger, double click and context activations reach
// onTrayEvent as 1, 2 and 3; other reasons are dropped.
void MainWindow::showTrayIcon() {
  if (tray_) return;
  tray_ = new QSystemTrayIcon(AppIcon(), this);
  tray_->setToolTip(QStringLiteral("Lumelo"));
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    int kind = 0;
    if (reason == QSystemTrayIcon::Trigger) kind = 1;
    if (reason == QSystemTrayIcon::DoubleClick) kind = 2;
    if (reason == QSystemTrayIcon::Context) kind = 3;
    if (kind != 0 && onTrayEvent) onTrayEvent(kind);
  });
  tray_->show();
}

void MainWindow::removeTrayIcon() {
  if (!tray_) return;
  tray_->hide();
  delete tray_;
  tray_ = nullptr;
}

void MainWindow::setStateWord(const std::string& word) { SetGbkText(stateLabel_, word); }
void MainWindow::setTimeText(const std::string& text) { SetGbkText(timeLabel_, text); }
std::string MainWindow::titleLine() const { return GbkFromQString(titleLabel_->text()); }
void MainWindow::setTitleLine(const std::string& text) { SetGbkText(titleLabel_, text); }
int MainWindow::progressPosition() const { return progress_->value(); }
int MainWindow::progressMaximum() const { return progress_->maximum(); }
int MainWindow::volumePosition() const { return volume_->value(); }

// The hidden slider holds seconds; the thumb shows a percent, e.g. 60 of 240 gives 25. While the
// user drags the thumb it is left alone, and clearing progressDragged_ keeps the next poll from
// treating this as the end of a drag.
void MainWindow::setProgressPosition(int seconds) {
  progress_->setValue(seconds);
  if (!progressThumb_ || skinEngine_.isDragging(progressThumb_)) return;
  const int maximum = progress_->maximum();
  const int percent = maximum > 0 ? static_cast<int>(100.0 * progress_->value() / maximum) : 0;
  skinEngine_.SetSliderValue(progressThumb_, percent);
  progressDragged_ = false;
}

void MainWindow::setProgressMaximum(int seconds) {
  // Negative lengths become 0; the thumb is placed again against the new maximum.
  progress_->setRange(0, std::max(0, seconds));
  setProgressPosition(progress_->value());
}

void MainWindow::setVolumePosition(int volume) {
  // QSlider clamps to 0..100; lastVolumeValue_ takes the clamped value so the poll sees no user
  // change.
  volume_->setValue(volume);
  if (volumeThumb_) skinEngine_.SetSliderValue(volumeThumb_, volume_->value());
  lastVolumeValue_ = volume_->value();
}

// Compares each skin slider with the last value the window set; a difference is the user's doing
// and goes to the callback.
void MainWindow::pollSkinSliders() {
  if (volumeThumb_) {
    if (const auto values = skinEngine_.sliderValues(volumeThumb_); values && values->current != lastVolumeValue_) {
      lastVolumeValue_ = values->current;
      volume_->setValue(values->current);
      if (onVolumeDragged) onVolumeDragged(values->current);
    }
  }
  if (progressThumb_) {
    const auto values = skinEngine_.sliderValues(progressThumb_);
    if (!values) return;
    // During a drag nothing is applied; the flag makes the value count once the thumb is released,
    // even if it equals the shown percent.
    if (skinEngine_.isDragging(progressThumb_)) {
      progressDragged_ = true;
      return;
    }
    const int maximum = progress_->maximum();
    const int shown = maximum > 0 ? static_cast<int>(100.0 * progress_->value() / maximum) : 0;
    if (values->current != shown || progressDragged_) {
      progressDragged_ = false;
      // With no known length the thumb snaps back to 0 and no seek is reported.
      if (maximum <= 0) {
        skinEngine_.SetSliderValue(progressThumb_, 0);
        return;
      }
      // Percent back to seconds, truncated: 50 percent of 240 gives 120.
      const int bar = static_cast<int>(static_cast<double>(values->current) * maximum / 100.0);
      progress_->setValue(bar);
      if (onProgressMoved) onProgressMoved(bar);
    }
  }
}

bool MainWindow::isTopmost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Changing window flags hides a shown widget, so it is shown again; an unchanged state returns
// early to avoid that flicker.
void MainWindow::setTopmost(bool topmost) {
  if (isTopmost() == topmost) return;
  const bool wasVisible = isVisible();
  QWidget::setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  if (wasVisible) show();
}

bool MainWindow::switchTicked(SatelliteWindow window) const {
  switch (window) {
    case SatelliteWindow::kPlaylist:
      return menuItem("播放/歌曲列表窗口显示")->isChecked();
    case SatelliteWindow::kVideo:
      return menuItem("播放/视频窗口显示")->isChecked();
    case SatelliteWindow::kFunction:
      return menuItem("播放/功能窗口显示")->isChecked();
  }
  return false;
}

void MainWindow::setSwitchTicked(SatelliteWindow window, bool shown) {
  switch (window) {
    case SatelliteWindow::kPlaylist:
      menuItem("播放/歌曲列表窗口显示")->setChecked(shown);
      break;
    case SatelliteWindow::kVideo:
      menuItem("播放/视频窗口显示")->setChecked(shown);
      break;
    case SatelliteWindow::kFunction:
      menuItem("播放/功能窗口显示")->setChecked(shown);
      break;
  }
}

// The mute tick is kept in the "ticked" property apart from the checked state, because a click
// toggles the check; syncFlags restores the check from the property.
bool MainWindow::muteTicked() const { return menuItem("静音")->property("ticked").toBool(); }

void MainWindow::setMuteTicked(bool ticked) {
  QAction* mute = menuItem("静音");
  mute->setProperty("ticked", ticked);
  mute->setChecked(ticked);
}

// Enables the left and right keys, shows and places the stereo key, and ticks the matching channel
// item in the control menu.
void MainWindow::showChannelMode(const ChannelLook& look, ChannelMode mode) {
  leftButton_->setEnabled(look.leftEnabled);
  rightButton_->setEnabled(look.rightEnabled);
  stereoButton_->setVisible(look.stereoVisible);
  // Only the vertical position changes; the horizontal one stays as the design placed it.
  stereoButton_->move(stereoButton_->x(), look.stereoTop);
  if (look.stereoVisible) stereoButton_->raise();
  SetGbkText(channelLabel_, look.labelText);
  menuItem("左声道")->setChecked(mode == ChannelMode::kLeft);
  menuItem("右声道")->setChecked(mode == ChannelMode::kRight);
  menuItem("立体声")->setChecked(mode == ChannelMode::kStereo);
}

// Each on-top mode has an item in both menus, and each pair is ticked together.
void MainWindow::syncFlags() {
  menuItem("停止")->setChecked(flags_.userStop);
  const OnTopMode mode = flags_.onTop;
  for (const char* key : {"播放时在最前", "播放/播放时在前面"})
    menuItem(key)->setChecked(mode == OnTopMode::kWhilePlaying);
  for (const char* key : {"取消在最前", "播放/取消在前面"}) menuItem(key)->setChecked(mode == OnTopMode::kOff);
  for (const char* key : {"总在最前", "播放/总在最前"}) menuItem(key)->setChecked(mode == OnTopMode::kAlways);
  menuItem("播放/单曲播放")->setChecked(flags_.playMode == PlayMode::kSingle);
  menuItem("播放/单曲循环")->setChecked(flags_.playMode == PlayMode::kRepeatOne);
  menuItem("播放/循环播放")->setChecked(flags_.playMode == PlayMode::kLoopList);
  QAction* mute = menuItem("静音");
  mute->setChecked(mute->property("ticked").toBool());
}

void MainWindow::startDrag(QWidget* from, QPoint globalAt) {
  // The window system moves the window as by its caption; without a window
  // manager that can, the window follows the pointer itself.
  if (windowHandle() && windowHandle()->startSystemMove()) return;
  dragging_ = from;
  dragOffset_ = globalAt - frameGeometry().topLeft();
}

// Events of other widgets go to the base class. The static cast is read only in the three mouse
// cases; returning true consumes the event.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QWidget*>(watched);
  if (label != topStrip_ && label != timeLabel_ && label != titleLabel_) return QWidget::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() == Qt::LeftButton) {
        startDrag(label, mouse->globalPosition().toPoint());
        return true;
      }
      // A right press opens the control menu only from the top strip; the other two labels only
      // drag.
      if (mouse->button() == Qt::RightButton && label == topStrip_) {
        controlMenu_->popup(mouse->globalPosition().toPoint());
        return true;
      }
      return false;
    case QEvent::MouseMove:
      if (dragging_ == label) {
        move(mouse->globalPosition().toPoint() - dragOffset_);
        return true;
      }
      return false;
    case QEvent::MouseButtonRelease:
      if (dragging_ == label) {
        dragging_.clear();
        return true;
      }
      return false;
    default:
      return false;
  }
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (onMovedOrResized) onMovedOrResized();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onMovedOrResized) onMovedOrResized();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window system's close (Alt+F4) ends the player like the close key.
  event->ignore();
  if (onShutDown) onShutDown();
}

}  // namespace lumelo
