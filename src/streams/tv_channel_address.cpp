/*
 * Builds a channel descriptor and asks the live TV service for that channel's stream.
 * TvChannelAddress uses TvChannelDescriptor only for channel numbers and leaves reading the answer
 * to TvStreamAddress.
 */
#include "tv_channel_address.h"

#include "streams/hex_tag.h"
#include "streams/item_string.h"
#include "streams/resolver_pages.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {

std::string TvChannelDescriptor(std::string_view channel, std::string_view account, const Deployment& deployment) {
  // An account of six characters or fewer falls back to the deployment's code; "1234567" is kept.
  const std::string code = account.size() >= 7 ? std::string(account) : deployment.tvAccountCode;
  return "[chn]" + code + "|" + std::string(channel) + "|1|2000|" + AsciiUpper(deployment.serviceTag) + "|zevo|flv[/chn]";
}

std::string TvChannelAddress(std::string_view channel, std::string_view account, const ResolverContext& context) {
  const Deployment& d = context.deployment;
  const std::string query =
      IsChannelNumber(channel) ? HexTag(TvChannelDescriptor(channel, account, d), d) : std::string(channel);
  return TvStreamAddress(context.fetch("http://" + d.liveTvHost + "/playlive.php?" + query));
}

}  // namespace lumelo
