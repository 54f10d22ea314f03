// Tells once when the start-up windows are on the screen: the main window
// has painted and the playlist's viewport has painted with at least one row
// (the channel list is showing). Interface thread only.
#pragma once

#include <functional>

class QWidget;

namespace lumelo {

// Calls `then` once, on a zero timer after that paint (so the painted
// picture has gone to the window system first). With `mainPaintedLongEnough`
// above zero, `then` also comes that many milliseconds after the main
// window's first paint when no row has been painted by then (an empty list).
// The watch lives as long as `main`.
void WhenWindowsPainted(QWidget* main, QWidget* listViewport, std::function<void()> then,
                        int mainPaintedLongEnough = 0);

}  // namespace lumelo
