// The music catalogue site's side of the cover lookup: the search address,
// the header block the lookup carries, and the picture address on a result
// page. Pure text functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

// The start of the first result row of a result page, matched case-sensitively.
inline constexpr std::string_view kCoverResultRowMarker =
    R"(<table width="100%"><tr class="item"><td width="100" valign="top">)";

// "http://" + host + "/subject_search?search_text=" + EncodeQuery(text) + "&cat=1003".
std::string CoverSearchAddress(std::string_view catalogueHost, std::string_view searchText);

// The browser-like header lines for the site (Host, Connection, Cache-Control,
// User-Agent, Accept, Accept-Encoding, Accept-Language, Accept-Charset,
// Referer), each ending with CR LF.
std::string CoverHeaderBlock(std::string_view catalogueHost);

// The source of the first image tag after the start of the first result
// row; empty when the page has no result row or no complete image tag there.
std::string CoverPictureAddress(std::string_view page);

}  // namespace lumelo
