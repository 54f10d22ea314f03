// The cookies of a response's raw header block, as GuardedRequest returns
// and stores them. The block is the status line and header lines, each
// ending with CR LF; only lines containing "Set-Cookie" (that letter case)
// count.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

class CookieStore;

// The "name=value" pairs of the Set-Cookie lines whose value is not empty,
// trimmed of spaces and joined by "; ". The value ends at the first ";" or
// at the end of the line: a cookie sent without attributes counts too.
std::string ReturnedCookies(std::string_view rawHeaders);

// Stores each Set-Cookie line in `store` for "http://" + host: the name is
// the text before the first "=", the cookie data everything after it,
// attributes included.
void StoreReturnedCookies(std::string_view rawHeaders, std::string_view host, CookieStore& store);

}  // namespace lumelo
