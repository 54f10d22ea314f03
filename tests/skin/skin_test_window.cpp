/*
 * Builds a window for the skin tests: a frameless top-level widget at a design size of 287×144,
 * with one SkinPictureButton per entry of the button table, each named, given its number in the
 * "tag" property and placed at its design rectangle. When asked, it also adds one QLabel per label
 * table entry, with text, font and text colour set. The returned struct owns the window, while the
 * buttons and labels are Qt children of it and are also indexed by tag and by table order. A skin
 * layer built over the window can then find each control by its tag.
 */
#include "skin_test_window.h"

#include <QFont>
#include <QPalette>
#include <QString>

#include "text/gbk.h"

namespace lumelo::test {
namespace {

// Names and label texts go through Utf16FromGbk, so both arrive as QStrings.
QString Gbk(const char* text) { return QString::fromStdU16String(Utf16FromGbk(text)); }

struct ButtonDesign {
  int tag;
  const char* name;
  int left, top, width, height;
};

// Design names and places of the main window's picture buttons.
const ButtonDesign kButtons[] = {
    {1, "图形按钮主菜单", 4, 1, 17, 17},        {2, "图形按钮最小化", 243, 2, 10, 8},
    {3, "图形按钮还原", 253, 2, 10, 8},          {4, "图形按钮关闭", 263, 2, 10, 8},
    {5, "图形按钮静音", 207, 38, 17, 16},        {6, "图形按钮音量滑条", 130, 62, 62, 4},
    {7, "图形按钮音量滑块", 171, 60, 21, 7},     {8, "功能窗口开关", 195, 59, 22, 9},
    {9, "视频窗口开关", 218, 59, 22, 9},         {10, "图形按钮播放列表开关", 241, 59, 22, 9},
    {11, "图形按钮进度滑条", 8, 75, 259, 4},     {12, "图形按钮进度滑块", 10, 73, 29, 7},
    {13, "图形按钮上一曲", 20, 89, 15, 13},      {14, "图形按钮下一曲", 40, 89, 15, 13},
    {15, "图形按钮停止", 64, 89, 15, 13},        {16, "图形按钮播放", 87, 89, 15, 13},
    {17, "图形按钮打开歌曲", 130, 89, 15, 13},
};

struct LabelDesign {
  const char* name;
  const char* text;
  int left, top, width, height;
  Qt::Alignment align;
};

const LabelDesign kLabels[] = {
    {"歌曲标签", "歌曲: 示例歌手 - 示例歌曲", 7, 27, 259, 16, Qt::AlignLeft | Qt::AlignVCenter},
    {"播放长度", "00:00/00:00", 12, 47, 109, 20, Qt::AlignLeft | Qt::AlignVCenter},
    {"状态标签", "状态:", 181, 87, 27, 20, Qt::AlignLeft | Qt::AlignVCenter},
    {"声道标签", "立体声", 224, 87, 40, 20, Qt::AlignLeft | Qt::AlignVCenter},
};

}  // namespace

SkinTestWindow MakeSkinTestWindow(bool withLabels) {
  SkinTestWindow w;
  w.window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
  w.window->setWindowTitle("Lumelo");
  // The design size 287×144 differs from the built-in skin's 275×116, so a test can tell from the
  // size alone whether a skin was applied.
  w.window->resize(287, 144);
  w.window->move(50, 50);
  for (const ButtonDesign& d : kButtons) {
    // The window owns each button through Qt parenting; the map keeps only a non-owning pointer,
    // filed under the same number the "tag" property carries.
    auto* b = new SkinPictureButton(w.window.get());
    b->setObjectName(Gbk(d.name));
    b->setProperty("tag", d.tag);
    b->setGeometry(d.left, d.top, d.width, d.height);
    w.buttons[d.tag] = b;
  }
  // Labels are optional because most tests look only at buttons; the mutation test and the
  // screenshot tool ask for them.
  if (withLabels) {
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(12);
    int i = 0;
    for (const LabelDesign& d : kLabels) {
      auto* label = new QLabel(Gbk(d.text), w.window.get());
      label->setObjectName(Gbk(d.name));
      label->setGeometry(d.left, d.top, d.width, d.height);
      label->setAlignment(d.align);
      label->setFont(font);
      // Only WindowText is changed, so each label keeps its other palette roles and the text takes
      // the light blue set here.
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, QColor(0x9c, 0xe2, 0xff));
      label->setPalette(palette);
      // Labels are filed 0 to 3 in table order, because the label table carries no tags.
      w.labels[i++] = label;
    }
  }
  return w;
}

}  // namespace lumelo::test
