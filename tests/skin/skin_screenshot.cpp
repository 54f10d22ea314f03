// Renders the built-in skin on a window built like the main window, offscreen,
// for the documentation: the window at its own size and enlarged three times
// on a desktop-coloured ground, and a sheet of every element's three pictures.
//
//   skin_screenshot <window.png> <elements.png>
#include <QApplication>
#include <QBitmap>
#include <QFont>
#include <QPainter>
#include <cstdio>

#include "data/skin/builtin_skin.h"
#include "skin/skin_engine.h"
#include "skin/skin_file.h"
#include "skin/skin_loader.h"
#include "skin/skin_picture.h"
#include "skin/skin_widget_layer.h"
#include "skin_test_window.h"

namespace {

// Fills the whole image with a vertical gradient from a lighter to a darker slate. It serves as
// the ground for the window page and for the element sheet. The ARGB32 format lets transparent
// pixels drawn onto it later blend with it.
QImage Ground(QSize size) {
  QImage ground(size, QImage::Format_ARGB32);
  QPainter p(&ground);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, QColor(0x3a, 0x40, 0x4a));
  g.setColorAt(1, QColor(0x22, 0x26, 0x2d));
  p.fillRect(ground.rect(), g);
  return ground;
}

// Grabs the window and sets every pixel outside its mask to fully transparent, so corners cut by
// the skin show the ground instead of grabbed content. An empty mask means no outline was set, and
// the shot is kept whole.
QImage WindowShot(QWidget* window) {
  QImage shot = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QRegion mask = window->mask();
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (!mask.isEmpty() && !mask.contains(QPoint(x, y))) shot.setPixel(x, y, 0);
    }
  }
  return shot;
}

// Every element's normal, mouse-over and pressed pictures, enlarged; the cut
// colour is shown as the ground.
QImage ElementSheet() {
  constexpr int kScale = 4, kGap = 10, kWidth = 1100;
  // The first row starts out empty so the first picture has somewhere to go. Each element then
  // closes its row with a fresh empty row, and the passes below give empty rows no height.
  std::vector<std::vector<QImage>> rows(1);
  const auto sections = lumelo::SplitSkinSections(lumelo::BuiltInSkin());
  // Section 0 is the header, so drawing starts at 1 and covers elements only. Sections that do not
  // parse are skipped.
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const auto element = lumelo::ParseSkinElement(sections[i]);
    if (!element) continue;
    int x = kGap;
    for (const auto& entry : element->images) {
      QImage picture = lumelo::WithTransparentColour(lumelo::DecodeSkinPicture(entry.picture), QColor(255, 0, 0));
      // A picture that would overflow the sheet at four times is drawn at twice its size. A
      // 259-pixel slider gives 1036 + 20 = 1056, which fits at four times, while a width of 271 or
      // more drops to two.
      const int scale = picture.width() * kScale + 2 * kGap > kWidth ? 2 : kScale;
      picture = picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      if (x + picture.width() + kGap > kWidth) {
        rows.emplace_back();
        x = kGap;
      }
      rows.back().push_back(picture);
      x += picture.width() + kGap;
    }
    rows.emplace_back();
  }
  // Height is measured first so the ground can be made once at full size. The drawing pass below
  // must skip empty rows the same way, or the sheet would come out too short.
  int height = kGap;
  for (const auto& row : rows) {
    int rowHeight = 0;
    for (const QImage& picture : row) rowHeight = std::max(rowHeight, picture.height());
    if (rowHeight) height += rowHeight + kGap;
  }
  QImage sheet = Ground(QSize(kWidth, height));
  QPainter p(&sheet);
  int y = kGap;
  for (const auto& row : rows) {
    int x = kGap, rowHeight = 0;
    for (const QImage& picture : row) {
      p.drawImage(x, y, picture);
      x += picture.width() + kGap;
      rowHeight = std::max(rowHeight, picture.height());
    }
    if (rowHeight) y += rowHeight + kGap;
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: skin_screenshot <window.png> <elements.png>\n", stderr);
    return 2;
  }
  // The platform must be chosen before QApplication is built; offscreen lets the tool run without
  // a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  lumelo::test::SkinTestWindow w = lumelo::test::MakeSkinTestWindow(true);
  lumelo::SkinEngine engine;
  lumelo::SkinWidgetLayer layer(w.window.get(), engine);
  if (!lumelo::ApplySkinData(lumelo::BuiltInSkin(), layer)) {
    std::fputs("skin_screenshot: the built-in skin did not apply\n", stderr);
    return 1;
  }
  w.window->show();
  // Lets the events queued by show run before the grab.
  QApplication::processEvents();

  const QImage shot = WindowShot(w.window.get());
  constexpr int kMargin = 16, kScale = 3;
  const QSize big = shot.size() * kScale;
  // The page holds margin, shot, margin, enlarged shot and margin from top to bottom. A 275×116
  // shot gives 32 + 825 = 857 by 48 + 116 + 348 = 512.
  QImage page = Ground(QSize(kMargin * 2 + big.width(), kMargin * 3 + shot.height() + big.height()));
  {
    QPainter p(&page);
    p.drawImage(kMargin, kMargin, shot);
    p.drawImage(kMargin, kMargin * 2 + shot.height(), shot.scaled(big, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  }
  // The element sheet is built only after the window page has saved. Either failure returns 1.
  if (!page.save(QString::fromLocal8Bit(argv[1])) || !ElementSheet().save(QString::fromLocal8Bit(argv[2]))) {
    std::fputs("skin_screenshot: cannot write the pictures\n", stderr);
    return 1;
  }
  return 0;
}
