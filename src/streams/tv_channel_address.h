// The live TV service: a channel of a TV descriptor to a stream address.
#pragma once

#include <string>
#include <string_view>

#include "streams/resolver_context.h"

namespace lumelo {

// The channel descriptor the live TV service reads:
// "[chn]" + account + "|" + channel + "|1|2000|" + service tag in capitals +
// "|zevo|flv[/chn]", where account is `account` when it has at least 7
// characters and the deployment's default account code otherwise.
std::string TvChannelDescriptor(std::string_view channel, std::string_view account, const Deployment& deployment);

// Asks the live TV service for a channel: playlive.php with the hex-tagged
// descriptor when `channel` is a channel number, with `channel` itself as
// the query otherwise. The answer names the stream as "zevo://" + address +
// a double quote; the result is "http://" + that address. Without such an
// answer the result is "http://" alone (never empty).
// Blocks for the request; call from one thread at a time per context.
std::string TvChannelAddress(std::string_view channel, std::string_view account, const ResolverContext& context);

}  // namespace lumelo
