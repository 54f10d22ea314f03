// A loopback RTMP source: the ffmpeg CLI listening on 127.0.0.1 and sending
// one file, as fast as it reads, to the first client that plays
// "rtmp://127.0.0.1:port/APP/STREAM". The process ends with the object.
#pragma once

#include <QProcess>

#include <filesystem>
#include <string>

namespace lumelo::test {

// True when the ffmpeg CLI lists the RTMP protocol.
bool FfmpegHasRtmp();

class RtmpSource {
 public:
  RtmpSource(const std::filesystem::path& file, const std::string& app, const std::string& stream);
  ~RtmpSource();
  RtmpSource(const RtmpSource&) = delete;
  RtmpSource& operator=(const RtmpSource&) = delete;

  // Starts ffmpeg and waits (at most five seconds) until it listens.
  bool start();
  // "rtmp://127.0.0.1:port/APP"
  std::string connection() const;

 private:
  std::filesystem::path file_;
  std::string app_;
  std::string stream_;
  int port_ = 0;
  QProcess process_;
};

}  // namespace lumelo::test
