#include "resolver_catalog.h"

#include "services/media_files.h"
#include "streams/base64_codec.h"
#include "text/gbk.h"

namespace lumelo::services {

ResolverCatalog DemoResolverCatalog(const Deployment& deployment) {
  ResolverCatalog c;
  // A trailing "/" closes each zevo item: the body's own last character may
  // be a "/" of the base64 alphabet, and only one trailing "/" is dropped.
  auto encoded = [&](const std::string& item) { return "zevo://" + EncodeZevoBody(item, deployment) + "/"; };
  c.liveChannels["1001"] = {"zevo://hd@5/", ""};
  c.liveChannels["1002"] = {"zevo://hd@6@LM77777777|湖南卫视/", ""};
  c.liveChannels["1003"] = {encoded("mp3://月亮代表我的心-邓丽君"), ""};
  c.liveChannels["1004"] = {"", "中央一台"};
  c.liveChannels["1005"] = {encoded("1001|凤凰卫视"), ""};
  c.tvChannels["5"] = kFlvClip;
  c.tvChannels["6"] = kFlvClip;
  c.songs.push_back({"月亮代表我的心", "邓丽君", kMp3Song});
  c.songs.push_back({"demo", "", kMp3Song});
  // The songs and music videos of the product's web pages (ProductWebService).
  c.songs.push_back({"甜蜜蜜", "邓丽君", kMp3Song});
  c.songs.push_back({"童年", "罗大佑", kMp3Song});
  c.songs.push_back({"橄榄树", "齐豫", kMp3Song});
  // Songs the search window's "mp3音乐" finds by their name alone.
  c.songs.push_back({"月亮代表我的心", "", kMp3Song});
  c.songs.push_back({"甜蜜蜜", "", kMp3Song});
  c.videos56["MTIzNDU2"] = {Utf8FromGbk("测试视频"), kFlvClip};
  c.qqVideos["q0012abcd"] = kMp4Clip;
  c.musicVideos["8888"] = kFlvClip;
  // Asked by the whole text after "mtv://" of the web pages' links.
  c.musicVideos["夜来香/8801"] = kFlvClip;
  c.musicVideos["酒干倘卖无/8802"] = kFlvClip;
  c.musicVideos["鲁冰花/8803"] = kFlvClip;
  return c;
}

}  // namespace lumelo::services
