// GuardedRequest: one request on a worker thread of its own while the
// caller waits with a time limit, with cookies to send, the cookies the
// server set, the system cookie store, a proxy and the raw headers.
#pragma once

#include "response_sink.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace lumelo {

struct GuardedRequestArgs {
  std::string address{};                     // split in the Url* form
  std::string method{};                      // empty or GET (any case): no body; POST (any case): the data; else refused
  std::string data{};
  std::string cookies{};                     // sent on a "Cookie: " line of their own when not blank
  std::string* returnedCookies = nullptr;  // when set: receives "name=value; ..." of the Set-Cookie lines
  std::string proxy{};                       // "host:port"; spaces are removed, blank means direct
  int timeLimitSeconds = 0;                // 0 (or less) means 90
  bool keepUiAlive = false;                // run RunPendingEvents() while waiting
  std::string headers{};                     // extra header text, lines ending with CR LF
  std::string userName{};                    // offered on a server's challenge only, when not blank
  std::string password{};
  std::string* rawHeaders = nullptr;       // when set: receives the status line and header lines, whole
  bool storeCookies = false;               // store the Set-Cookie lines in the system cookie store
  std::size_t maxBodyBytes = kMaxBodyBytes;  // past it the result is empty
};

// The time the caller waits: the limit, or 90 s for 0 or less.
std::chrono::seconds GuardedTimeLimit(int timeLimitSeconds);

// Runs the request on a new worker thread and returns the body bytes, or
// empty, leaving the out arguments as they were, when the time limit passes,
// the connection cannot be made, the method is neither GET nor POST, the
// body or header block passes its cap, or the worker is stopped before it
// is done. The status is not examined; a transfer that breaks off returns
// the part read before it. Redirects lead to http and https addresses only.
//
// The time limit runs from the call: the caller returns within it (plus the
// few milliseconds that stopping takes) even while the keep-alive wait runs
// events. A worker still running then is stopped by abandoning its transfer
// through libcurl, never by killing the thread, and is joined before
// returning; it releases all it holds exactly once.
//
// Cookies: with cookies to send and storeCookies off, the store is not
// read; in every other case the store's cookies for the host follow the
// caller's on the one Cookie line. The returned cookies are the last
// answer's. With storeCookies, each answer's Set-Cookie lines (those of
// redirects too) are stored for the host that gave that answer, all with
// one write of the cookie file, and none once the time limit has passed.
//
// The wire: request line (the method as given, GET when empty), Host,
// User-Agent, the caller's header lines, the default Accept, Referer and
// Accept-Language lines the caller's text lacks, then for a POST with data
// Content-Type (unless the text has one) and Content-Length, then Cookie.
//
// Any thread; the keep-alive wait runs the pending-events step on the
// calling thread.
std::string GuardedRequest(const GuardedRequestArgs& args);

}  // namespace lumelo
