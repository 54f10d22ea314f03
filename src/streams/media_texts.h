// The texts the media player facade derives from its players: media name
// and type from an address, the balance texts and the buffering text.
// Pure text logic on GBK, safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

// The file name of an address without its extension: every "/" read as a
// backslash, the text after the last backslash, cut before its first ".";
// empty when that name has no ".". "http://h/dir/clip.flv" gives "clip".
std::string MediaNameFromUrl(std::string_view url);

// The media type the Flash player reports: the text after the last "." (all
// of it without one), cut before its first "?", lower-cased.
std::string MediaTypeFromUrl(std::string_view url);

// The balance names of modes 0, 1 and 2 ("立体音", "左声道", "右声道");
// empty for any other mode.
std::string ChannelModeText(int mode);

// The media control's buffering progress as decimal text and "%".
std::string BufferingText(int progress);

}  // namespace lumelo
