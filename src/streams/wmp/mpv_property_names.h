// Names of the libmpv properties, commands and options the players use, in
// one place so a rename in libmpv is one edit.
#pragma once

namespace lumelo::mpv {

// Properties
inline constexpr char kPause[] = "pause";
// True while playback is held until the cache fills, which is separate from kPause, the user's own
// pause.
inline constexpr char kPausedForCache[] = "paused-for-cache";
inline constexpr char kCacheBufferingState[] = "cache-buffering-state";
// A node rather than a scalar: its keys are the kCache* names at the end of this file.
inline constexpr char kDemuxerCacheState[] = "demuxer-cache-state";
inline constexpr char kDemuxerCacheTime[] = "demuxer-cache-time";
inline constexpr char kTimePos[] = "time-pos";
inline constexpr char kDuration[] = "duration";
inline constexpr char kVolume[] = "volume";
inline constexpr char kMute[] = "mute";
inline constexpr char kAudioFilters[] = "af";
inline constexpr char kVideoOutput[] = "vo";
inline constexpr char kVideoUnscaled[] = "video-unscaled";
inline constexpr char kFileFormat[] = "file-format";
inline constexpr char kPath[] = "path";
inline constexpr char kMetadataTitle[] = "metadata/by-key/title";
inline constexpr char kMetadataArtist[] = "metadata/by-key/artist";
inline constexpr char kMetadataAuthor[] = "metadata/by-key/author";
// Reads the id of playlist entry 0, which is an id and not an index.
inline constexpr char kFirstPlaylistEntryId[] = "playlist/0/id";
// Key-value option lists handed to libavformat, one for the stream layer and one for the demuxer.
inline constexpr char kStreamLavfOptions[] = "stream-lavf-o";
inline constexpr char kDemuxerLavfOptions[] = "demuxer-lavf-o";
inline constexpr char kAccessReferences[] = "access-references";
inline constexpr char kLoopFile[] = "loop-file";
inline constexpr char kPlaylistCount[] = "playlist-count";

// Commands
inline constexpr char kLoadFile[] = "loadfile";
inline constexpr char kStop[] = "stop";
inline constexpr char kSeek[] = "seek";
// Writes a time span of the demuxer cache out to a file.
inline constexpr char kDumpCache[] = "dump-cache";

// Keys of the demuxer cache state node
inline constexpr char kCacheEof[] = "eof";
// With kCacheEofCached, tells whether the cache reaches back to the stream's start and on to its
// end.
inline constexpr char kCacheBofCached[] = "bof-cached";
inline constexpr char kCacheEofCached[] = "eof-cached";

}  // namespace lumelo::mpv
