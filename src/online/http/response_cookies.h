// The cookies of a response's raw header block, as GuardedRequest returns
// and stores them. The block is the status line and header lines, each
// ending with CR LF; only lines containing "Set-Cookie" (that letter case)
// count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

class CookieStore;
struct SetCookieLine;

// The "name=value" pairs of the Set-Cookie lines whose value is not empty,
// trimmed of spaces and joined by "; ". The value ends at the first ";" or
// at the end of the line: a cookie sent without attributes counts too. A
// pair holding a control character is left out.
std::string ReturnedCookies(std::string_view rawHeaders);

// Appends each Set-Cookie line of the block to `lines`, for `url` (the
// address whose cookies the answer sets): the name is the text before the
// first "=", the cookie data everything after it, attributes included.
void CollectSetCookieLines(std::string_view rawHeaders, std::string_view url, std::vector<SetCookieLine>& lines);

// Stores the Set-Cookie lines of the block in `store` for "http://" + host,
// as collected above, with one write of the store's file.
void StoreReturnedCookies(std::string_view rawHeaders, std::string_view host, CookieStore& store);

}  // namespace lumelo
