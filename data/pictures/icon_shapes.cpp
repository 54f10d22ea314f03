/*
 * Builds each symbol on the 16 x 16 grid from circles, rectangles and stroked segments, combined
 * by path union and subtraction. Details are therefore holes in the silhouette, not drawn strokes.
 * Each symbol function stands alone and returns a new path, so callers may transform it freely.
 */
#include "icon_shapes.h"

#include <QTransform>

#include "picture_kit.h"

namespace lumelo::pictures::icons {
namespace {

QPainterPath Circle(QPointF c, double r) {
  QPainterPath path;
  path.addEllipse(c, r, r);
  return path;
}

// A radius of zero or less gives square corners.
QPainterPath Rect(double x, double y, double w, double h, double radius = 0) {
  QPainterPath path;
  if (radius > 0) {
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
  } else {
    path.addRect(QRectF(x, y, w, h));
  }
  return path;
}

// A single segment handed to Stroked with a width, so it can be united with filled shapes.
QPainterPath Line(QPointF a, QPointF b, double width) {
  QPainterPath path(a);
  path.lineTo(b);
  return Stroked(path, width);
}

}  // namespace

QPainterPath Add() {
  // Both bars span 4 to 12 and cross at the centre (8, 8), so the plus is a hole in the radius-7
  // disc.
  return Circle({8, 8}, 7).subtracted(Rect(4, 7, 8, 2).united(Rect(7, 4, 2, 8)));
}

QPainterPath Delete() {
  QPainterPath can;
  can.moveTo(3, 5.5);
  can.lineTo(13, 5.5);
  can.lineTo(12.2, 15);
  can.lineTo(3.8, 15);
  can.closeSubpath();
  // The lid and handle are joined onto a tapered body, 10 wide at the top and 8.4 at the foot.
  can = can.united(Rect(2, 2.5, 12, 2, 0.6)).united(Rect(6, 1, 4, 2, 0.6));
  return can.subtracted(Rect(6, 7.5, 1, 5.5)).subtracted(Rect(9, 7.5, 1, 5.5));
}

QPainterPath Disc() {
  // Removing the ring between radii 4.5 and 5.4, and the hole of radius 1.4, leaves an outer band
  // and an inner band.
  const QPainterPath groove = Circle({8, 8}, 5.4).subtracted(Circle({8, 8}, 4.5));
  return Circle({8, 8}, 7).subtracted(groove).subtracted(Circle({8, 8}, 1.4));
}

QPainterPath Globe() {
  QPainterPath meridian;
  // A meridian of radii 3 x 6.6, stroked 1 wide, plus the equator and two latitudes, is cut out of
  // the disc.
  meridian.addEllipse(QPointF(8, 8), 3, 6.6);
  QPainterPath lines = Stroked(meridian, 1);
  lines = lines.united(Rect(1, 7.5, 14, 1));
  lines = lines.united(Rect(2.4, 4.2, 11.2, 0.9)).united(Rect(2.4, 10.9, 11.2, 0.9));
  return Circle({8, 8}, 7).subtracted(lines);
}

QPainterPath Tv() {
  QPainterPath tv = Rect(1, 4.5, 14, 10, 1.6);
  tv = tv.subtracted(Rect(2.5, 6, 9, 7, 1));
  tv = tv.subtracted(Circle({13.2, 8}, 0.7)).subtracted(Circle({13.2, 10.8}, 0.7));
  // The aerial is two 1.2-wide strokes running from the top centre (8, 4.5) out to (5, 1.2) and
  // (11, 1.2).
  tv = tv.united(Line({8, 4.5}, {5, 1.2}, 1.2)).united(Line({8, 4.5}, {11, 1.2}, 1.2));
  return tv.united(Rect(3, 14.5, 3, 1)).united(Rect(10, 14.5, 3, 1));
}

QPainterPath Note() {
  QPainterPath heads;
  QTransform tilt;
  tilt.rotate(-22);
  QPainterPath head;
  head.addEllipse(QPointF(0, 0), 2.5, 1.8);
  heads.addPath(tilt.map(head).translated(4.2, 12.6));
  heads.addPath(tilt.map(head).translated(11.7, 11.2));
  // simplified merges the two added heads into one outline before the unions.
  QPainterPath note = heads.simplified();
  note = note.united(Rect(5.8, 3.6, 1.3, 9)).united(Rect(13.3, 2.2, 1.3, 9));
  QPainterPath beam;
  beam.moveTo(5.8, 3.4);
  beam.lineTo(14.6, 1.0);
  beam.lineTo(14.6, 3.8);
  beam.lineTo(5.8, 6.2);
  beam.closeSubpath();
  return note.united(beam);
}

QPainterPath Mic() {
  QPainterPath mic = Rect(5.5, 0.5, 5, 9, 2.5);
  mic = mic.subtracted(Rect(5, 3.5, 6, 0.8)).subtracted(Rect(5, 5.5, 6, 0.8));
  QPainterPath holder;
  // Starts at the left point; with Qt's counter-clockwise angles, the 180-degree sweep passes the
  // bottom, giving a U-shaped holder.
  holder.arcMoveTo(QRectF(3.2, 2.5, 9.6, 9.6), 180);
  holder.arcTo(QRectF(3.2, 2.5, 9.6, 9.6), 180, 180);
  mic = mic.united(Stroked(holder, 1.3, Qt::FlatCap));
  mic = mic.united(Rect(7.35, 12, 1.3, 2.5));
  return mic.united(Rect(4.5, 14.2, 7, 1.3, 0.6));
}

QPainterPath List() {
  QPainterPath list;
  for (int row = 0; row < 4; ++row) {
    // Rows sit 3.5 apart (y 2, 5.5, 9, 12.5). The lower two are cut short at x 10 to leave room
    // for the play mark at x 11 to 16.
    list.addRect(QRectF(1, 2 + row * 3.5, 2, 2));
    list.addRect(QRectF(4.5, 2 + row * 3.5, row < 2 ? 10.5 : 5.5, 2));
  }
  QPainterPath play;
  play.moveTo(11, 9.5);
  play.lineTo(16, 12.5);
  play.lineTo(11, 15.5);
  play.closeSubpath();
  return list.simplified().united(play);
}

QPainterPath Film() {
  QPainterPath screen = Rect(0.5, 1.5, 15, 11, 1.6);
  QPainterPath play;
  play.moveTo(6.2, 4.2);
  play.lineTo(11, 7);
  play.lineTo(6.2, 9.8);
  play.closeSubpath();
  // The play triangle is taken out of the opening first, so it stays solid inside the hollow
  // screen.
  screen = screen.subtracted(Rect(2, 3, 12, 8, 0.8).subtracted(play));
  return screen.united(Rect(6.5, 12.5, 3, 1.5)).united(Rect(4, 14, 8, 1.5, 0.6));
}

QPainterPath Webcam() {
  QPainterPath cam = Circle({8, 6.5}, 6);
  // Cutting the ring between radii 2.1 and 3.3 leaves a lens disc inside the camera body.
  cam = cam.subtracted(Circle({8, 6.5}, 3.3).subtracted(Circle({8, 6.5}, 2.1)));
  cam = cam.subtracted(Circle({7.2, 5.7}, 0.6));  // the lens's glint
  cam = cam.subtracted(Circle({12.2, 3.2}, 0.7));
  cam = cam.united(Rect(7, 12, 2, 2));
  return cam.united(Rect(3.5, 13.8, 9, 1.7, 0.8));
}

QPainterPath Picture() {
  QPainterPath frame = Rect(0.5, 2, 15, 12, 1.2).subtracted(Rect(2, 3.5, 12, 9));
  QPainterPath hills;
  hills.moveTo(2, 12.5);
  hills.lineTo(6, 7);
  hills.lineTo(8.6, 10.2);
  hills.lineTo(10.4, 8.4);
  hills.lineTo(14, 12.5);
  hills.closeSubpath();
  return frame.united(hills).united(Circle({11, 6}, 1.4));
}

QPainterPath Search() {
  // The handle starts near the ring's outer edge on the diagonal: 6.5 + 5.6 / √2 ≈ 10.46.
  const QPainterPath lens = Circle({6.5, 6.5}, 5.6).subtracted(Circle({6.5, 6.5}, 3.7));
  QPainterPath handle(QPointF(10.4, 10.4));
  handle.lineTo(14.3, 14.3);
  return lens.united(Stroked(handle, 2.8, Qt::RoundCap));
}

}  // namespace lumelo::pictures::icons
