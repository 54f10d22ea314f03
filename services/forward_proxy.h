// ForwardProxy: a minimal forward proxy for plain HTTP on 127.0.0.1. It
// takes requests in absolute form ("GET http://127.0.0.1:8080/a HTTP/1.1"),
// forwards each to its origin with the path-only request line, the same
// header lines (less Connection, Proxy-Connection and Keep-Alive) and
// "Connection: close", and relays the answer until the origin closes.
// Origins other than 127.0.0.1 and localhost get 502: tests never leave
// the machine.
#pragma once

#include "services/raw_tcp_server.h"

#include <mutex>
#include <string>
#include <vector>

namespace lumelo::services {

class ForwardProxy {
 public:
  ForwardProxy();

  void start() { server_.start(); }
  void stop() { server_.stop(); }
  int port() const { return server_.port(); }
  // "127.0.0.1:port", the form a requester's proxy argument takes.
  std::string host() const { return server_.host(); }

  // The request lines the proxy received, in order. Thread-safe.
  std::vector<std::string> requestLines() const;

 private:
  void handle(RawConnection& connection);

  mutable std::mutex mutex_;
  std::vector<std::string> requestLines_;
  RawTcpServer server_;
};

}  // namespace lumelo::services
