// The one place that initialises libcurl for the process.
#pragma once

namespace lumelo {

// Initialises libcurl's global state on first call (thread-safe) and says
// whether it is usable. Every requester calls it before its first handle.
bool CurlReady();

}  // namespace lumelo
