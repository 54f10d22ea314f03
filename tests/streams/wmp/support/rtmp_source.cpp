/*
 * Runs the ffmpeg CLI as a one-shot RTMP server for a test. start takes an unused loopback port
 * and launches ffmpeg in listen mode, copying the file's streams into FLV at that address. It then
 * polls the kernel's socket table until the port listens. connection gives the address without the
 * stream name, and the destructor kills ffmpeg if it is still running.
 */
#include "rtmp_source.h"

#include <cstdio>
#include <fstream>

#include "event_wait.h"
#include "loopback_server.h"

namespace lumelo::test {
namespace {

// Read from the kernel's socket table, so that the single connection the
// source accepts is not used up by a probe.
bool listening(int port) {
  char local[32];
  std::snprintf(local, sizeof local, "0100007F:%04X", port);
  std::ifstream tcp("/proc/net/tcp");
  std::string line;
  while (std::getline(tcp, line))
    if (line.find(local) != std::string::npos && line.find(" 0A ") != std::string::npos) return true;
  return false;
}

}  // namespace

bool FfmpegHasRtmp() {
  std::string listed;
  if (FILE* pipe = popen("ffmpeg -hide_banner -protocols 2>/dev/null", "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) listed += buffer;
    pclose(pipe);
  }
  // A missing ffmpeg leaves the list empty and gives false.
  return listed.find("rtmp") != std::string::npos;
}

RtmpSource::RtmpSource(const std::filesystem::path& file, const std::string& app, const std::string& stream)
    : file_(file), app_(app), stream_(stream) {}

RtmpSource::~RtmpSource() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(3000);
  }
}

bool RtmpSource::start() {
  port_ = UnusedLoopbackPort();
  const QString url = QString::fromStdString("rtmp://127.0.0.1:" + std::to_string(port_) + "/" + app_ + "/" + stream_);
  process_.start("ffmpeg", {"-nostdin", "-v", "error", "-i", QString::fromStdString(file_.string()), "-c", "copy", "-f",
                            "flv", "-listen", "1", url});
  if (!process_.waitForStarted(5000)) return false;
  return WaitUntil([&] { return listening(port_); }, 5000);
}

std::string RtmpSource::connection() const { return "rtmp://127.0.0.1:" + std::to_string(port_) + "/" + app_; }

}  // namespace lumelo::test
