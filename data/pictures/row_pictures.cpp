// The playlist row's pictures: the figures of its number badge and the three
// state icons. A badge is a large first figure followed by small raised
// ones; rows are pale (from white to a light slate blue), so a figure is
// light with a slate outline and a soft shadow, which reads on all of them.
#include <QFont>
#include <QLinearGradient>
#include <algorithm>

#include "drawn_pictures.h"
#include "picture_kit.h"

namespace lumelo::pictures {
namespace {

const QColor kFigureEdge(0x3a, 0x5a, 0x84);

QPainterPath Figure(char digit) {
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setStretch(QFont::SemiCondensed);
  font.setPixelSize(100);
  QPainterPath path;
  path.addText(0, 0, font, QString(QChar(digit)));
  return path;
}

// The figure scaled so that a "0" fills `height` pixels from `top`, centred
// on `centreX`, narrowed by `narrow`.
QPainterPath PlacedFigure(char digit, double centreX, double top, double height, double narrow) {
  const QRectF zero = Figure('0').boundingRect();
  const double scale = height / zero.height();
  QPainterPath path = Figure(digit);
  const QRectF box = path.boundingRect();
  QTransform t;
  t.translate(centreX, top);
  t.scale(scale * narrow, scale);
  t.translate(-box.center().x(), -zero.top());
  return t.map(path);
}

QImage DigitPicture(QSize size, char digit, double centreX, double top, double height, double narrow, double edge) {
  QImage image = Transparent(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QPainterPath figure = PlacedFigure(digit, centreX, top, height, narrow);
  const QPainterPath outline = (figure + Stroked(figure, edge * 2, Qt::RoundCap, Qt::RoundJoin)).simplified();
  // A soft shadow, then the slate outline, then the light figure.
  p.setBrush(WithAlpha(kShadow, 45));
  p.drawPath(outline.translated(0.4, 1.2));
  p.setBrush(kFigureEdge);
  p.drawPath(outline);
  QLinearGradient fill(0, top, 0, top + height);
  fill.setColorAt(0, Qt::white);
  fill.setColorAt(1, QColor(0xd6, 0xe6, 0xf6));
  p.setBrush(fill);
  p.drawPath(figure);
  return image;
}

QImage StateIcon(const QPainterPath& shape, const QColor& top, const QColor& bottom, const QColor& edge) {
  QImage image = Transparent(QSize(10, 10));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(kShadow, 40));
  p.drawPath(shape.translated(0, 0.8));
  p.setPen(QPen(edge, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  QLinearGradient fill(0, 1, 0, 9);
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  p.setBrush(fill);
  p.drawPath(shape);
  return image;
}

}  // namespace

void AddRowPictures(Pictures& out) {
  for (char d = '0'; d <= '9'; ++d) {
    // First figure: 25 pixels tall, standing on the lower three quarters.
    out.push_back({std::string("digit-first-") + d, DigitPicture(QSize(23, 42), d, 11.5, 12, 25, 0.92, 1.6)});
  }
  for (char d = '0'; d <= '9'; ++d) {
    // Further figures: raised a little above the first figure's top, in the upper half.
    out.push_back({std::string("digit-next-") + d, DigitPicture(QSize(12, 42), d, 6, 10, 11, 0.92, 1.0)});
  }

  QPainterPath pause;
  pause.addRect(QRectF(2.5, 1.5, 2, 7));
  pause.addRect(QRectF(5.5, 1.5, 2, 7));
  out.push_back({"state-pause", StateIcon(pause, QColor(0xff, 0xff, 0xff), QColor(0xc8, 0xdc, 0xf2), kGlyph)});

  QPainterPath cross;
  cross.moveTo(2, 2);
  cross.lineTo(8, 8);
  cross.moveTo(8, 2);
  cross.lineTo(2, 8);
  const QPainterPath crossShape = Stroked(cross, 2.2, Qt::FlatCap, Qt::MiterJoin);
  out.push_back({"state-missing", StateIcon(crossShape, QColor(0xff, 0x7a, 0x64), QColor(0xd0, 0x28, 0x18),
                                            QColor(0x6e, 0x12, 0x0a))});

  QPainterPath play;
  play.moveTo(2, 1);
  play.lineTo(9, 5);
  play.lineTo(2, 9);
  play.closeSubpath();
  out.push_back({"state-playing", StateIcon(play, QColor(0x9c, 0xf0, 0xff), QColor(0x14, 0x8a, 0xe0), kGlyph)});
}

}  // namespace lumelo::pictures
