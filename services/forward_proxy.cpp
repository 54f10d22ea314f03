/*
 * Runs a forward proxy on a RawTcpServer whose handler, handle, takes each connection it is given.
 * handle reads one request, records its request line under mutex_ for requestLines, and checks the
 * absolute-form target with loopbackTarget. It then rewrites the head to path form, connects to
 * the origin port and copies the origin's bytes to the client until reading stops or kRelayLimit
 * runs out. Any failure before forwarding answers 502.
 */
#include "forward_proxy.h"

#include "services/wire_recorder.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace lumelo::services {
namespace {

// Budget for relaying one whole answer; what is left of it becomes each readSome's timeout, so a
// silent origin holds the client for at most 30 seconds.
constexpr auto kRelayLimit = std::chrono::seconds(30);

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

struct Target {
  int port = 0;
  std::string path;
};

// "http://127.0.0.1:port/path" -> port and path; false for anything not on
// this machine.
bool loopbackTarget(std::string_view uri, Target& target) {
  // The scheme compares case-insensitively; a target shorter than seven characters fails here.
  if (lower(uri.substr(0, 7)) != "http://") return false;
  uri.remove_prefix(7);
  std::size_t slash = uri.find('/');
  std::string_view authority = uri.substr(0, slash);
  target.path = slash == std::string_view::npos ? "/" : std::string(uri.substr(slash));
  std::size_t colon = authority.rfind(':');
  std::string host = lower(authority.substr(0, colon));
  target.port = 80;
  if (colon != std::string_view::npos) {
    std::string digits(authority.substr(colon + 1));
    // Five digits keep stoi within int; "99999" passes here but fails the range check below.
    if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return false;
    target.port = std::stoi(digits);
  }
  return (host == "127.0.0.1" || host == "localhost") && target.port > 0 && target.port < 65536;
}

}  // namespace

ForwardProxy::ForwardProxy() : server_([this](RawConnection& c) { handle(c); }) {}

std::vector<std::string> ForwardProxy::requestLines() const {
  std::lock_guard lock(mutex_);
  return requestLines_;
}

void ForwardProxy::handle(RawConnection& client) {
  RawRequest request;
  if (!client.readRequest(request)) return;
  // Recorded before any check, so rejected requests also show up in requestLines.
  const std::string line = request.requestLine();
  {
    std::lock_guard lock(mutex_);
    requestLines_.push_back(line);
  }
  // The method ends at the first space and the version starts at the last one. A line with a
  // single space has sp2 == sp1 and is refused.
  std::size_t sp1 = line.find(' ');
  std::size_t sp2 = line.rfind(' ');
  Target target;
  if (sp1 == std::string::npos || sp2 <= sp1 || !loopbackTarget(line.substr(sp1 + 1, sp2 - sp1 - 1), target)) {
    client.write(HttpReply("502 Bad Gateway", "", "not a loopback origin").bytes);
    return;
  }
  // substr(sp2) keeps the space before the version, so the head starts "GET /a HTTP/1.1".
  std::string head = line.substr(0, sp1) + " " + target.path + line.substr(sp2) + "\r\n";
  for (const std::string& h : request.headerLines()) {
    std::string key = lower(h.substr(0, h.find(':')));
    if (key == "connection" || key == "proxy-connection" || key == "keep-alive") continue;
    head += h + "\r\n";
  }
  // With close forced, the origin ends the connection after its answer, and that is what ends the
  // relay loop below.
  head += "Connection: close\r\n\r\n";

  int upstream = ConnectLoopback(target.port);
  if (upstream < 0) {
    client.write(HttpReply("502 Bad Gateway", "", "origin refused the connection").bytes);
    return;
  }
  RawConnection origin(upstream, client.server());
  if (origin.write(head + request.body)) {
    const auto deadline = std::chrono::steady_clock::now() + kRelayLimit;
    std::string chunk;
    while (std::chrono::steady_clock::now() < deadline &&
           origin.readSome(chunk, std::chrono::duration_cast<std::chrono::milliseconds>(
                                      deadline - std::chrono::steady_clock::now()))) {
      // Stops relaying once the client can no longer be written to.
      if (!client.write(chunk)) break;
      chunk.clear();
    }
  }
  ::close(upstream);
}

}  // namespace lumelo::services
