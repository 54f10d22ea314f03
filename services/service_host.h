// ServiceHost: the loopback reference services, one cpp-httplib server on
// 127.0.0.1 that carries every endpoint the player calls. Tests start one
// per fixture; the lumelo-services program runs one for the demo.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace lumelo::services {

class ServiceHost {
 public:
  // Registers every group of routes; see AddHttpClientRoutes and its peers.
  ServiceHost();
  ~ServiceHost();
  ServiceHost(const ServiceHost&) = delete;
  ServiceHost& operator=(const ServiceHost&) = delete;

  // Serves on 127.0.0.1:port (0: a free port) from a thread of its own and
  // returns once connections are accepted. Throws std::runtime_error when
  // the port cannot be bound.
  void start(int port = 0);
  // Wakes every answer that waits (stalled, slow) and stops serving.
  void stop();

  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(std::string_view path) const { return "http://" + host() + std::string(path); }

  // For registering further routes before start().
  httplib::Server& http() { return *server_; }

  // Waits up to `d` inside a handler; returns false when the host is
  // stopping, so the handler can end at once.
  bool waitUnlessStopping(std::chrono::milliseconds d);

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
};

// The answers the HTTP client's tests need, all under /http/:
//   /http/set-cookie?c=<line>&c=...  one Set-Cookie line per c, body "ok"
//   /http/cookies                    body: the Cookie lines received, joined by "; "
//   /http/slow?chunks=N&ms=M         N lines "chunk i\n", each after M ms
//   /http/stall?ms=N                 answers "late" after N ms
//   /http/stall-body?ms=N            sends "begin", then stalls N ms before "end"
//   /http/redirect?to=URL&code=302   a redirect (301, 302, 303, 307, 308)
//   /http/large?bytes=N              N bytes: byte i is 'a' + i % 26
//   /http/cut?length=N&send=M        announces N bytes, sends M, closes
//   /http/status?code=N&body=T       status N with body T
//   /http/auth?user=U&password=P     401 with a Basic challenge unless the
//                                    request carries U and P; then "welcome U"
//   /http/form (POST)                body: "<Content-Type>|<body>"
void AddHttpClientRoutes(ServiceHost& host);

// The byte at position i of a /http/large body.
constexpr char LargeBodyByte(std::size_t i) { return static_cast<char>('a' + i % 26); }

}  // namespace lumelo::services
