// A real HTTP server on 127.0.0.1 for tests, on a free port, serving on a
// thread of its own until stop() or the object dies. Handlers run on the
// server's threads: stop it before anything they touch is destroyed (in a
// fixture, in TearDown or by declaring the server after what its handlers use).
#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace lumelo::test {

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Register handlers before start().
  httplib::Server& http() { return *server_; }

  // Binds a free port and starts serving; returns once it accepts connections.
  void start();
  void stop();

  int port() const { return port_; }
  // "127.0.0.1:port", the form a Deployment host takes.
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return "http://" + host() + path; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on (bound, then released).
int UnusedLoopbackPort();

}  // namespace lumelo::test
