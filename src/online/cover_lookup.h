// CoverLookup: the cover picture of a song from the music catalogue site.
#pragma once

#include <atomic>
#include <string>

namespace lumelo {

// Searches the site at `catalogueHost` for `searchText` (GBK), takes the
// first result's picture address and downloads it. Returns the picture
// file's bytes, or empty when anything fails: no answer within 90 s for
// either request, no result row, no image tag, an empty download.
//
// Both requests go through GuardedRequest with the default header lines;
// the site's header block travels as the user name (offered only on a
// server's challenge), never as header lines.
//
// Blocks the calling thread, which must not be the interface thread. When
// `cancel` turns true, the lookup ends within about 20 ms with empty.
std::string CoverLookup(const std::string& searchText, const std::string& catalogueHost,
                        const std::atomic<bool>* cancel = nullptr);

}  // namespace lumelo
