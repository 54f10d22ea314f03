// The symbols of the built-in pictures, as filled outlines on a 16 x 16
// grid (scale them for bigger keys). They are silhouettes whose details are
// cut out, so whatever lies under a symbol shows through its details.
#pragma once

#include <QPainterPath>

namespace lumelo::pictures::icons {

QPainterPath Add();      // a disc with a plus
QPainterPath Delete();   // a waste bin
QPainterPath Disc();     // a record
QPainterPath Globe();
QPainterPath Tv();       // a television set with its aerial
QPainterPath Note();     // two beamed notes
QPainterPath Mic();      // a microphone on its stand
QPainterPath List();     // a list of rows with a play mark
QPainterPath Film();     // a screen with a play mark
QPainterPath Webcam();   // a round camera on a foot
QPainterPath Picture();  // a framed landscape
QPainterPath Search();   // a magnifying glass

}  // namespace lumelo::pictures::icons
