// ReadUrl: the plain HTTP GET reader.
#pragma once

#include "response_sink.h"

#include <cstddef>
#include <string>

namespace lumelo {

// Limits of ReadUrl. A dead host gives up after the connect limit; a server
// that stalls or trickles gives up after the total limit, which covers the
// whole call, redirects included. Both are short enough that a blocked
// user-interface thread recovers quickly.
struct ReadUrlLimits {
  long connectSeconds = 10;
  long totalSeconds = 30;
  std::size_t maxBodyBytes = kMaxBodyBytes;  // decoded bytes
};

// The body bytes of a GET of `address` (GBK text, sent as its bytes), or the
// empty string when the request fails, times out, or its body (decoded) or
// header block passes its cap. Reads http and https only, and follows up to
// 10 redirects to them; takes any content encoding; sends no cookies; the
// HTTP status is not examined (an error page's body is a body). Never uses a
// proxy from the environment. Never throws.
std::string ReadUrl(const std::string& address, const ReadUrlLimits& limits = {});

}  // namespace lumelo
