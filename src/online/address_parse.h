// The address-parsing site: a video page's stream address and its title.
#pragma once

#include <string>

#include "online/search_ports.h"
#include "text/deployment.h"

namespace lumelo {

// ReadUrl of "/parse.php?flag=&format=&kw=" + `page` (not encoded) on the
// parsing site; the text between "<U>" and "<X>", ignoring case. It is the
// site's word, not yet checked: callers pass it on only when it is a
// network address (network_address.h).
std::string ParseStreamAddress(SearchFetcher& net, const Deployment& deployment, const std::string& page);

// ReadUrl of "/parse.php?kw=" + `page`; the text between "<N>" and "<P>".
std::string ParseTitle(SearchFetcher& net, const Deployment& deployment, const std::string& page);

}  // namespace lumelo
