// The 56 and QQ video resolvers: a video id or page address to a stream
// address. Both services answer in UTF-8; their answers are converted with
// Utf8ToGbk, so a byte that is not UTF-8 ends the answer there. Every function
// blocks for its request and gives the empty text when it finds nothing.
#pragma once

#include <string>
#include <string_view>

#include "streams/resolver_context.h"

namespace lumelo {

// The subject, "$$$" and the stream address of a 56 video, or empty. A 56
// page address is asked by the ids it names (Video56PageIds), and the last
// of them decides; without ".html" it gives empty. Any other text is taken
// as an id. The result has more than 11 characters or is empty.
std::string Video56Address(std::string_view text, const ResolverContext& context);

// The 56 video information service's record of one id: subject + "$$$" +
// address when the address has more than 11 characters, else empty.
std::string Video56Info(std::string_view id, const ResolverContext& context);

// The stream address of a QQ video, from a QQ page address (by the id after
// "videopl?v=", empty without it) or from an id. At least 13 characters or empty.
std::string QqVideoAddress(std::string_view text, const ResolverContext& context);

// The QQ video address service's "<url>" for one id, when it has more than
// 11 characters; else empty.
std::string QqVideoInfo(std::string_view id, const ResolverContext& context);

}  // namespace lumelo
