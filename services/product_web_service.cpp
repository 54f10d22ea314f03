// The product's music pages. The library page is GBK, as the site writes
// its pages; the play pages are UTF-8, as the player reads them.
#include "product_web_service.h"

#include "services/media_files.h"
#include "text/gbk.h"

namespace lumelo::services {
namespace {

// The index page goes out as GBK; play pages are converted and go out as UTF-8.
constexpr const char* kGbkHtml = "text/html; charset=gbk";
constexpr const char* kUtf8Html = "text/html; charset=utf-8";

// "FWS", version 10, 17 bytes long, an empty stage, 12 frames a second,
// one frame: ShowFrame, End.
const std::string kPlayerMovie("FWS\x0a\x11\x00\x00\x00\x00\x00\x0c\x01\x00\x40\x00\x00\x00", 17);

// Linear search; an unknown id gives nullptr, which playPageHtml answers with a not-found page.
const WebSong* findSong(const std::string& id) {
  for (const WebSong& song : ProductWebService::Songs())
    if (song.id == id) return &song;
  return nullptr;
}

}  // namespace

ProductWebService::ProductWebService(ServiceHost& host) : host_(host) {
  using Req = httplib::Request;
  using Res = httplib::Response;
  // The index page is static and rebuilt on every request.
  host.http().Get("/corda/index.asp", [](const Req&, Res& res) { res.set_content(IndexPageHtml(), kGbkHtml); });
  host.http().Get("/corda/play.asp", [this](const Req& req, Res& res) {
    {
      std::lock_guard lock(mutex_);
      // The full target, path and query, is recorded before answering, unknown ids included.
      playPageRequests_.push_back(req.target);
    }
    // The page text goes through Utf8FromGbk before being served with the UTF-8 type.
    res.set_content(Utf8FromGbk(playPageHtml(req.get_param_value("id"))), kUtf8Html);
  });
  host.http().Get("/ftv/cmpn.swf", [](const Req&, Res& res) {
    // The fixed 17-byte movie is served for every request.
    res.set_content(kPlayerMovie, "application/x-shockwave-flash");
  });
}

// The routes capture this, so the host stops before the object goes away.
ProductWebService::~ProductWebService() { host_.stop(); }

const std::vector<WebSong>& ProductWebService::Songs() {
  // Built once on first call. An entry has either a songKey or a mediaFile, and playerAddress
  // picks between them.
  static const std::vector<WebSong> songs = {
      {"101", "小城故事", "邓丽君", "", kMp3Song},
      {"102", "月亮代表我的心", "邓丽君", "mp3://月亮代表我的心-邓丽君", ""},
      {"103", "甜蜜蜜", "邓丽君", "mp3://甜蜜蜜-邓丽君", ""},
      {"104", "童年", "罗大佑", "mp3://童年-罗大佑", ""},
      {"105", "外婆的澎湖湾", "潘安邦", "", kMp3Song},
      {"106", "恰似你的温柔", "蔡琴", "", kMp3Song},
      {"107", "橄榄树", "齐豫", "mp3://橄榄树-齐豫", ""},
      {"108", "光阴的故事", "罗大佑", "", kMp3Song},
  };
  return songs;
}

const std::vector<WebMusicVideo>& ProductWebService::MusicVideos() {
  static const std::vector<WebMusicVideo> videos = {
      {"夜来香", "8801"},
      {"酒干倘卖无", "8802"},
      {"鲁冰花", "8803"},
  };
  return videos;
}

std::string ProductWebService::musicVideoLink(const WebMusicVideo& video) {
  return "mtv://" + video.name + "/" + video.videoId;
}

std::string ProductWebService::IndexPageHtml() {
  std::string html =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
      "<html><head><title>Lumelo 网络音乐</title>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
      "<style type=\"text/css\">\r\n"
      "body, td, th { font-size: 12px; font-family: \"微软雅黑\", sans-serif; }\r\n"
      "body { margin: 0; background: #f4f8fc; color: #333; }\r\n"
      "#top { background: #13253e; color: #a8d8ff; padding: 8px 10px; font-size: 14px; font-weight: bold; }\r\n"
      "#top span { font-size: 12px; font-weight: normal; color: #7fa8cf; margin-left: 8px; }\r\n"
      "h3 { margin: 10px 10px 4px; font-size: 13px; color: #13253e; border-bottom: 1px solid #c6d6e8; }\r\n"
      "table { margin: 0 10px; border-collapse: collapse; width: 400px; }\r\n"
      "td, th { padding: 3px 4px; text-align: left; border-bottom: 1px dotted #d0dcea; }\r\n"
      "th { color: #6a7f99; font-weight: normal; }\r\n"
      "a { color: #1a4f8b; text-decoration: none; }\r\n"
      "a:hover { text-decoration: underline; }\r\n"
      "ul { margin: 4px 10px; padding-left: 16px; }\r\n"
      "#foot { margin: 12px 10px; color: #8899aa; }\r\n"
      "</style></head>\r\n"
      "<body>\r\n"
      "<div id=\"top\">Lumelo 音乐<span>点击歌名即可播放，歌曲加入播放列表</span></div>\r\n"
      "<h3>热门歌曲</h3>\r\n"
      "<table>\r\n"
      "<tr><th>序号</th><th>歌曲名称</th><th>歌手</th><th>人气</th></tr>\r\n";
  // Row numbers start at 1. The popularity shown is 9000 - row * 617: 8383 for row 1 and 4064 for
  // row 8.
  int row = 0;
  for (const WebSong& song : Songs()) {
    ++row;
    html += "<tr><td>" + std::to_string(row) + "</td><td><a href=\"play.asp?id=" + song.id +
            "\" target=\"_blank\" title=\"" + song.name + "\">" + song.name + "</a></td><td>" + song.singer +
            "</td><td>" + std::to_string(9000 - row * 617) + "</td></tr>\r\n";
  }
  html +=
      "</table>\r\n"
      "<h3>MTV</h3>\r\n"
      "<ul>\r\n";
  for (const WebMusicVideo& video : MusicVideos())
    html += "<li><a href=\"" + musicVideoLink(video) + "\" target=\"_blank\">" + video.name + " (MTV)</a></li>\r\n";
  html +=
      "</ul>\r\n"
      "<div id=\"foot\">Copyright &copy; 2008 Lumelo 版权所有</div>\r\n"
      "</body></html>\r\n";
  return html;
}

std::string ProductWebService::playPageUrl(const std::string& id) const {
  return host_.url("/corda/play.asp?id=" + id);
}

std::string ProductWebService::playerAddress(const WebSong& song) const {
  return song.songKey.empty() ? host_.url("/media/" + song.mediaFile) : song.songKey;
}

std::string ProductWebService::playPageHtml(const std::string& id) const {
  const WebSong* song = findSong(id);
  // An unknown id gets a short page with no player object.
  if (!song)
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
           "<title>歌曲不存在--播放音乐</title></head><body><p>您要播放的歌曲不存在或已被删除。</p></body></html>";
  return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
         "<title>" +
         song->name +
         "--播放音乐</title></head>\r\n"
         "<body>\r\n"
         "<h2>" +
         song->name + " - " + song->singer +
         "</h2>\r\n"
         "<object id=\"MediaPlayer\" classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" width=\"320\" "
         "height=\"64\">\r\n"
         "<param name=\"URL\" value=\"" +
         playerAddress(*song) +
         "\">\r\n"
         "<param name=\"autoStart\" value=\"1\">\r\n"
         "<param name=\"volume\" value=\"90\">\r\n"
         "</object>\r\n"
         "<p>歌手：" +
         song->singer +
         "</p>\r\n"
         "</body></html>\r\n";
}

std::vector<std::string> ProductWebService::playPageRequests() const {
  // Returns a copy taken under the lock, since the play route appends from the host's threads.
  std::lock_guard lock(mutex_);
  return playPageRequests_;
}

}  // namespace lumelo::services
