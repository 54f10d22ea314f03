#include "online/play_page.h"

#include "text/gbk.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// Schemes whose addresses the players fetch over the network.
constexpr std::string_view kNetworkSchemes[] = {"http://",  "https://", "mms://",   "mmsh://",  "rtsp://",
                                                "rtmp://",  "rtmpe://", "rtmps://", "rtmpt://", "mp3://"};

bool isNetworkItem(std::string_view item) {
  for (std::string_view scheme : kNetworkSchemes)
    if (StartsWithNoCase(item, scheme)) return true;
  return false;
}

}  // namespace

std::string PlayPageMediaAddress(std::string_view body) {
  // Utf8ToGbk ends the page at a zero byte.
  std::string address = TextBetween(Utf8ToGbk(body), "<param name=\"URL\" value=\"", "\">");
  if (!isNetworkItem(address)) return {};
  return address;
}

std::string PlayPageTitle(std::string_view body) { return TextBetween(Utf8ToGbk(body), "<title>", "--播放音乐"); }

}  // namespace lumelo
