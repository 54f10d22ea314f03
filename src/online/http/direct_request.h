// DirectRequest: one request on the calling thread with fixed time limits,
// an optional proxy and, when asked, the raw response headers.
#pragma once

#include "response_sink.h"

#include <cstddef>
#include <string>

namespace lumelo {

struct DirectRequestArgs {
  std::string address{};            // split in the DirectUrl* form
  std::string method{};             // "POST" in any letter case is kept as given; anything else is sent as GET
  std::string proxy{};              // "host:port"; empty: a direct connection
  std::string headers{};            // extra header text, lines ending with CR LF
  std::string data{};               // body of a POST
  std::string* rawHeaders = nullptr;  // when set: receives the status line and header lines, whole
  long limitSeconds = 18;         // connect limit, and how long sending or receiving may stall
  long totalLimitSeconds = 120;   // the whole call, redirects included; 0 or less: 120
  std::size_t maxBodyBytes = kMaxBodyBytes;  // past it the body is empty
};

// Sends the request and returns the body as text (its bytes unchanged),
// whatever the status. The body is what arrived: a transfer that breaks off,
// stalls past the limit or runs past the whole-call limit returns the part
// read before it. Empty when the address is unusable, nothing could be
// read, or the body or header block passed its cap. Reads the system
// cookie store, never writes it. Follows redirects to http and https
// addresses. Never throws.
//
// The wire: request line (method, path, HTTP/1.1), Host, User-Agent, the
// caller's header lines, the default Accept, Referer and Accept-Language
// lines the caller's text lacks, then for a POST with data
// "Content-Type: application/x-www-form-urlencoded" and Content-Length,
// then Cookie when the store has any for the host.
//
// Blocks the calling thread; runs RunPendingEvents() while it waits and
// between the reads, so the user interface stays alive. The out argument
// is set before returning (empty when no response came).
std::string DirectRequest(const DirectRequestArgs& args);

}  // namespace lumelo
