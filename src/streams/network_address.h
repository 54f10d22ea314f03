// Which addresses cut from a web answer may reach the player or the
// playlist: only streams on the network. An answer must never make the
// player open a file on this machine, nor anything the item dispatcher
// would resolve further ("mp3://", "zevo://", a channel number), nor a
// text that breaks a list file's lines.
#pragma once

#include <string_view>

namespace lumelo {

// True when `address` starts with a network scheme (any letter case: http,
// https, mms, mmsh, mmst, mmsu, rtsp, rtsps, rtmp, rtmpe, rtmps, rtmpt, rtmpte,
// rtmpts), then "://" and a host, and holds no control character.
bool IsNetworkAddress(std::string_view address);

}  // namespace lumelo
