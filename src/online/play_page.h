// The parts of a song's play page that the web page view's links use. The
// page is a network answer: these never fail or throw on any bytes.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

// The embedded player's media address in a play page's body (UTF-8, as the
// site serves it): the value of '<param name="URL" value="...">'. Empty when
// there is none, and when it is no network address: only "http://",
// "https://", "mms://", "mmsh://", "rtsp://", "rtmp://" (and its "rtmpe",
// "rtmps", "rtmpt" forms) and the song key "mp3://" are taken, so a page can
// never make the player open a local file.
std::string PlayPageMediaAddress(std::string_view body);

// The song's name in a play page's title ("<title>NAME--播放音乐").
std::string PlayPageTitle(std::string_view body);

}  // namespace lumelo
