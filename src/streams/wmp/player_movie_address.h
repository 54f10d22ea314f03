// Addresses of player movies that carry their stream in the query:
//   ".../cmpn.swf?src=STREAM&..."                 the movie plays STREAM
//   ".../cmpn.swf?src=NAME&rtmp=CONNECTION&..."   it connects and plays NAME
//   ".../uus.swf?...&Guid=ID"                     a peer-to-peer channel
// The media control plays the stream such a movie would play.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

struct PlayerMovieAddress {
  // The address names a Flash movie (its path ends in ".swf").
  bool isPlayerMovie = false;
  // What the movie plays: a whole address, or a connection pair
  // "connection|stream" for an RTMP movie. Empty when the query names no
  // stream this player can open (no "src", or a peer-to-peer "Guid").
  std::string stream;
};

// Query keys compare without regard to case; values are percent-decoded.
PlayerMovieAddress ParsePlayerMovieAddress(std::string_view address);

}  // namespace lumelo
