// FetchPage: a request through the program's one shared request object,
// answered with the response body as text (its bytes unchanged).
#pragma once

#include "response_sink.h"

#include <cstddef>
#include <string>

namespace lumelo {

// Limits of the request object, like a browser's, so that a dead or
// stalled server cannot freeze the calling (user-interface) thread for
// ever: 20 s to connect, 30 s without a byte moving, 120 s for the whole
// call, redirects included; and a hostile page cannot take all memory.
struct FetchPageLimits {
  long connectSeconds = 20;
  long stallSeconds = 30;
  long totalSeconds = 120;
  std::size_t maxBodyBytes = kMaxBodyBytes;  // decoded bytes
};

// The shared request object. It holds no connection between requests.
struct PageRequestObject {
  FetchPageLimits limits;
};

// The object made at first use (start-up makes it before any window opens);
// null when libcurl cannot be initialised. Its limits may be changed before
// requests start.
PageRequestObject* SharedPageRequestObject();

// Sends `method` (empty means GET; the standard methods go out in upper
// case, others as lower-cased for the object) to `address` and returns the
// body, whatever the status. The user name and password are offered, on a
// server's challenge only, when both have at least 2 characters. Data of 2
// or more characters goes out as the body with "Content-Type:
// application/x-www-form-urlencoded"; shorter data sends no body and no
// Content-Type. Reads the system cookie store, never writes it. Follows
// redirects to http and https addresses. Empty when the exchange fails,
// passes a time limit, or its body (decoded) or header block passes its
// cap. Never throws.
//
// The wire: request line, Host, User-Agent, "Accept-Encoding: gzip, deflate"
// (the body comes back decoded), "Accept: */*", "Accept-Language: zh-cn",
// then Content-Type and Content-Length when there is a body, then Cookie.
//
// Blocks the calling thread. Thread-safe.
std::string FetchPage(const std::string& address, const std::string& method = {}, const std::string& data = {},
                      const std::string& userName = {}, const std::string& password = {});

// The same through `object`. With a null object (no request object could be
// made) it falls back to ReadUrl: of the address when the method is empty,
// else of address + "?" + data.
std::string FetchPage(const PageRequestObject* object, const std::string& address, const std::string& method,
                      const std::string& data, const std::string& userName, const std::string& password);

}  // namespace lumelo
