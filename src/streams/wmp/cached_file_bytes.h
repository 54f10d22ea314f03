// The bytes a player engine downloaded for an address.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

class MpvPlayer;

// The bytes `engine` holds for `gbkAddress` (the address it plays now),
// when it has all of them: a local file's own bytes; for a network stream
// whose cache holds it from start to end, the cached stream written into a
// file of the same container kind. Empty bytes when the engine plays
// another address, has not loaded it, or lacks part of it. Qt thread; the
// dump of a cache blocks until it is written.
std::string CachedFileBytes(MpvPlayer& engine, std::string_view gbkAddress);

}  // namespace lumelo
