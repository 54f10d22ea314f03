// Applies a skin file to one window: its size, background picture and
// outline, and the places and pictures of the controls the file names by
// tag; anchors, sliders and the resize grip go to the skinned window engine
// through the window layer.
//
// User-interface thread only. The loader keeps nothing between calls; every
// lasting effect lives in the window's controls and in the engine.
#pragma once

#include <string_view>

#include "skin/skin_window_layer.h"

namespace lumelo {

// Reads the whole file at `path` (GBK text) and applies it. false, and nothing
// changed, when there is no readable file there.
bool ApplySkinFile(std::string_view path, SkinWindowLayer& window);

// false, with nothing of the skin applied, when `data` is empty or its header
// is not a complete "ESKIN1.1" header. Otherwise the header and every element
// that can be applied are applied, in file order, and the result is true when
// nothing had to be skipped. An element is skipped when its section is cut
// short (a field, or a picture longer than what is left) or when a tag it
// uses names no control of the kind it needs; the elements after it still
// apply. A colour block that finds no menu component (tag 10000) is skipped
// quietly; the window's design may well have none.
bool ApplySkinData(std::string_view data, SkinWindowLayer& window);

}  // namespace lumelo
