/*
 * Builds the carried channel list from a template defined elsewhere. Line ends become CR LF first,
 * then the four placeholders are replaced by the deployment's MMS, RTMP, HTTP and RTSP stream
 * servers.
 */
#include "builtin_channel_list.h"

#include "text/text_search.h"

namespace lumelo {
namespace detail {
extern const char kChannelListTemplate[];
}

std::string BuiltInChannelList(const Deployment& deployment) {
  std::string text = ReplaceAll(detail::kChannelListTemplate, "\n", "\r\n");
  text = ReplaceAll(text, "%MMS%", deployment.mmsStreamServer);
  text = ReplaceAll(text, "%RTMP%", deployment.rtmpStreamServer);
  text = ReplaceAll(text, "%HTTP%", deployment.httpStreamServer);
  return ReplaceAll(text, "%RTSP%", deployment.rtspStreamServer);
}

}  // namespace lumelo
