// Public suffixes ("cn", "com.cn", "github.io"): names under which anyone
// can register a domain of their own, so that a cookie set for one of them
// would reach every site below it.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

// True when the lower-case `domain` is a public suffix. An IP address is
// none; a name that is not plain ASCII counts as one, as it cannot be told.
bool IsPublicSuffix(std::string_view domain);

// The part of a lower-case host that one owner registered: "example.cn" for
// "music.example.cn". The host itself when it is an IP address, a public
// suffix or not plain ASCII.
std::string RegistrableDomain(std::string_view host);

// True for a dotted IPv4 address or anything with a ":" (IPv6).
bool IsIpAddress(std::string_view host);

}  // namespace lumelo
