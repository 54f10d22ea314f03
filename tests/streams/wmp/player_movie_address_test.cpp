#include "streams/wmp/player_movie_address.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

TEST(PlayerMovieAddress, FindsTheStreamThatTheMoviesQueryNames) {
  struct Case {
    const char* address;
    bool movie;
    const char* stream;
  };
  const Case cases[] = {
      // template Y: the stream is the "src" address
      {"http://web.test/ftv/cmpn.swf?src=http://rtsp.test:554/51&skin=etv.jpg&auto_play=1&", true,
       "http://rtsp.test:554/51"},
      // template C: connect to "rtmp" and play "src" there
      {"http://web.test/ftv/cmpn.swf?src=stream4&rtmp=rtmp://rtmp.test/45/&skins=etv.jpg&auto_play=1&", true,
       "rtmp://rtmp.test/45/|stream4"},
      // template U: a peer-to-peer channel; nothing this player can open
      {"http://web.test/liveurl/uus.swf?skin=live.swf&autostart=true&type=uuseelive&Guid={81A87E1D-0000}", true, ""},
      {"http://web.test/a.SWF?SRC=http%3A%2F%2Fh.test%2Fa.flv", true, "http://h.test/a.flv"},
      {"http://web.test/a.swf", true, ""},
      {"http://web.test/a.swf?src=stream4", true, ""},  // a bare name needs a connection
      {"http://web.test/a.flv?src=http://x/y", false, ""},
      {"http://web.test/page.php?f=a.swf", false, ""},
  };
  for (const Case& c : cases) {
    const PlayerMovieAddress m = ParsePlayerMovieAddress(c.address);
    EXPECT_EQ(m.isPlayerMovie, c.movie) << c.address;
    EXPECT_EQ(m.stream, c.stream) << c.address;
  }
}

}  // namespace
}  // namespace lumelo
