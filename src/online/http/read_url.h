// ReadUrl: the plain HTTP GET reader.
#pragma once

#include <string>

namespace lumelo {

// Time limits of ReadUrl. A dead host gives up after the connect limit; a
// server that stalls or trickles gives up after the total limit. Both are
// short enough that a blocked user-interface thread recovers quickly.
struct ReadUrlLimits {
  long connectSeconds = 10;
  long totalSeconds = 30;
};

// The body bytes of a GET of `address` (GBK text, sent as its bytes), or the
// empty string when the request fails or times out. Follows up to 10
// redirects; sends no cookies; the HTTP status is not examined (an error
// page's body is a body). Never uses a proxy from the environment.
std::string ReadUrl(const std::string& address, const ReadUrlLimits& limits = {});

}  // namespace lumelo
