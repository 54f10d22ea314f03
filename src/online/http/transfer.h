// One HTTP exchange on libcurl, shared by FetchPage, DirectRequest and the
// GuardedRequest worker. Internal to the HTTP client.
//
// The wire carries exactly: the request line (the method as given), "Host",
// "User-Agent: " kUserAgent, then the caller's header lines in order, then
// one "Cookie" line when there are cookies to send. libcurl adds nothing of
// its own: no Accept, Expect or Proxy-Connection line, no proxy from the
// environment. A user name and password go out only after the server asks
// for them (401), never unasked, and only to the first host.
// Redirects (301, 302, 303, 307, 308) to http and https addresses are
// followed up to 10 times; 303, and 301/302 after a POST, continue as GET
// without the body and its Content-Type and Content-Length lines. The
// caller's cookies and the user name stay with the first host.
#pragma once

#include "response_sink.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

// Limits in seconds; 0 leaves a limit off.
struct TransferLimits {
  long connectSeconds = 0;  // for each connection
  long stallSeconds = 0;    // gives up when, once connected, no byte moves for this long
  long totalSeconds = 0;    // the whole exchange, redirects included
};

struct TransferRequest {
  std::string url;                       // absolute http or https address, ASCII (see RequestUrl)
  std::string method = "GET";            // sent as given
  std::vector<std::string> headerLines;  // "Key: value", without line breaks
  bool sendBody = false;
  std::string body;
  std::string callerCookies;             // sent on the Cookie line, first host only
  bool readCookieStore = false;          // adds the system store's cookies for each hop
  std::string proxy;                     // "host:port"; empty: a direct connection
  std::string userName;                  // empty: no authentication
  std::string password;
  std::string acceptEncoding;            // "gzip, deflate": asked for and decoded; empty: none
  TransferLimits limits;
  std::size_t maxBodyBytes = kMaxBodyBytes;  // decoded bytes; past it the exchange fails
  // Called on the calling thread at least every 20 ms while the exchange
  // waits or moves data; returning false abandons it.
  std::function<bool()> keepGoing;
};

// An answer that redirected the exchange.
struct RedirectAnswer {
  std::string url;         // the address that gave it
  std::string rawHeaders;  // as TransferResult::rawHeaders
};

struct TransferResult {
  bool responded = false;  // a status line arrived
  bool complete = false;   // the exchange ended without error
  bool abandoned = false;  // keepGoing returned false
  bool tooLarge = false;   // the body or the header block passed its cap: nothing is kept
  long status = 0;
  std::string url;         // the address that gave the last response
  // The last response's status line and header lines, each ending with
  // CR LF, then an empty line; line breaks are CR LF whatever the server sent.
  std::string rawHeaders;
  std::string body;        // what arrived, even when the exchange failed (but not past a cap)
  std::vector<RedirectAnswer> redirects;  // the answers before the last, in order
};

// Runs the exchange on the calling thread. Never throws: out of memory it
// fails the exchange.
TransferResult RunTransfer(const TransferRequest& request);

// True when the text holds a byte below 0x20 or 0x7F: such an address is
// refused, so that it can never split a request or header line.
bool HasControlBytes(std::string_view text);

// The address with spaces and bytes of 0x80 and above after its host
// percent-encoded (GBK search words keep their bytes), so libcurl takes it.
std::string EncodeUnsafeUrlBytes(std::string_view address);

// "scheme://host/" of an absolute address, lower-cased: the address whose
// cookies an answer from `url` sets. Empty when it does not parse.
std::string CookieOrigin(std::string_view url);

// "http://host:port" + path, encoded as above; empty when the host is empty
// or holds anything but letters, digits, ".", "-" and "_".
std::string RequestUrl(std::string_view host, int port, std::string_view path);

}  // namespace lumelo
