// Address splitting of the two request paths. Each requester uses its own
// form: GuardedRequest (and the cover lookup) the Url* functions,
// DirectRequest the DirectUrl* functions. Both take GBK addresses and never
// fail: a malformed address gives whatever parts it has.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

// GuardedRequest form. The host starts right after the first "http://"
// anywhere in the address (case-sensitive), or at the first character when
// there is none, and ends before the next "/". Without `keepPort` it is cut
// before its first ":". Lower-cased (ASCII letters only).
std::string UrlHost(std::string_view address, bool keepPort = false);

// The number after the ":" of the host with its port (its leading digits;
// 0 when there are none), or 80 when the host has no ":".
int UrlPort(std::string_view address);

// Path and query: from the first "/" after the host to the end, or "/" when
// there is none. The host is looked for after the scheme, so a host that also
// occurs inside "http" ("t", "h") cannot be found there.
std::string UrlPath(std::string_view address);

// DirectRequest form. The address has a scheme when it starts with "http://"
// in any letter case; the host is what follows it (or the whole address)
// up to the first "/", cut at its first ":" and lower-cased.
std::string DirectUrlHost(std::string_view address);

// The number after the host's ":", or 80 when there is none.
int DirectUrlPort(std::string_view address);

// Path and query as UrlPath finds them, after this form's host.
std::string DirectUrlPath(std::string_view address);

}  // namespace lumelo
