// ClassifyAddress: picks the player for a resolved address and rewrites
// addresses for the Flash player into connection pairs.
//
// A connection pair is a connection address, "|" and a stream name; the Flash
// player connects to the part before the bar and plays the part after it.
#pragma once

#include <string>

#include "streams/player_kind.h"

namespace lumelo {

// Chooses the player for `address` by its scheme (up to and including the
// first ":") and its extension (after the last ".", cut before a "?").
// flashByDefault false: Flash for "mp4", "flv", "flvx", "f4v", "hlv" and the
// "rtmp:" scheme, the media control otherwise. flashByDefault true: the media
// control for the extensions of ordinary media and pages (mp3, wmv, asx, asp,
// php, ...) and the "mms:" and "rtsp:" schemes, Flash otherwise.
//
// For Flash, an address that is not "rtmp:" and holds no "|" yet is rewritten
// in place: the name after the last "/" or backslash is split off with a bar
// (http://host/dir/clip.flv -> http://host/dir/|clip.flv, clip.flv -> |clip.flv).
// An address that already holds a "|" is a connection pair and stays as it is,
// so classifying the rewritten text again changes nothing.
// Pure text logic, safe from any thread.
PlayerKind ClassifyAddress(std::string& address, bool flashByDefault);

}  // namespace lumelo
