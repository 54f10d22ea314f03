// The channel list the program carries, written to "tvlist.xml" at start
// when that file is missing.
#pragma once

#include <string>

#include "text/deployment.h"

namespace lumelo {

// The built-in list as GBK text with CR LF line ends, its stream addresses
// on the deployment's stream servers.
std::string BuiltInChannelList(const Deployment& deployment);

}  // namespace lumelo
