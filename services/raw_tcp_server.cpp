/*
 * Runs a loopback TCP server whose accept thread polls the listening socket in 20 ms slices and
 * starts one thread per accepted connection; that thread wraps the socket in a RawConnection and
 * runs the handler. RawConnection buffers bytes until an empty line ends a request head, then
 * reads as many body bytes as Content-Length asks, keeping any surplus in pending_ for the next
 * request. Every wait, whether poll or hold, checks the server's stopping flag or its condition
 * variable. That lets stop() set the flag, wake sleepers and join the accept thread before the
 * connection threads.
 */
#include "raw_tcp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace lumelo::services {
namespace {

// Once more than this many bytes are buffered without a complete head, readRequest gives up; the
// check runs before each read, so the buffer can pass it by at most one read of 16384 bytes.
constexpr std::size_t kMaxHead = 1 << 20;
// Longest single poll wait, so WaitReadable and the accept loop notice a stop within about 20 ms.
constexpr auto kSlice = std::chrono::milliseconds(20);

// Compares ASCII letters without regard to case; the cast to unsigned char keeps bytes above 0x7F
// valid arguments for std::tolower.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string RawRequest::requestLine() const { return head.substr(0, head.find("\r\n")); }

// Skips the request line, then collects each line up to the next CR LF, stopping at the empty line
// or at a line without CR LF; for "GET / HTTP/1.1\r\nHost: a\r\n\r\n" the result is {"Host: a"}.
std::vector<std::string> RawRequest::headerLines() const {
  std::vector<std::string> lines;
  std::size_t pos = head.find("\r\n");
  while (pos != std::string::npos) {
    pos += 2;
    std::size_t end = head.find("\r\n", pos);
    if (end == std::string::npos || end == pos) break;
    lines.push_back(head.substr(pos, end - pos));
    pos = end;
  }
  return lines;
}

// A line matches only when the name is followed at once by ':', so "Host : a" is not found under
// "Host"; the value is what follows the colon, trimmed of spaces and tabs.
std::string RawRequest::header(std::string_view key) const {
  for (const std::string& line : headerLines()) {
    if (line.size() > key.size() && line[key.size()] == ':' && startsWithNoCase(line, key))
      return std::string(trim(std::string_view(line).substr(key.size() + 1)));
  }
  return {};
}

bool RawRequest::hasHeader(std::string_view key) const {
  for (const std::string& line : headerLines())
    if (line.size() > key.size() && line[key.size()] == ':' && startsWithNoCase(line, key)) return true;
  return false;
}

// Each round polls for at most the smaller of the time left and kSlice, then rechecks the stop
// flag; EINTR retries, and any other poll error gives false.
bool WaitReadable(int fd, std::chrono::milliseconds timeout, const RawTcpServer& server) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!server.stopping()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    int n = ::poll(&p, 1, static_cast<int>(std::min(left, kSlice).count()));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
  return false;
}

int ConnectLoopback(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// recv returning 0 means the peer closed, which counts as failure like an error; at most 16384
// bytes are appended per call.
bool RawConnection::readSome(std::string& out, std::chrono::milliseconds timeout) {
  if (!WaitReadable(fd_, timeout, server_)) return false;
  char buf[16384];
  ssize_t n;
  do {
    n = ::recv(fd_, buf, sizeof buf, 0);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) return false;
  out.append(buf, static_cast<std::size_t>(n));
  return true;
}

// One deadline covers both head and body, so a slow head leaves less time for the body.
bool RawConnection::readRequest(RawRequest& request, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto left = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  };
  std::size_t end;
  while ((end = pending_.find("\r\n\r\n")) == std::string::npos) {
    if (pending_.size() > kMaxHead || left().count() <= 0 || !readSome(pending_, left())) return false;
  }
  request.head = pending_.substr(0, end + 4);
  pending_.erase(0, end + 4);
  std::size_t length = 0;
  std::string value = request.header("Content-Length");
  // strtoull parses leading digits; a value without any gives 0 and so an empty body.
  if (!value.empty()) length = std::strtoull(value.c_str(), nullptr, 10);
  while (pending_.size() < length) {
    if (left().count() <= 0 || !readSome(pending_, left())) return false;
  }
  request.body = pending_.substr(0, length);
  // Bytes past this body stay in pending_ and start the next call's request, so pipelined requests
  // are kept apart.
  pending_.erase(0, length);
  return true;
}

bool RawConnection::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of SIGPIPE; partial
    // sends loop on the remaining bytes.
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void RawConnection::hold(std::chrono::milliseconds d) { server_.sleepUnlessStopping(d); }

RawTcpServer::RawTcpServer(Handler handler) : handler_(std::move(handler)) {}

RawTcpServer::~RawTcpServer() { stop(); }

void RawTcpServer::start() {
  // The zeroed address asks for port 0, so bind picks a free port and getsockname reads back which
  // one.
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 64) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    throw std::runtime_error("cannot bind a loopback port");
  }
  port_ = ntohs(addr.sin_port);
  // The accept thread starts only after port_ is set, and stop() uses its joinable state to tell
  // whether start() got this far.
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

void RawTcpServer::acceptLoop() {
  for (;;) {
    pollfd p{listenFd_, POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(kSlice.count()));
    if (stopping_) return;
    if (ready <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] {
      {
        // The connection object ends in this inner scope, before the socket is shut down and
        // closed.
        RawConnection connection(fd, *this);
        try {
          handler_(connection);
        } catch (...) {
          // A handler that throws only ends its own connection.
        }
      }
      ::shutdown(fd, SHUT_RDWR);
      ::close(fd);
    });
  }
}

void RawTcpServer::sleepUnlessStopping(std::chrono::milliseconds d) const {
  std::unique_lock lock(mutex_);
  // stop() sets the flag under this mutex before notifying, so a sleeper cannot check the
  // predicate and then miss the wake-up.
  wake_.wait_for(lock, d, [this] { return stopping_.load(); });
}

void RawTcpServer::stop() {
  // A second call, or one after start() failed before creating the thread, returns here.
  if (!acceptThread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The accept thread is joined before the listening socket is closed, so its poll and accept
  // never use a closed descriptor.
  acceptThread_.join();
  ::close(listenFd_);
  listenFd_ = -1;
  // The accept thread has ended: no connection thread is added any more.
  for (std::thread& t : connections_) t.join();
  connections_.clear();
}

}  // namespace lumelo::services
