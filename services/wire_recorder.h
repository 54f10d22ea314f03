// WireRecorder: a loopback HTTP server that keeps every request exactly as
// it arrived on the wire and answers it with a reply the test chooses; by
// default it echoes the request back as the body.
#pragma once

#include "services/raw_tcp_server.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace lumelo::services {

// The bytes to answer with, written as they are; then the connection stays
// open and silent for `holdAfter` (a stalled answer) and is closed.
struct RawReply {
  std::string bytes;
  std::chrono::milliseconds holdAfter{0};
};

// "HTTP/1.1 <status>" + the extra header lines (each ending with CR LF) +
// Content-Length of the body + "Connection: close" + the body.
RawReply HttpReply(std::string_view status, std::string_view extraHeaderLines, std::string_view body);

class WireRecorder {
 public:
  using Replier = std::function<RawReply(const RawRequest&)>;

  // Replies 200 with the request's wire bytes as a text/plain body.
  WireRecorder();
  explicit WireRecorder(Replier replier);

  void start() { server_.start(); }
  void stop() { server_.stop(); }
  int port() const { return server_.port(); }
  std::string host() const { return server_.host(); }
  std::string url(std::string_view path) const { return server_.url(path); }

  // Every request so far, in the order they arrived. Thread-safe.
  std::vector<RawRequest> requests() const;
  // The last request; an empty one when none came.
  RawRequest last() const;
  std::size_t count() const;

  static RawReply Echo(const RawRequest& request);

 private:
  void handle(RawConnection& connection);

  Replier replier_;
  mutable std::mutex mutex_;
  std::vector<RawRequest> requests_;
  RawTcpServer server_;
};

}  // namespace lumelo::services
