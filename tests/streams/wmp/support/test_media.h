// Small media files for the player tests, made with the ffmpeg CLI on first
// use and kept in the build tree, so that the many test processes CTest
// starts share one copy. A file's name carries a digest of the ffmpeg
// arguments that made it, so changing them makes a new file.
#pragma once

#include <filesystem>
#include <string>

namespace lumelo::test {

enum class TestMediaKind {
  Mp3,        // 3 s stereo tone, title "Tone", artist "Lumelo Test"
  MonoWav,    // 1 s tone, one channel
  StereoWav,  // 1 s, 440 Hz left and 660 Hz right
  Flv,        // 4 s, 160x120 test picture at 10 fps, key frame every second,
              // MP3 sound, key-frame index in its metadata
  Mp4,        // 3 s, 160x120 picture and AAC sound
  Wmv,        // 3 s, WMV2 picture and WMA2 sound
  HourWav,    // 1 h 2 min of silence at 2000 Hz, 8 bits (7.4 MB)
  Empty,      // 0 bytes, named .mp3
  Garbage,    // 64 KiB of pseudo-random bytes, named .mp3
};

// The file's path; fails the current test (and returns an empty path) when
// ffmpeg cannot make it.
std::filesystem::path TestMedia(TestMediaKind kind);

// Runs ffmpeg with `args` (after "-y -v error"); true on success.
bool RunFfmpeg(const std::string& args);

}  // namespace lumelo::test
