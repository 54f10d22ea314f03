// The pictures the program carries: the logo and application icon, the
// playlist's row badges, bar and buttons, the function window's background
// and buttons, and the web view's side picture. All are PNG files, drawn at
// build time in the look of the built-in skin.
#pragma once

#include <string_view>

namespace lumelo {

// PNG bytes of a built-in picture; empty when the name is unknown. Names are
// matched exactly ("logo-normal", "digit-first-7", "app-icon-16", ...). The
// bytes live as long as the program.
std::string_view BuiltinPicture(std::string_view name);

}  // namespace lumelo
