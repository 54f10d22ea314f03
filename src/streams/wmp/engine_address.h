// What a player engine opens, and which addresses it may open at all.
#pragma once

#include <string>
#include <string_view>

#include "streams/address_origin.h"
#include "streams/network_address.h"

namespace lumelo {

// An address in libmpv's terms (UTF-8). For the connection pairs of the RTMP
// players it also names the application to connect to and the stream to
// play on that connection; both are empty otherwise.
struct EngineTarget {
  std::string url;
  std::string rtmpApp;
  std::string rtmpPlaypath;

  bool isRtmpPair() const { return !rtmpPlaypath.empty() || !rtmpApp.empty(); }
};

// True when the engine may open `utf8Url`: a path of the local file system
// or a "file://" address (neither a folder, not "-" for standard input), or
// an address of a network scheme (IsNetworkAddress). Every other
// "scheme://" address is refused, above all those libmpv treats as its own
// commands or sources (av://, lavfi://, edl://, memory://, fd://, ...).
bool IsEngineAddressAllowed(std::string_view utf8Url);


// True when an address of `origin` may be opened at all: from kLocal any
// address (the engine's own rules still apply), from kNetwork only a
// network address, never a local path or "file://".
bool IsOpenableFrom(std::string_view address, AddressOrigin origin);

// Target for a plain address given in GBK.
EngineTarget EngineTargetForAddress(std::string_view gbkAddress);

// Target for a connection pair (connection address, stream name; GBK). An
// RTMP connection connects to the application its address names and plays
// the stream on it; any other connection is joined back into one address
// ("http://host/dir/" + "clip.flv"), which is played as a whole.
EngineTarget EngineTargetForPair(std::string_view connection, std::string_view stream);

// True when the GBK address starts with an RTMP-family scheme.
bool IsRtmpFamilyAddress(std::string_view address);

}  // namespace lumelo
