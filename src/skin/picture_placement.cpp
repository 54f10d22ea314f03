/*
 * Computes the rectangle a button picture is drawn into, with the fit placement shrinking first by
 * width, then by height.
 */
#include "skin/picture_placement.h"

namespace lumelo {

// Example: 400x200 in a 100x80 box becomes 100x50 by width, and 100x200 becomes 40x80 by height. A
// picture smaller than the box is left unchanged.
QSize FitPictureSize(QSize picture, QSize box) {
  const double iw = picture.width(), ih = picture.height(), w = box.width(), h = box.height();
  double fw = iw, fh = ih;
  if (iw > w) {
    fw = w;
    fh = static_cast<int>(ih * w / iw);
  }
  if (fh > h) {
    fw = static_cast<int>(fw * h / fh);
    fh = h;
  }
  return QSize(static_cast<int>(fw), static_cast<int>(fh));
}

QRect PicturePlacementRect(int placement, QSize picture, QSize box) {
  switch (placement) {
    case kPlacementStretch: return QRect(QPoint(0, 0), box);
    case kPlacementFit: {
      const QSize fit = FitPictureSize(picture, box);
      // Centring truncates: a 100x50 picture in a 100x80 box lands at y = 15.
      const int x = static_cast<int>((box.width() - fit.width()) / 2.0);
      const int y = static_cast<int>((box.height() - fit.height()) / 2.0);
      return QRect(QPoint(x, y), fit);
    }
    default: return QRect(QPoint(0, 0), picture);
  }
}

}  // namespace lumelo
