// Renders a contact sheet of the built-in pictures, decoded from the bytes
// the program carries, for the documentation and for judging them by eye:
// every picture (small ones enlarged), and each one where it is used: the
// logo on the skin's title bar, badges and state icons on the four row
// colours, the playlist bar's visible strip with a pressed button, and the
// function window composed from its background and buttons.
//
//   pictures_sheet <sheet.png>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/pictures/builtin_pictures.h"
#include "data/skin/builtin_skin.h"
#include "skin/skin_file.h"
#include "skin/skin_picture.h"

namespace {

constexpr int kSheetWidth = 1400;
constexpr int kGap = 14;
const QColor kGround(0x2c, 0x31, 0x39);
const QColor kRowColours[] = {QColor(234, 238, 243), QColor(255, 255, 255), QColor(201, 214, 229),
                              QColor(153, 176, 202)};

// Decodes the named picture from the bytes the program carries, with PNG given as the format. A
// missing or unreadable picture only prints a warning: the null image is still converted, stays
// null and draws as nothing, so the sheet renders with a gap. Every picture leaves here as
// premultiplied ARGB, so painting into one works the same as painting into the other images.
QImage Picture(const std::string& name) {
  const std::string_view bytes = lumelo::BuiltinPicture(name);
  QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
  if (image.isNull()) std::fprintf(stderr, "pictures_sheet: no picture \"%s\"\n", name.c_str());
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Enlarged(const QImage& image, int scale) {
  // FastTransformation repeats each pixel as a square block instead of blending neighbours. At x4,
  // a 16 px icon becomes 64 px with its single pixels still distinguishable.
  return image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage Checker(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  // The cells are 8 px. Because x and y both step by 8, (x + y) / 8 is the cell's column plus its
  // row, and the parity of that sum gives a chessboard: the cell at 8,0 is the darker grey and the
  // cell at 8,8 the lighter one. Cells cut by the right or bottom edge are clipped by the image.
  for (int y = 0; y < size.height(); y += 8)
    for (int x = 0; x < size.width(); x += 8)
      p.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(0xcc, 0xcc, 0xcc) : QColor(0xf4, 0xf4, 0xf4));
  return image;
}

// A picture over a checker board, so its transparent parts show.
QImage OnChecker(const QImage& picture) {
  // The board has the picture's own size, so the picture covers it exactly and only its
  // transparent pixels let the checks through.
  QImage image = Checker(picture.size());
  QPainter p(&image);
  p.drawImage(0, 0, picture);
  return image;
}

// Draws like the image buttons and the row drawing do: stretched, smooth.
void DrawStretched(QPainter& p, const QRectF& r, const QImage& picture) {
  // save and restore keep the smooth-scaling hint from carrying over to anything else the caller
  // later draws with the same painter.
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Drawing into a rectangle scales the picture to it whatever its aspect, the same way for a 10
  // px icon as for a full button.
  p.drawImage(r, picture);
  p.restore();
}

QImage SkinBackground() {
  const auto sections = lumelo::SplitSkinSections(lumelo::BuiltInSkin());
  // Returns a null image when the built-in skin has no section or when its first section has no
  // readable header. The logo section then shows its buttons over the plain ground.
  if (sections.empty()) return {};
  const auto header = lumelo::ParseSkinHeader(sections[0]);
  if (!header) return {};
  const QImage background = lumelo::DecodeSkinPicture(header->background);
  // The background's transparent colour is keyed out before the conversion, so those pixels let
  // the ground show through in the corner view.
  return lumelo::WithTransparentColour(background, lumelo::ColourFromSkin(header->transparentColour))
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Lays pictures out left to right in rows, with captions, under section titles.
class Sheet {
 public:
  // The title item itself also breaks the row during layout. Because a break only moves down when
  // the row holds something, the extra newRow costs no space.
  void title(const QString& text) {
    newRow();
    items_.push_back({QImage(), text, true});
  }
  // Items are only recorded here; layout happens in render. Wrapping therefore depends only on the
  // order of calls and on the image and caption sizes.
  void add(const QImage& image, const QString& caption = {}) { items_.push_back({image, caption, false}); }
  // A null image without the title flag is the row-break marker. render treats every null
  // non-title image this way, including the one RowSection adds at its end.
  void newRow() { items_.push_back({QImage(), QString(), false}); }

  QImage render() const {
    // The fonts are chosen by family name. Qt substitutes another family when one is missing,
    // which changes caption widths and so where rows wrap.
    QFont captionFont("DejaVu Sans");
    captionFont.setPixelSize(11);
    QFont titleFont("DejaVu Sans");
    titleFont.setPixelSize(15);
    titleFont.setBold(true);

    // First pass measures, second draws.
    int height = 0;
    // The first pass draws onto a 1 px tall image, which clips everything but runs the same
    // layout, so the final y is the needed height. The second pass allocates that height and
    // repeats the layout exactly. Example: a title, then one row of 100 px images without
    // captions. y starts at 14, the title brings it to 40, the closing break adds 100 + 14, and
    // the height is 154.
    for (int pass = 0; pass < 2; ++pass) {
      QImage sheet(kSheetWidth, pass ? height : 1, QImage::Format_ARGB32_Premultiplied);
      sheet.fill(kGround);
      QPainter p(&sheet);
      p.setRenderHint(QPainter::TextAntialiasing);
      int x = kGap, y = kGap, rowHeight = 0;
      // The break moves down only when the row holds something. A newRow before a title, or a
      // title after a final newRow, therefore leaves no empty band.
      const auto breakRow = [&] {
        if (rowHeight) y += rowHeight + kGap;
        x = kGap;
        rowHeight = 0;
      };
      for (const Item& item : items_) {
        if (item.isTitle) {
          breakRow();
          p.setFont(titleFont);
          p.setPen(QColor(0xdd, 0xe6, 0xf0));
          // With a 15 px font, a baseline 15 below y keeps the title inside the 26 px band it
          // reserves.
          p.drawText(QPoint(kGap, y + 15), item.caption);
          y += 26;
          continue;
        }
        if (item.image.isNull()) {
          breakRow();
          continue;
        }
        // The 16 px caption band puts the caption's baseline 12 px below the image's bottom edge.
        const int captionHeight = item.caption.isEmpty() ? 0 : 16;
        // The slot is as wide as the wider of the image and its caption, so a long caption under a
        // small picture pushes the next item right. Example: a 30 px picture with a 120 px caption
        // takes 120 + 14.
        const int itemWidth = std::max(item.image.width(), QFontMetrics(captionFont).horizontalAdvance(item.caption));
        // An item moves to the next row when it and its right-hand gap would pass the sheet's
        // width. Example: at x 1100, a 300 px item needs 1100 + 300 + 14 = 1414, which is more
        // than 1400.
        if (x + itemWidth + kGap > kSheetWidth) breakRow();
        p.drawImage(x, y, item.image);
        if (captionHeight) {
          p.setFont(captionFont);
          p.setPen(QColor(0xa8, 0xb4, 0xc2));
          p.drawText(QPoint(x, y + item.image.height() + 12), item.caption);
        }
        // The row's height is that of its tallest image plus caption, so shorter items leave space
        // below themselves.
        rowHeight = std::max(rowHeight, item.image.height() + captionHeight);
        x += itemWidth + kGap;
      }
      // The closing break adds the last row and one more gap, so the measured height ends with a
      // bottom margin of kGap.
      breakRow();
      height = y;
      if (pass) return sheet;
    }
    return {};
  }

 private:
  // An item is one of three kinds: a title (isTitle set, caption only), a captioned image, or a
  // row break (null image, not a title).
  struct Item {
    QImage image;
    QString caption;
    bool isTitle;
  };
  std::vector<Item> items_;
};

// A playlist row as the row drawing composes it: colour, badge, state icon
// and the two text lines.
QImage Row(const QColor& colour, const std::string& serial, const char* state, const QString& title) {
  QImage row(275, 42, QImage::Format_ARGB32_Premultiplied);
  row.fill(colour);
  QPainter p(&row);
  // serial must be non-empty, since both serial[0] and serial.size() - 1 are used. The first digit
  // is stretched to 23 x 42, and each further digit to 12 x 42 at x = 9 + 12k.
  DrawStretched(p, QRectF(0, 0, 23, 42), Picture(std::string("digit-first-") + serial[0]));
  for (std::size_t k = 1; k < serial.size(); ++k) {
    DrawStretched(p, QRectF(9 + 12.0 * k, 0, 12, 42), Picture(std::string("digit-next-") + serial[k]));
  }
  // Example for serial "42": the first digit spans 0 to 23 and the second spans 21 to 33, so badge
  // is 35. With a state icon the icon sits at 38 and the text starts at 50; without one the text
  // starts at 40.
  const int badge = 23 + 12 * static_cast<int>(serial.size() - 1);
  int textX = badge + 5;
  if (state) {
    DrawStretched(p, QRectF(badge + 3, 6, 10, 10), Picture(state));
    textX = badge + 15;
  }
  QFont font("WenQuanYi Micro Hei");
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(68, 75, 80));
  // The baselines sit 12 px below the tops 5 and 25. A bold title line lies above a regular second
  // line whose text never changes.
  p.drawText(QPoint(textX, 5 + 12), title);
  font.setBold(false);
  p.setFont(font);
  p.drawText(QPoint(textX, 25 + 12), QString::fromUtf8("\xE6\x9C\xAC\xE5\x9C\xB0\xE6\x96\x87\xE4\xBB\xB6  3.52 MB"));
  return row;
}

void LogoSection(Sheet& sheet) {
  sheet.title("Logo and application icon");
  for (const char* name : {"logo-normal", "logo-pressed"}) {
    const QImage logo = Picture(name);
    // The logo is scaled smoothly with its aspect kept and shown on a checker, so its transparent
    // edges show.
    sheet.add(OnChecker(logo.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation)),
              QString(name) + " (256, shown at 128)");
  }
  // In place: stretched into the 18 x 18 button over the skin's title bar.
  const QImage skin = SkinBackground();
  for (const char* name : {"logo-normal", "logo-pressed"}) {
    QImage corner(64, 24, QImage::Format_ARGB32_Premultiplied);
    corner.fill(kGround);
    QPainter p(&corner);
    // The skin is drawn from its top-left corner and clipped by the 64 x 24 image, so only that
    // corner of the title bar appears. A null skin leaves the plain ground.
    p.drawImage(0, 0, skin);
    DrawStretched(p, QRectF(4, 0, 18, 18), Picture(name));
    p.end();
    sheet.add(Enlarged(corner, 4), QString(name) + " in its button, x4");
  }
  sheet.newRow();
  // Each app icon size is shown at its own size on a checker, all on one row if they fit.
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QImage icon = Picture("app-icon-" + std::to_string(size));
    sheet.add(OnChecker(icon), QString("app-icon-%1").arg(size));
  }
  sheet.newRow();
  // The four smallest sizes appear again at x4, each on a checker and on a dark ground, so their
  // edges can be judged against both. A 16 px icon becomes 64 px.
  for (const int size : {16, 22, 24, 32}) {
    const QImage icon = Picture("app-icon-" + std::to_string(size));
    QImage ground(icon.size(), QImage::Format_ARGB32_Premultiplied);
    ground.fill(QColor(0x30, 0x36, 0x40));
    QPainter p(&ground);
    p.drawImage(0, 0, icon);
    p.end();
    sheet.add(Enlarged(OnChecker(icon), 4), QString("%1 px, x4").arg(size));
    sheet.add(Enlarged(ground, 4), QString("%1 px on dark, x4").arg(size));
  }
}

void RowSection(Sheet& sheet) {
  sheet.title("Row badges and state icons on the four row colours (x1, then x2)");
  const QString title = QString::fromUtf8("\xE7\xA4\xBA\xE4\xBE\x8B\xE6\xAD\x8C\xE6\x89\x8B - \xE7\xA4\xBA\xE4\xBE\x8B\xE6\xAD\x8C\xE6\x9B\xB2");
  struct Sample {
    const char* serial;
    const char* state;
  };
  // The samples cover one to four digits and each of the three state icons, plus rows without any
  // icon.
  const Sample samples[] = {{"1", nullptr}, {"7", "state-playing"}, {"10", "state-pause"}, {"42", "state-missing"},
                            {"128", nullptr}, {"2039", nullptr}};
  std::vector<QImage> columns;
  for (const QColor& colour : kRowColours) {
    // There is one column per row colour, 275 wide and 6 x 42 = 252 tall. It is left unfilled
    // because the six rows cover it. The four columns need 14 + 4 x 289 = 1170 px, so they share
    // one row of the sheet.
    QImage column(275, 42 * static_cast<int>(std::size(samples)), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&column);
    int y = 0;
    for (const Sample& s : samples) {
      p.drawImage(0, y, Row(colour, s.serial, s.state, title));
      y += 42;
    }
    p.end();
    columns.push_back(column);
  }
  for (const QImage& c : columns) sheet.add(c);
  sheet.newRow();
  // The x2 views crop the left 150 px of the first four rows, which become 300 x 336 each.
  for (const QImage& c : columns) sheet.add(Enlarged(c.copy(0, 0, 150, 42 * 4), 2));
  sheet.newRow();
  // Both digit kinds, 0 to 9, are shown at x3, each kind on its own row.
  for (const char* kind : {"digit-first-", "digit-next-"}) {
    for (char d = '0'; d <= '9'; ++d) {
      const QImage digit = Picture(kind + std::string(1, d));
      sheet.add(Enlarged(OnChecker(digit), 3));
    }
    sheet.newRow();
  }
  for (const char* name : {"state-playing", "state-pause", "state-missing"}) {
    for (const QColor& colour : kRowColours) {
      QImage ground(14, 14, QImage::Format_ARGB32_Premultiplied);
      ground.fill(colour);
      QPainter p(&ground);
      // Each icon is drawn at its own size at 2,2 on a 14 x 14 ground of the row colour, then
      // enlarged x5 to 70 px.
      p.drawImage(2, 2, Picture(name));
      p.end();
      sheet.add(Enlarged(ground, 5));
    }
  }
  // A null image with an empty caption ends the row, as newRow does.
  sheet.add(QImage(), {});
}

void PlaylistSection(Sheet& sheet) {
  sheet.title("Playlist window: bottom bar (what shows below the list), a pressed button, the close glyph");
  const QImage bar = Picture("playlist-bar");
  sheet.add(OnChecker(bar), "playlist-bar (281 x 124)");
  // The window is 275 wide; the list covers the bar down to 30 rows from its bottom.
  QImage strip(275, 42, QImage::Format_ARGB32_Premultiplied);
  strip.fill(Qt::white);
  {
    QPainter p(&strip);
    // The source rectangle starts at 124 - 42 = 82, so the strip is the bar's bottom 42 rows and
    // its first 275 columns.
    p.drawImage(QPoint(0, 0), bar, QRect(0, 124 - 42, 275, 42));
    // The list leaves 30 rows of the bar visible, so the top 42 - 30 = 12 rows of the strip are
    // painted in the list's colour, the first of kRowColours.
    p.fillRect(0, 0, 275, 12, QColor(234, 238, 243));
  }
  sheet.add(Enlarged(strip, 3), "the visible strip, x3");
  sheet.newRow();
  // The copy keeps the strip as it was added; the pressed button is painted only onto this copy.
  QImage pressed = strip.copy();
  {
    QPainter p(&pressed);
    // The pressed look of the third button: at 77,93 in the bar, 25 x 25.
    DrawStretched(p, QRectF(77, 93 - (124 - 42), 25, 25), Picture("bar-button"));
  }
  // The crop from x 60 to 160 frames the button at 77 to 102, and x4 makes it 400 x 168.
  sheet.add(Enlarged(pressed.copy(60, 0, 100, 42), 4), "third button held down, x4");
  sheet.add(Enlarged(OnChecker(Picture("bar-button")), 2), "bar-button (48), x2");
  QImage closeGround(20, 14, QImage::Format_ARGB32_Premultiplied);
  closeGround.fill(QColor(0xd8, 0xe2, 0xee));
  {
    QPainter p(&closeGround);
    // The glyph is drawn at its own size at 6,4 on a 20 x 14 ground, then enlarged x6 to 120 x 84.
    p.drawImage(6, 4, Picture("playlist-close"));
  }
  sheet.add(Enlarged(closeGround, 6), "playlist-close, x6");
}

void FunctionSection(Sheet& sheet) {
  sheet.title("Function window: composed (x1 and x2), then every picture");
  // Painting straight into this image is fine because every Picture call decodes afresh. The later
  // function-background shown on its own is therefore unpainted.
  QImage window = Picture("function-background");
  {
    QPainter p(&window);
    // Each call stretches a named picture into the given rectangle of the window, through the one
    // painter, in call order.
    const auto place = [&](const char* name, int x, int y, int w, int h) { DrawStretched(p, QRectF(x, y, w, h), Picture(name)); };
    place("cover-placeholder", 187, 9, 70, 68);
    place("view-background-normal", 260, 12, 30, 30);
    place("view-list-normal", 291, 12, 30, 30);
    place("view-video-normal", 322, 12, 30, 30);
    place("view-web-disabled", 353, 12, 30, 30);
    place("view-camera-normal", 384, 11, 38, 35);
    place("deco-button-normal", 109, 51, 25, 25);
    // The three capture buttons are 26 px wide and 27 px apart, so 1 px separates each pair.
    for (int x : {423, 450, 477}) place("capture-normal", x, 11, 26, 26);
    place("edit-frame", 340, 50, 160, 28);
    place("search-button-normal", 490, 50, 32, 30);
    // What the native controls would show.
    p.fillRect(QRect(263, 51, 72, 20), QColor(0xf4, 0xf6, 0xf9));
    p.setPen(QColor(0x7a, 0x8a, 0x9c));
    p.drawRect(QRect(263, 51, 71, 19));
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(267, 51, 60, 20), Qt::AlignVCenter, QString::fromUtf8("mp3\xE9\x9F\xB3\xE4\xB9\x90"));
    // A line of fixed text is centred in an 88 x 18 box at 418,34, beside the capture buttons
    // placed above.
    p.drawText(QRect(418, 34, 88, 18), Qt::AlignCenter,
               QString::fromUtf8("\xE6\x88\xAA\xE5\x9B\xBE \xE5\xBD\x95\xE5\x83\x8F \xE5\x81\x9C\xE6\xAD\xA2"));
  }
  sheet.add(window, "composed, x1");
  sheet.newRow();
  sheet.add(Enlarged(window, 2), "composed, x2");
  sheet.newRow();
  sheet.add(OnChecker(Picture("function-background")), "function-background");
  sheet.add(OnChecker(Picture("edit-frame")), "edit-frame");
  sheet.add(OnChecker(Picture("cover-placeholder")), "cover-placeholder");
  sheet.newRow();
  int count = 0;
  // The loop covers seven buttons in four states each at x3, with a break after every second
  // button. The seventh button therefore starts a row that the two capture pictures then join.
  for (const char* button : {"search-button", "view-web", "view-list", "view-video", "view-camera", "view-background",
                             "deco-button"}) {
    for (const char* state : {"-normal", "-over", "-pressed", "-disabled"}) {
      sheet.add(Enlarged(OnChecker(Picture(std::string(button) + state)), 3), QString(button) + state);
    }
    if (++count % 2 == 0) sheet.newRow();
  }
  for (const char* name : {"capture-normal", "capture-pressed"}) {
    sheet.add(Enlarged(OnChecker(Picture(name)), 3), name);
  }
}

void VideoSection(Sheet& sheet) {
  sheet.title("Video window: the web view's side picture");
  sheet.add(OnChecker(Picture("web-side-picture")), "web-side-picture");
  // The x2 copy has no checker, so its transparent parts show the sheet's ground instead.
  sheet.add(Enlarged(Picture("web-side-picture"), 2), "x2");
}

}  // namespace

int main(int argc, char** argv) {
  // The second, optional argument names a folder that receives each section as its own PNG.
  if (argc != 2 && argc != 3) {
    std::fputs("usage: pictures_sheet <sheet.png> [<folder for each section>]\n", stderr);
    return 2;
  }
  // This must be set before QGuiApplication is built, since that is when the platform is chosen;
  // it lets the tool run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::vector<QImage> sections;
  // Each section gets its own Sheet and is rendered alone, so no section's wrapping affects
  // another's. They are stacked in this order, which also numbers the section files from 1 to 5.
  for (void (*section)(Sheet&) : {LogoSection, RowSection, PlaylistSection, FunctionSection, VideoSection}) {
    Sheet sheet;
    section(sheet);
    sections.push_back(sheet.render());
  }
  int height = 0;
  for (const QImage& s : sections) height += s.height();
  // The page is left unfilled because the sections, each full width and together exactly this
  // tall, cover every pixel.
  QImage page(kSheetWidth, height, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&page);
    int y = 0;
    for (const QImage& s : sections) {
      p.drawImage(0, y, s);
      y += s.height();
    }
  }
  // Every pixel is opaque ground or drawn over it, so dropping alpha with RGB32 loses nothing.
  // Quality 0 asks Qt's PNG writer for its strongest compression, which is lossless.
  bool ok = page.convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(argv[1]), "PNG", 0);
  for (std::size_t i = 0; argc == 3 && i < sections.size(); ++i) {
    // The save comes before && ok, so every section file is still attempted after an earlier
    // failure; any failure leaves ok false.
    ok = sections[i].save(QString::fromLocal8Bit(argv[2]) + QString("/section-%1.png").arg(i + 1)) && ok;
  }
  if (!ok) {
    std::fputs("pictures_sheet: cannot write the sheet\n", stderr);
    // A failed write exits with 1, a usage error with 2.
    return 1;
  }
  return 0;
}
