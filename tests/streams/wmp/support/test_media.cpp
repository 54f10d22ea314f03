/*
 * Makes each test media file once and reuses it. TestMedia names the file from the kind's recipe:
 * its name, a 32-bit slice of the hash of its ffmpeg arguments, and its extension. If that file
 * exists, TestMedia returns it. Otherwise it builds the file under a per-process temporary name,
 * with ffmpeg or in code, and renames it into place.
 */
#include "test_media.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <system_error>

namespace lumelo::test {
namespace {

struct Recipe {
  const char* name;
  const char* extension;
  const char* ffmpegArgs;  // without the output file; empty: made in code
};

// The table is indexed by the enum's value, so its rows must stay in TestMediaKind's order; the
// three "clip" rows differ only in extension.
const Recipe& recipe(TestMediaKind kind) {
  static const Recipe kRecipes[] = {
      {"tone", ".mp3",
       "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=3 -ac 2 -c:a libmp3lame -b:a 64k "
       "-metadata title=Tone -metadata artist=\"Lumelo Test\""},
      {"mono", ".wav", "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=1 -ac 1 -c:a pcm_s16le"},
      {"stereo", ".wav",
       "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=1 -f lavfi -i "
       "sine=frequency=660:sample_rate=44100:duration=1 -filter_complex \"[0:a][1:a]amerge=inputs=2[out]\" "
       "-map \"[out]\" -c:a pcm_s16le"},
      {"clip", ".flv",
       "-f lavfi -i testsrc=size=160x120:rate=10 -f lavfi -i sine=frequency=440:sample_rate=22050 -t 4 "
       "-c:v flv1 -g 10 -c:a libmp3lame -b:a 32k -flvflags add_keyframe_index"},
      {"clip", ".mp4",
       "-f lavfi -i testsrc=size=160x120:rate=10 -f lavfi -i sine=frequency=440:sample_rate=22050 -t 3 "
       "-c:v mpeg4 -c:a aac -b:a 32k"},
      {"clip", ".wmv",
       "-f lavfi -i testsrc=size=160x120:rate=10 -f lavfi -i sine=frequency=440:sample_rate=22050 -t 3 "
       "-c:v wmv2 -c:a wmav2 -b:a 32k"},
      {"hour", ".wav", "-f lavfi -i anullsrc=r=2000:cl=mono -t 3720 -c:a pcm_u8"},
      {"empty", ".mp3", ""},
      {"garbage", ".mp3", ""},
  };
  return kRecipes[static_cast<int>(kind)];
}

std::filesystem::path mediaDir() { return LUMELO_TEST_MEDIA_DIR; }

bool makeInCode(TestMediaKind kind, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  if (kind == TestMediaKind::Garbage) {
    // The fixed seed gives the same bytes in every process, so any copy of the file matches what
    // another process would make.
    std::mt19937 random(20240601);
    for (int i = 0; i < 64 * 1024; ++i) out.put(static_cast<char>(random() & 0xFF));
  }
  // For Empty nothing is written, so the stream stays good and the file is left at zero bytes.
  return static_cast<bool>(out);
}

}  // namespace

bool RunFfmpeg(const std::string& args) {
  const std::string command = "ffmpeg -nostdin -y -v error " + args + " </dev/null >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

std::filesystem::path TestMedia(TestMediaKind kind) {
  const Recipe& r = recipe(kind);
  // Both in-code kinds hash the same empty string, so only their names and extensions keep their
  // paths apart.
  const std::size_t digest = std::hash<std::string>{}(r.ffmpegArgs);
  char suffix[32];
  // Keeps the low 32 bits as eight hex digits; a digest ending in 1a2b3c4d gives "-1a2b3c4d".
  std::snprintf(suffix, sizeof suffix, "-%08zx", digest & 0xFFFFFFFFu);
  const std::filesystem::path dir = mediaDir();
  const std::filesystem::path path = dir / (std::string(r.name) + suffix + r.extension);
  std::error_code ec;
  // An existing file is taken as complete, because files reach this name only through the rename
  // below.
  if (std::filesystem::exists(path, ec)) return path;
  std::filesystem::create_directories(dir, ec);
  // Made under a private name and renamed into place, so a test process
  // running at the same time never sees half a file.
  const std::filesystem::path partial =
      dir / (std::string(r.name) + suffix + ".part" + std::to_string(::getpid()) + r.extension);
  // A non-empty argument string runs ffmpeg with the quoted partial path as its output; an empty
  // one makes the file in code.
  const bool made = *r.ffmpegArgs ? RunFfmpeg(std::string(r.ffmpegArgs) + " \"" + partial.string() + "\"")
                                  : makeInCode(kind, partial);
  if (!made) {
    std::filesystem::remove(partial, ec);
    ADD_FAILURE() << "ffmpeg could not make " << path;
    return {};
  }
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    ADD_FAILURE() << "cannot place " << path << ": " << ec.message();
    return {};
  }
  return path;
}

}  // namespace lumelo::test
