// The services address given at run time ("--services HOST:PORT"): every
// web service the player talks to is then asked at that one address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/deployment.h"

namespace lumelo {

struct ServicesAddress {
  std::string host;  // a name, an IPv4 address or a bracketed IPv6 address
  int port = 0;      // 1-65535
};

// "HOST:PORT", or nothing when the text is not one. The host goes into
// addresses as it is, so only name and address characters are taken.
std::optional<ServicesAddress> ParseServicesAddress(std::string_view text);

// `deployment` with every service host at "HOST:PORT" and the stream
// servers, which add their own ports, at HOST; the hosts recognised by
// their length and the shared constants stay as they are. The same remap
// as Deployment::loopback, for any address.
Deployment WithServices(const Deployment& deployment, const std::string& host, int port);

}  // namespace lumelo
