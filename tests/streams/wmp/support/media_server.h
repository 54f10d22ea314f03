// A loopback HTTP server for the player tests: serves the files of one
// folder under "/media/<name>", answers "?start=N" on an FLV the way
// pseudo-streaming servers do (an FLV header, then the file from byte N),
// and records every request it gets.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "loopback_server.h"

namespace lumelo::test {

class MediaServer {
 public:
  struct Request {
    std::string path;   // "/media/clip.flv"
    std::string start;  // the "start" parameter, empty when absent
  };

  // Serves the files of `folder`; starts listening at once.
  explicit MediaServer(std::filesystem::path folder);
  // Stops serving before the request log its handler writes goes away.
  ~MediaServer() { server_.stop(); }
  MediaServer(const MediaServer&) = delete;
  MediaServer& operator=(const MediaServer&) = delete;

  // "http://127.0.0.1:port/media/<name>"
  std::string url(const std::string& name) const { return server_.url("/media/" + name); }
  std::vector<Request> requests() const;
  LoopbackServer& server() { return server_; }

 private:
  std::filesystem::path folder_;
  LoopbackServer server_;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
};

}  // namespace lumelo::test
