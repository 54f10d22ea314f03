// Which of the two players takes an address.
#pragma once

namespace lumelo {

// The values are the program's own codes and may be stored or compared as int.
enum class PlayerKind : int {
  kFlash = 0,  // the native Flash player movie: FLV/F4V/MP4 over HTTP and RTMP, connection pairs
  kWmp = 1,    // the media control: local files, HTTP, MMS and RTSP streams, playlists
};

}  // namespace lumelo
