/*
 * Keeps each request read from a RawTcpServer connection, under a mutex, and writes back whatever
 * RawReply the replier builds. HttpReply frames a body as an HTTP/1.1 answer that closes the
 * connection, and Echo uses it to send back the request's wire bytes.
 */
#include "wire_recorder.h"

namespace lumelo::services {

RawReply HttpReply(std::string_view status, std::string_view extraHeaderLines, std::string_view body) {
  // Content-Length counts body bytes, so a 5-byte body gives "Content-Length: 5". The extra header
  // lines must end in CR LF themselves.
  std::string bytes = "HTTP/1.1 " + std::string(status) + "\r\n" + std::string(extraHeaderLines) +
                      "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                      std::string(body);
  return {std::move(bytes), {}};
}

RawReply WireRecorder::Echo(const RawRequest& request) {
  return HttpReply("200 OK", "Content-Type: text/plain\r\n", request.wire());
}

WireRecorder::WireRecorder() : WireRecorder(Echo) {}

WireRecorder::WireRecorder(Replier replier)
    : replier_(std::move(replier)), server_([this](RawConnection& c) { handle(c); }) {}

void WireRecorder::handle(RawConnection& connection) {
  RawRequest request;
  if (!connection.readRequest(request)) return;
  {
    std::lock_guard lock(mutex_);
    // Stored before the replier runs, so a test sees the request even while the reply holds the
    // connection open.
    requests_.push_back(request);
  }
  RawReply reply = replier_(request);
  connection.write(reply.bytes);
  if (reply.holdAfter.count() > 0) connection.hold(reply.holdAfter);
}

std::vector<RawRequest> WireRecorder::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

RawRequest WireRecorder::last() const {
  std::lock_guard lock(mutex_);
  return requests_.empty() ? RawRequest{} : requests_.back();
}

std::size_t WireRecorder::count() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

}  // namespace lumelo::services
