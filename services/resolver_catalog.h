// ResolverCatalog: what the loopback resolver services know, as tables that
// tests fill for each case. Texts are GBK unless a field says otherwise; in
// every text the services hand out, "{host}" stands for the services' own
// "127.0.0.1:port".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "text/deployment.h"

namespace lumelo::services {

// The live-stream address service's answer for one channel number.
struct LiveChannelAnswer {
  // Answered as it is when not empty (normally a zevo item).
  std::string zevoItem;
  // Otherwise a page titled "你正在观看:" + this name.
  std::string channelName;
};

// A song the music services know. It is found by "name-singer" (the search
// interfaces) or "name$$singer" (the music box), or by the name alone when
// the singer is empty; without regard to ASCII case.
struct SongRecord {
  std::string name;
  std::string singer;
  std::string media;     // a file under /media/
  bool viaJson = true;   // the JSON interface knows it
  bool viaPage = true;   // the older page interface knows it
  bool viaBox = true;    // the music box knows it
};

// A video of the 56 video information service.
struct Video56Record {
  std::string subjectUtf8;  // answered as these bytes
  std::string media;        // a file under /media/
};

struct ResolverCatalog {
  std::map<std::string, LiveChannelAnswer> liveChannels;  // by channel number
  std::map<std::string, std::string> tvChannels;          // live TV: channel (number, or any text) -> media
  std::vector<SongRecord> songs;
  std::map<std::string, Video56Record> videos56;          // by id
  std::map<std::string, std::string> qqVideos;            // by vid -> media
  std::map<std::string, std::string> musicVideos;         // by videoId -> media
};

// A catalog for trying the player by hand: channels answered by TV
// descriptors, a music item, an encoded titled channel and a page-title
// channel; songs, 56, QQ and music videos over the media files.
ResolverCatalog DemoResolverCatalog(const Deployment& deployment);

}  // namespace lumelo::services
