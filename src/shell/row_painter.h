// Draws one playlist row, 42 pixels high, through the drawing layer: the
// number badge from the digit pictures, the state icon of the current row,
// the title with its state suffix, the detail line and the right column.
//
// The digit and icon pictures are decoded and the fonts made once, when the
// painter is made; everything else is made and released per row. Interface thread only
// (text needs the application object).
#pragma once

#include <QImage>

#include <array>
#include <memory>
#include <string>

#include "shell/playlist_store.h"

namespace lumelo {

class FontObject;
class ImageObject;

// What the player says about the current row at drawing time.
struct RowPlayerState {
  bool loaded = true;   // currentUrl is not empty
  bool paused = false;  // state 2
};

// Places the row drawing uses, for tests and hit checks.
struct RowGeometry {
  int badgeWidth;  // 23 + 12 per further digit
  int textLeft;    // b + 15 on the current row, b + 5 on the others
};
RowGeometry RowGeometryFor(const PlaylistEntry& entry);

// The title as the row shows it: the current row gets its state suffix.
std::string RowTitleText(const PlaylistEntry& entry, const RowPlayerState& player);

class RowPainter {
 public:
  RowPainter();
  ~RowPainter();
  RowPainter(const RowPainter&) = delete;
  RowPainter& operator=(const RowPainter&) = delete;

  // The row as a `width` x `height` picture. `listWidth` is the list's
  // client width, which places the right column.
  QImage DrawRow(const PlaylistEntry& entry, int width, int height, int listWidth,
                 const RowPlayerState& player) const;

 private:
  std::array<std::unique_ptr<ImageObject>, 10> firstDigits_;
  std::array<std::unique_ptr<ImageObject>, 10> nextDigits_;
  std::unique_ptr<ImageObject> pauseIcon_;
  std::unique_ptr<ImageObject> missingIcon_;
  std::unique_ptr<ImageObject> playingIcon_;
  // Made once: finding a family through the font configuration costs far
  // more than drawing a whole row.
  std::unique_ptr<FontObject> titleFont_;
  std::unique_ptr<FontObject> detailFont_;
  std::unique_ptr<FontObject> columnFont_;
};

// The background colour of a drawState, as opaque ARGB.
unsigned RowBackground(int drawState);

}  // namespace lumelo
