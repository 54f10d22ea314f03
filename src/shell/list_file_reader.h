// Reading list files: the channel list and lists of the same form, and the
// M3U and PLS lists of other players.
//
// The program's own list file is GBK text, one channel or song per line.
// Most lines are "address|name|group"; the pseudo-schemes "mp3://",
// "mtv://", "wty://", "yxd://", "cmp://" and "uus://" are kept or turned into
// real addresses.
#pragma once

#include <string>
#include <string_view>

#include "text/deployment.h"

namespace lumelo {

class PlaylistStore;

// Empties the store, then appends one entry for every rule that each
// non-empty line matches, in file order. `path` is GBK. A file that cannot
// be opened leaves the store empty. Lines with "mtv://" ask the music-video
// service, blocking the caller for each such line.
// A file in UTF-8 (with non-ASCII text) is converted first; an M3U or PLS
// list (see list_formats.h) gives one entry per item with its title,
// relative paths taken from the list file's folder.
void ReadListFile(PlaylistStore& store, const std::string& path, const Deployment& deployment);

// The same for list text already in memory (`text` may hold CR LF, LF or CR
// line ends).
void ReadListText(PlaylistStore& store, std::string_view text, const Deployment& deployment);

// The stream address of a music video, asked of the music-video service;
// the live-address service's fallback address when no usable answer comes.
std::string ResolveMusicVideoId(const std::string& key, const Deployment& deployment);

// The player-movie address of a cable channel ("yxd://" lines): its RTSP
// stream on the deployment's stream server, passed in the movie's query.
std::string CableChannelAddress(const std::string& id, const Deployment& deployment);

}  // namespace lumelo
