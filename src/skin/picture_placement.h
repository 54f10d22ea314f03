// Where an image button draws its picture.
#pragma once

#include <QRect>
#include <QSize>

namespace lumelo {

// Picture placements of an image button.
enum PicturePlacement : int {
  kPlacementNatural = 0,  // natural size at the top-left corner, cut at the edges
  kPlacementStretch = 1,  // stretched over the whole button
  kPlacementFit = 2,      // shrunk to fit with its aspect kept, centred, never enlarged
};

// The fit rule: a picture wider than the box takes the box's width and a
// height in proportion; then one still taller than the box takes its height
// and a width in proportion. Computed in double, truncated to whole pixels.
QSize FitPictureSize(QSize picture, QSize box);

// The rectangle the picture is drawn into on a button of size `box`; any
// placement other than 1 and 2 draws at natural size.
QRect PicturePlacementRect(int placement, QSize picture, QSize box);

}  // namespace lumelo
