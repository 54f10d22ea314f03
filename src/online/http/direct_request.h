// DirectRequest: one request on the calling thread with fixed time limits,
// an optional proxy and, when asked, the raw response headers.
#pragma once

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
};

// Sends the request and returns the body as text (its bytes unchanged),
// whatever the status. The body is what arrived: a transfer that breaks off
// or stalls past the limit returns the part read before it. Empty when the
// address is unusable or nothing could be read. Reads the system cookie
// store, never writes it. Follows redirects.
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
