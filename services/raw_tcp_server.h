// A TCP server on 127.0.0.1 that hands each connection to a handler as raw
// bytes. The tests use it where cpp-httplib would hide what really arrived
// (the exact request line and header lines, in order) or could not answer
// badly enough (malformed headers, stalls, broken-off bodies).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace lumelo::services {

// One request as it arrived: the head (the request line and the header
// lines with their CR LF, through the empty line) and the body (as many
// bytes as its Content-Length says).
struct RawRequest {
  std::string head;
  std::string body;

  std::string wire() const { return head + body; }
  std::string requestLine() const;
  // The header lines without their CR LF, in the order they came.
  std::vector<std::string> headerLines() const;
  // The value of the first header line named `key` (any letter case),
  // trimmed; empty when there is none.
  std::string header(std::string_view key) const;
  bool hasHeader(std::string_view key) const;
};

class RawTcpServer;

// One accepted connection; used only by the thread that handles it.
class RawConnection {
 public:
  RawConnection(int fd, const RawTcpServer& server) : fd_(fd), server_(server) {}

  // Reads the next request. False when the peer closes, the head grows past
  // 1 MB, the server stops, or `timeout` passes first.
  bool readRequest(RawRequest& request, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Writes all bytes; false when the peer is gone.
  bool write(std::string_view bytes);
  // Keeps the connection open and silent for `d`, or until the server stops.
  void hold(std::chrono::milliseconds d);
  // Waits up to `timeout` for bytes and appends what came; false on close,
  // stop or time-out. For handlers that relay a stream.
  bool readSome(std::string& out, std::chrono::milliseconds timeout);

  int fd() const { return fd_; }
  const RawTcpServer& server() const { return server_; }

 private:
  int fd_;
  const RawTcpServer& server_;
  std::string pending_;  // bytes read past the last request
};

class RawTcpServer {
 public:
  using Handler = std::function<void(RawConnection&)>;

  explicit RawTcpServer(Handler handler);
  ~RawTcpServer();
  RawTcpServer(const RawTcpServer&) = delete;
  RawTcpServer& operator=(const RawTcpServer&) = delete;

  // Binds a free port on 127.0.0.1 and starts accepting; each connection
  // runs the handler on a thread of its own and is closed after it.
  // Throws std::runtime_error when no port can be bound.
  void start();
  // Stops accepting, wakes every handler that waits, joins all threads.
  void stop();

  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(std::string_view path) const { return "http://" + host() + std::string(path); }

  bool stopping() const { return stopping_.load(); }
  // Sleeps up to `d`; returns early when the server stops.
  void sleepUnlessStopping(std::chrono::milliseconds d) const;

 private:
  void acceptLoop();

  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable wake_;
  std::vector<std::thread> connections_;
};

// Waits until `fd` is readable, polling in short slices so that a stopping
// server is noticed. False on time-out or stop.
bool WaitReadable(int fd, std::chrono::milliseconds timeout, const RawTcpServer& server);

// A connected socket to 127.0.0.1:port, or -1.
int ConnectLoopback(int port);

}  // namespace lumelo::services
