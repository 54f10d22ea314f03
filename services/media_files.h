// Small real media files that the loopback services hand out as streams, so
// that a resolved item really plays: made with the ffmpeg command-line tool.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumelo::services {

// The files MakeMediaFiles writes, by their names under /media/.
inline constexpr const char* kFlvClip = "clip.flv";   // 160x120 Flash video with MP3 sound
inline constexpr const char* kMp4Clip = "clip.mp4";   // 160x120 H.264 with AAC sound
inline constexpr const char* kMp3Song = "song.mp3";   // a tone
inline constexpr double kMediaSeconds = 10.0;         // length of each file

// Writes the three files into `dir` (which must exist), each a few dozen
// kilobytes. Runs ffmpeg from PATH without a shell and waits for it; false
// when a file could not be made. Blocks for about a second.
bool MakeMediaFiles(const std::filesystem::path& dir);

// Runs ffmpeg from PATH with `args` (after "-nostdin -v error -y") and
// waits for it; true when it succeeded.
bool RunFfmpeg(std::vector<std::string> args);

}  // namespace lumelo::services
