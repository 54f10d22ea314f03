// What libcurl hands over of an answer, collected with size caps. Shared by
// every requester; internal to the HTTP client.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumelo {

// Caps of one answer. The body cap counts decoded bytes: a compressed answer
// is measured by what it inflates to, not by what crossed the wire. The
// header block's is a browser's, below libcurl's own limit, so that a block
// too large is always refused here, whole.
inline constexpr std::size_t kMaxBodyBytes = 16u << 20;
inline constexpr std::size_t kMaxHeaderBytes = 256u << 10;

struct ResponseSink {
  std::size_t maxBodyBytes = kMaxBodyBytes;
  std::size_t maxHeaderBytes = kMaxHeaderBytes;

  // The last response's status line and header lines, each ending with
  // CR LF whatever the server sent, then the empty line.
  std::string rawHeaders;
  std::string body;
  bool responded = false;     // a status line arrived
  bool tooLarge = false;      // a cap tripped; the transfer was stopped
  bool failed = false;        // memory ran out; the transfer was stopped
  std::size_t received = 0;   // bytes of every response so far, for a stall clock

  // Takes one header line as libcurl delivers it (with its line break).
  // False when the answer must be dropped: past a cap, or out of memory.
  bool takeHeaderLine(std::string_view line) noexcept;
  // Takes decoded body bytes; false as above.
  bool takeBody(std::string_view bytes) noexcept;
  // True when the answer is to be dropped whole.
  bool dropped() const { return tooLarge || failed; }
};

// libcurl's header and write callbacks on a ResponseSink (the user pointer).
// Nothing escapes them: a refused piece stops the transfer.
std::size_t ResponseSinkHeader(char* data, std::size_t size, std::size_t count, void* sink) noexcept;
std::size_t ResponseSinkBody(char* data, std::size_t size, std::size_t count, void* sink) noexcept;

}  // namespace lumelo
