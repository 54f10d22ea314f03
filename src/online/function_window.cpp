/*
 * Builds the function window's controls at fixed design positions from built-in pictures, then
 * forwards their clicks to the public std::function members, skipping each call while that member
 * is empty. The view buttons also record which video view is shown: markView() disables the shown
 * view's button, and activeView() reads it back by looking for a disabled one. A double-click in
 * the search field clears it through the window's event filter, and the background button replaces
 * the painted background with a picture the user picks.
 */
#include "online/function_window.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "data/pictures/builtin_pictures.h"
#include "skin/design_controls.h"
#include "skin/load_image_from_bytes.h"
#include "skin/qt_text.h"
#include "skin/skin_picture_button.h"

namespace lumelo {
namespace {

constexpr int kWidth = 531;
constexpr int kHeight = 80;

// Every control picture is looked up by name in the built-in picture bytes; a view button's four
// state pictures use its design name plus "-normal", "-over", "-pressed" and "-disabled".
QImage Picture(const std::string& name) { return LoadImageFromBytes(BuiltinPicture(name)); }

struct ViewButtonDesign {
  const char* name;
  const char* picture;
  const char* tip;  // empty: none
  int left, top, width, height;
};

// Each row gives the control's object name, its picture base name, its tooltip and its place and
// size; ButtonOf and the click wiring below find the buttons again by these names.
const ViewButtonDesign kViewButtons[] = {
    {"按钮1", "view-web", "网络mp3曲库", 353, 12, 30, 30},
    {"按钮3", "deco-button", "", 109, 51, 25, 25},
    {"按钮4", "view-background", "窗口背景", 260, 12, 30, 30},
    {"按钮5", "view-video", "视频界面", 322, 12, 30, 30},
    {"按钮6", "view-list", "网络MTV音乐库", 291, 12, 30, 30},
    {"按钮7", "view-camera", "本地摄像头", 384, 11, 38, 35},
};

const char* ButtonOf(VideoView view) {
  switch (view) {
    case VideoView::kWebPage:
      return "按钮1";
    case VideoView::kResultList:
      return "按钮6";
    case VideoView::kVideo:
      return "按钮5";
    case VideoView::kCamera:
      return "按钮7";
  }
  // Reached only for a value outside the four listed views, which falls back to the web page
  // button.
  return "按钮1";
}

}  // namespace

FunctionWindow::FunctionWindow(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("functionWindow"));
  setWindowTitle(QStringLiteral("Lumelo"));
  resize(kWidth, kHeight);
  background_ = Picture("function-background");

  for (int i = 3; i <= 6; ++i) MakePanel(this, "图片框" + std::to_string(i), 0, 0, 0, 0);

  // This disabled picture button with an arrow cursor is the frame behind the search field: the
  // field at 349,52 (136 x 16) lies inside its 340,50 (160 x 28) area.
  auto* frame = MakePictureButton(this, "图形按钮", 0, 340, 50, 160, 28);
  frame->setPicture(SkinPictureButton::Normal, Picture("edit-frame"));
  frame->setEnabled(false);
  frame->setCursor(Qt::ArrowCursor);

  sourceBox_ = new QComboBox(this);
  sourceBox_->setObjectName(QStringLiteral(u"选择组合框"));
  sourceBox_->setGeometry(263, 51, 72, 20);
  for (const char* item : {"电影", "电视剧", "MTV", "mp3音乐", "乐视", "直接URL", "奇艺电视剧"})
    sourceBox_->addItem(QStringFromGbk(item));
  // With index -1 no source is selected at first, so the box shows no text until the user picks
  // one.
  sourceBox_->setCurrentIndex(-1);
  // The design's 72 pixels hold "奇艺电视剧" only in a small face.
  QFont comboFont = sourceBox_->font();
  comboFont.setPixelSize(11);
  sourceBox_->setFont(comboFont);
  sourceBox_->setStyleSheet(QStringLiteral("QComboBox { padding: 0px 1px; } QComboBox::drop-down { width: 12px; }"));

  searchField_ = new QLineEdit(this);
  searchField_->setObjectName(QStringLiteral(u"编辑框1"));
  searchField_->setGeometry(349, 52, 136, 16);
  searchField_->setFrame(false);
  // Sends the field's events through eventFilter() below, which catches the double-click.
  searchField_->installEventFilter(this);

  auto* search = MakeButton(this, "搜索按钮", "", 490, 50, 32, 30);
  searchButton_.MakeButton(search);
  searchButton_.SetImages(Picture("search-button-normal"), Picture("search-button-over"),
                          Picture("search-button-pressed"), Picture("search-button-disabled"));
  connect(search, &QPushButton::clicked, this, [this] {
    if (onSearch) onSearch();
  });

  coverBox_ = new QLabel(this);
  coverBox_->setObjectName(QStringLiteral(u"图片框2"));
  coverBox_->setGeometry(187, 9, 70, 68);
  coverBox_->setScaledContents(true);
  coverBox_->setPixmap(QPixmap::fromImage(Picture("cover-placeholder")));

  for (const ViewButtonDesign& design : kViewButtons) {
    auto* button = MakeButton(this, design.name, "", design.left, design.top, design.width, design.height);
    viewButtons_.MakeButton(button);
    const std::string base = design.picture;
    viewButtons_.SetImages(Picture(base + "-normal"), Picture(base + "-over"), Picture(base + "-pressed"),
                           Picture(base + "-disabled"));
    if (*design.tip) viewButtons_.SetToolTip(design.tip);
  }
  // Wires one view button to onViewButton with the view it stands for, so the receiver gets the
  // view rather than the button.
  const auto view = [this](VideoView shown) {
    connect(viewButton(shown), &QPushButton::clicked, this, [this, shown] {
      if (onViewButton) onViewButton(shown);
    });
  };
  view(VideoView::kWebPage);
  view(VideoView::kResultList);
  view(VideoView::kVideo);
  view(VideoView::kCamera);
  // The background button is in kViewButtons only for its pictures and has no VideoView; its click
  // opens the picture chooser instead.
  connect(FindControl<QPushButton>(this, "按钮4"), &QPushButton::clicked, this, [this] { chooseBackground(); });

  const QImage captureNormal = Picture("capture-normal");
  const QImage capturePressed = Picture("capture-pressed");
  const std::pair<const char*, const char*> capture[] = {{"截图按钮", "截图"}, {"录制按钮", "录制"}, {"停止按钮", "停止"}};
  // The three capture buttons sit at x = 423, 450 and 477; each is 26 wide with a step of 27,
  // which leaves a one-pixel gap between them.
  int left = 423;
  for (const auto& [name, text] : capture) {
    auto* button = MakeButton(this, name, text, left, 11, 26, 26);
    captureButtons_.MakeButton(button);
    // All three buttons share one picture for the normal, over and disabled states and change only
    // while pressed.
    captureButtons_.SetImages(captureNormal, captureNormal, capturePressed, captureNormal);
    left += 27;
  }
  connect(FindControl<QPushButton>(this, "截图按钮"), &QPushButton::clicked, this, [this] {
    if (onSnapshot) onSnapshot();
  });
  connect(FindControl<QPushButton>(this, "录制按钮"), &QPushButton::clicked, this, [this] {
    if (onRecord) onRecord();
  });
  connect(FindControl<QPushButton>(this, "停止按钮"), &QPushButton::clicked, this, [this] {
    if (onStopRecording) onStopRecording();
  });
  QLabel* caption = MakeTransparentLabel(this, "透明标签2", "截图 录像 停止", 418, 34, 88, 18);
  QFont small = caption->font();
  small.setPixelSize(11);
  caption->setFont(small);
  caption->setAlignment(Qt::AlignCenter);
  SetTextColour(caption, QColor(0x1d, 0x36, 0x57));

  // The web page is the view shown first.
  markView(VideoView::kWebPage);
}

FunctionWindow::~FunctionWindow() = default;

QPushButton* FunctionWindow::viewButton(VideoView view) const {
  return FindControl<QPushButton>(this, ButtonOf(view));
}

VideoView FunctionWindow::activeView() const {
  // Checks the buttons in this order and returns the first disabled one, so when several are
  // disabled the video view wins; when none is disabled the web page is reported.
  for (VideoView view : {VideoView::kVideo, VideoView::kWebPage, VideoView::kResultList, VideoView::kCamera})
    if (!viewButton(view)->isEnabled()) return view;
  return VideoView::kWebPage;
}

void FunctionWindow::markView(VideoView view) {
  QPushButton* web = viewButton(VideoView::kWebPage);
  QPushButton* list = viewButton(VideoView::kResultList);
  QPushButton* video = viewButton(VideoView::kVideo);
  QPushButton* camera = viewButton(VideoView::kCamera);
  switch (view) {
    case VideoView::kWebPage:
      web->setEnabled(false);
      for (QPushButton* b : {video, list, camera}) b->setEnabled(true);
      break;
    case VideoView::kResultList:
      // The list's own button keeps its state, as the views table says.
      web->setEnabled(true);
      video->setEnabled(true);
      break;
    case VideoView::kVideo:
      video->setEnabled(false);
      for (QPushButton* b : {web, list, camera}) b->setEnabled(true);
      break;
    case VideoView::kCamera:
      camera->setEnabled(false);
      for (QPushButton* b : {web, video, list}) b->setEnabled(true);
      break;
  }
}

void FunctionWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A null background, such as a built-in picture that did not load, gives a flat fill; otherwise
  // the picture is stretched over the whole window.
  if (background_.isNull()) {
    painter.fillRect(rect(), QColor(0x8f, 0xa9, 0xc9));
  } else {
    painter.drawImage(rect(), background_);
  }
}

bool FunctionWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == searchField_ && event->type() == QEvent::MouseButtonDblClick) {
    searchField_->clear();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void FunctionWindow::chooseBackground() {
  const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                    QStringLiteral(u"图片 (*.png *.jpg *.jpeg *.bmp *.gif)"));
  // A cancelled dialog, or a file that is not a readable picture, leaves the current background
  // untouched.
  if (path.isEmpty()) return;
  const QImage picture(path);
  if (picture.isNull()) return;
  background_ = picture;
  update();
}

}  // namespace lumelo
