/*
 * Makes test media by spawning ffmpeg with lavfi sources. RunFfmpeg prepends the shared options
 * and blocks until ffmpeg exits. MakeMediaFiles builds three files of kMediaSeconds from one
 * picture source and one tone source.
 */
#include "media_files.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace lumelo::services {

bool RunFfmpeg(std::vector<std::string> args) {
  args.insert(args.begin(), {"ffmpeg", "-nostdin", "-v", "error", "-y"});
  std::vector<char*> argv;
  // argv points into args, which lives until the spawn has returned.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // waitpid is retried after EINTR so that a signal does not lose the child's status.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // A child killed by a signal counts as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool MakeMediaFiles(const std::filesystem::path& dir) {
  // 10.0 becomes "10".
  const std::string seconds = std::to_string(static_cast<int>(kMediaSeconds));
  const std::string picture = "testsrc=size=160x120:rate=15:duration=" + seconds;
  const std::string tone = "sine=frequency=440:sample_rate=22050:duration=" + seconds;
  bool ok = RunFfmpeg({"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", tone, "-c:v", "flv", "-b:v", "100k", "-c:a",
                       "libmp3lame", "-b:a", "32k", (dir / kFlvClip).string()});
  // ok is tested after the call, so every file is tried even when an earlier one failed.
  ok = RunFfmpeg({"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", tone, "-c:v", "libx264", "-preset", "ultrafast",
                  "-pix_fmt", "yuv420p", "-b:v", "100k", "-c:a", "aac", "-b:a", "32k", "-movflags", "+faststart",
                  (dir / kMp4Clip).string()}) && ok;
  ok = RunFfmpeg({"-f", "lavfi", "-i", tone, "-c:a", "libmp3lame", "-b:a", "32k", (dir / kMp3Song).string()}) && ok;
  return ok;
}

}  // namespace lumelo::services
