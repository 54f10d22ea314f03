// The name part of a path or web address, as the playlist and the player
// show it.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

// The file name without its directory and extension: every "/" counts as
// "\", the name is what follows the last one, cut before its first ".".
// "C:\a\b.c.mp3" and "http://h/dj/b.mp3" give "b"; a name with no "." gives
// the empty text.
std::string FileBaseName(std::string_view path);

}  // namespace lumelo
