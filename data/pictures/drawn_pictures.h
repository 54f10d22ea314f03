// Every built-in picture, drawn with Qt's painter. Each group of pictures
// has its own source file; DrawBuiltinPictures collects them all.
//
// Needs a QGuiApplication (lettering uses fonts). Deterministic.
#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace lumelo::pictures {

struct DrawnPicture {
  std::string name;
  QImage image;  // ARGB; transparent where the picture has no ground
};
using Pictures = std::vector<DrawnPicture>;

void AddLogoPictures(Pictures& out);        // "logo-*", "app-icon-*"
void AddRowPictures(Pictures& out);         // "digit-*", "state-*"
void AddPlaylistPictures(Pictures& out);    // "playlist-bar", "bar-button", "playlist-close"
void AddFunctionPictures(Pictures& out);    // the function window's background and buttons
void AddVideoWindowPictures(Pictures& out); // "web-side-picture"

// All of them, each name once.
Pictures DrawBuiltinPictures();

// The logo's emblem drawn into `r` (a square), pressed in or not; shared by
// the logo, the application icon and the pictures that show the brand. Its
// rings are sized for `shownAt` pixels (0: the size of `r`), the size the
// picture will be seen at.
void DrawEmblem(QPainter& p, const QRectF& r, bool pressed, double shownAt = 0);

}  // namespace lumelo::pictures
