// The loopback search sites. The search pages of the three video sites are
// UTF-8, as such sites serve them; the parsing site and the resolving
// script answer GBK, because the player shows their names as they come.
#include "search_site_services.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "online/search_sources.h"
#include "services/percent_decode.h"
#include "services/media_files.h"
#include "text/gbk.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo::services {
namespace {

// GBK bodies are labelled as GBK so that a client reading the header converts them correctly; the
// UTF-8 pages are built in GBK and converted as a whole just before they are returned.
constexpr const char* kUtf8Html = "text/html; charset=utf-8";
constexpr const char* kGbkText = "text/plain; charset=gbk";
constexpr const char* kGbkXml = "text/xml; charset=gbk";

// Turns an endpoint into its slot in modes_, rewrites_ and requests_. This relies on the
// enumerators running from 0 to kSearchSiteEndpointCount - 1.
std::size_t index(SearchSiteEndpoint e) { return static_cast<std::size_t>(e); }

// The query is taken raw from the target, still percent-encoded, so that handlers see the encoded
// text exactly as it was sent rather than httplib's decoded parameters. A target without '?' gives
// an empty string.
std::string rawQuery(const httplib::Request& req) {
  const std::size_t q = req.target.find('?');
  return q == std::string::npos ? std::string() : req.target.substr(q + 1);
}

// The raw value of `key` in a raw query.
std::string rawParam(std::string_view query, std::string_view key) {
  // Walks the fields split at '&'. For "from=www&wd=abc" and key "wd" it returns "abc". A bare
  // "wd" or a field such as "wdx=1" does not match. The first match wins, and a missing key gives
  // an empty string.
  std::size_t at = 0;
  while (at <= query.size()) {
    const std::size_t end = std::min(query.find('&', at), query.size());
    const std::string_view field = query.substr(at, end - at);
    if (field.size() > key.size() && field.starts_with(key) && field[key.size()] == '=')
      return std::string(field.substr(key.size() + 1));
    at = end + 1;
  }
  return {};
}

// The search text of an encoded query: percent-decoded UTF-8, as GBK.
std::string decodedText(std::string_view encoded) {
  return GbkFromUtf8(PercentDecode(encoded));
}

// Escapes byte by byte, which is sound for GBK because GBK trail bytes are never 0x22, 0x26, 0x3C
// or 0x3E.
std::string htmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A title found by a search text: it holds the text, or the text holds it.
bool found(const SearchSiteVideo& video, const std::string& text) {
  // An empty text never matches, so an empty query always falls through to the recommendation. For
  // example, "西游" is found in "大话西游", and "大话西游全集" finds it the other way round.
  if (text.empty()) return false;
  return FindText(video.title, text) != std::string::npos || FindText(text, video.title) != std::string::npos;
}

// The videos a search shows, and whether they are recommendations.
std::pair<std::vector<SearchSiteVideo>, bool> searchResults(const std::vector<SearchSiteVideo>& list,
                                                           const std::string& text) {
  // Returns every match with false. With no match it returns the list's first video with true, or
  // nothing with true when the list is empty.
  std::vector<SearchSiteVideo> hits;
  for (const SearchSiteVideo& video : list)
    if (found(video, text)) hits.push_back(video);
  if (!hits.empty()) return {hits, false};
  if (list.empty()) return {{}, true};
  return {{list.front()}, true};
}

// Only kFlvClip gets ".flv"; any other media name gets ".mp4", which matches the two /video/
// routes.
std::string extensionOf(const std::string& media) { return media == kFlvClip ? ".flv" : ".mp4"; }

// Computes a 32-bit FNV-1a hash printed as 8 lowercase hex digits. The same page therefore always
// gives the same key, and the key stays within [A-Za-z0-9] as the /video/ route requires.
std::string fnvHex(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", h);
  return hex;
}

// Pads 1–9 to two digits, so episode 3 of "19rrok4n" gets the key "19rrok4n03", while 10 stays
// "10".
std::string twoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// The title is HTML-escaped here. The page is still GBK at this point, and each caller converts
// the finished page to UTF-8.
std::string pageHead(const std::string& title) {
  return "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>" + htmlEscaped(title) +
         "</title>\r\n<link rel=\"stylesheet\" href=\"/css/search.css\"></head>\r\n<body>\r\n";
}

}  // namespace

// An empty contentType makes answer() fall back to the endpoint's default type.
struct SearchSiteServices::Answer {
  int status = 200;
  std::string body;
  std::string contentType;
};

// The first video of each list is the one a search without results recommends. The ids use only
// letters and digits, so the part addresses built from them match the media routes.
SearchSiteCatalog DemoSearchSiteCatalog() {
  SearchSiteCatalog c;
  c.films = {{"XMTI5NjQ0MDY4", "让子弹飞", {kMp4Clip, kFlvClip}},
             {"XMjA4NzM1OTI0", "大话西游", {kFlvClip, kMp4Clip, kMp4Clip}},
             {"XMzE2NTQ4ODMy", "功夫", {kMp4Clip}}};
  c.series = {{"XNDIxMzU2NzA4", "仙剑奇侠传", {kMp4Clip, kFlvClip, kMp4Clip}},
              {"XNTc3ODg5MTIw", "武林外传", {kFlvClip, kMp4Clip}}};
  c.secondSite = {{"1528734", "甄嬛传", {kMp4Clip}}, {"2049861", "非诚勿扰", {kFlvClip}}};
  c.thirdSite = {{"19rrok4n", "家有儿女", {kMp4Clip, kMp4Clip, kMp4Clip, kMp4Clip}},
                 {"20sxm9qa", "武林外传", {kMp4Clip, kMp4Clip, kMp4Clip}}};
  return c;
}

// The catalog starts as the demo one. The routes must be registered before the host starts
// serving.
SearchSiteServices::SearchSiteServices(ServiceHost& host, const std::filesystem::path& mediaDir)
    : host_(host), mediaDir_(mediaDir), catalog_(DemoSearchSiteCatalog()) {
  registerRoutes(host.http());
}

// The routes capture `this`, so stopping the host before the members are destroyed keeps any
// handler from running on a destroyed object.
SearchSiteServices::~SearchSiteServices() { host_.stop(); }

void SearchSiteServices::setCatalog(SearchSiteCatalog catalog) {
  std::lock_guard lock(mutex_);
  catalog_ = std::move(catalog);
}

void SearchSiteServices::setMode(SearchSiteEndpoint endpoint, AnswerMode mode) {
  std::lock_guard lock(mutex_);
  modes_[index(endpoint)] = mode;
}

void SearchSiteServices::setAllModes(AnswerMode mode) {
  std::lock_guard lock(mutex_);
  modes_.fill(mode);
}

void SearchSiteServices::setRewrite(SearchSiteEndpoint endpoint, std::function<std::string(std::string)> rewrite) {
  std::lock_guard lock(mutex_);
  rewrites_[index(endpoint)] = std::move(rewrite);
}

std::vector<std::string> SearchSiteServices::requests(SearchSiteEndpoint endpoint) const {
  std::lock_guard lock(mutex_);
  return requests_[index(endpoint)];
}

std::size_t SearchSiteServices::requestCount() const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& list : requests_) n += list.size();
  return n;
}

void SearchSiteServices::clearRequests() {
  std::lock_guard lock(mutex_);
  for (auto& list : requests_) list.clear();
}

std::string SearchSiteServices::partUrl(const std::string& key, int part, const std::string& media) const {
  return host_.url("/video/" + key + "/" + std::to_string(part) + extensionOf(media));
}

std::string SearchSiteServices::EpisodeKey(const SearchSiteVideo& series, int episode) {
  return series.id + twoDigits(episode);
}

template <typename MakeNormal>
void SearchSiteServices::answer(SearchSiteEndpoint endpoint, const std::string& asked, httplib::Response& res,
                                std::string_view withoutMarkers, std::string_view contentType, MakeNormal normal) {
  // The mode and the rewrite are copied and the request is recorded under the lock. The lock is
  // then released, because the page builders called through `normal` lock mutex_ themselves and
  // std::mutex is not recursive. The rewrite also runs without the lock.
  AnswerMode mode;
  std::function<std::string(std::string)> rewrite;
  {
    std::lock_guard lock(mutex_);
    mode = modes_[index(endpoint)];
    rewrite = rewrites_[index(endpoint)];
    requests_[index(endpoint)].push_back(asked);
  }
  // Any failure mode answers here and returns early. As a result, `normal` and the rewrite only
  // run in kNormal, while the request above is recorded in every mode.
  if (AnswerInFailureMode(host_, mode, res, withoutMarkers, contentType)) return;
  Answer a = normal();
  if (rewrite) a.body = rewrite(std::move(a.body));
  res.status = a.status;
  // The Answer's own type wins; for example, the music-video 404 uses an HTML type instead of
  // video/x-flv.
  res.set_content(a.body, a.contentType.empty() ? std::string(contentType) : a.contentType);
}

void SearchSiteServices::registerRoutes(httplib::Server& http) {
  using E = SearchSiteEndpoint;
  using Req = httplib::Request;
  using Res = httplib::Response;

  http.Get(R"(/search_video/.*)", [this](const Req& req, Res& res) {
    const std::string prefix = "/search_video/q_";
    const std::string& target = req.target;
    // The text is what lies between "q_" and the last "_orderby_". A target without both gives an
    // empty text, which leads to the recommendation.
    const std::size_t end = target.rfind("_orderby_");
    const std::string text = target.starts_with(prefix) && end != std::string::npos && end >= prefix.size()
                                 ? decodedText(std::string_view(target).substr(prefix.size(), end - prefix.size()))
                                 : std::string();
    answer(E::kVideoSearch, text, res, Utf8FromGbk(pageHead("搜索") + "<div class=\"busy\">系统繁忙，请稍后再试</div></body></html>"),
           kUtf8Html, [&]() -> Answer {
             // cateid_97 selects series and cateid_96 selects films. A target with neither gets
             // the "no such category" page.
             if (target.find("cateid_96") == std::string::npos && target.find("cateid_97") == std::string::npos)
               return {200, Utf8FromGbk(pageHead("搜索") + "<div class=\"sk_none\">没有这个分类</div></body></html>"), {}};
             return {200, videoSearchPage(text, target.find("cateid_97") != std::string::npos), {}};
           });
  });

  http.Get("/parse.php", [this](const Req& req, Res& res) {
    const std::string query = rawQuery(req);
    // The one-address form is recognised only when the query starts with "flag=". The page is
    // everything after the first "kw=", still encoded.
    const bool oneAddress = query.starts_with("flag=");
    const std::size_t kw = query.find("kw=");
    const std::string page = kw == std::string::npos ? std::string() : query.substr(kw + 3);
    answer(E::kAddressParse, (oneAddress ? "?flag " : "") + page, res, "<E>解析失败，请稍后再试<E>", kGbkText,
           [&]() -> Answer { return {200, parseAnswer(page, oneAddress), {}}; });
  });

  http.Get("/s", [this](const Req& req, Res& res) {
    // The search text is the raw wd value, percent-decoded and converted to GBK.
    const std::string text = decodedText(rawParam(rawQuery(req), "wd"));
    answer(E::kSecondSite, text, res, Utf8FromGbk(pageHead("搜索") + "<p>服务器维护中</p></body></html>"), kUtf8Html,
           [&]() -> Answer { return {200, secondSitePage(text), {}}; });
  });

  http.Get(R"(/so/.*)", [this](const Req& req, Res& res) {
    const std::string prefix = "/so/q_";
    const std::string& target = req.target;
    // The text runs from "q_" to the last "_ctg_". The category runs from after the 5 characters
    // of "_ctg_" to the last "_page_", and only when that comes after it.
    const std::size_t ctg = target.rfind("_ctg_");
    const std::size_t pageAt = target.rfind("_page_");
    std::string text, category;
    if (target.starts_with(prefix) && ctg != std::string::npos && ctg >= prefix.size()) {
      text = decodedText(std::string_view(target).substr(prefix.size(), ctg - prefix.size()));
      if (pageAt != std::string::npos && pageAt > ctg)
        category = decodedText(std::string_view(target).substr(ctg + 5, pageAt - ctg - 5));
    }
    answer(E::kThirdSite, text, res, Utf8FromGbk(pageHead("搜索") + "<div class=\"busy\">访问过于频繁</div></body></html>"),
           kUtf8Html, [&]() -> Answer { return {200, thirdSitePage(text, category == "电视剧"), {}}; });
  });

  // The script's route is the path part of kAddressScriptPath. The page is the rest of the query
  // after a leading "id=".
  const std::string script(kAddressScriptPath);
  http.Get(script.substr(0, script.find('?')), [this](const Req& req, Res& res) {
    const std::string query = rawQuery(req);
    const std::string page = query.starts_with("id=") ? query.substr(3) : std::string();
    answer(E::kAddressScript, page, res, "<?xml version=\"1.0\" encoding=\"gbk\"?><vinfo><busy/></vinfo>", kGbkXml,
           [&]() -> Answer { return {200, scriptAnswer(page), {}}; });
  });

  // The pattern spells out both cases of each letter, so "/LiveUrl/YYT.asp" reaches this route as
  // well.
  http.Get(R"(/[Ll][Ii][Vv][Ee][Uu][Rr][Ll]/[Yy][Yy][Tt]\.[Aa][Ss][Pp])", [this](const Req& req, Res& res) {
    const std::string name = rawQuery(req);
    answer(E::kMusicVideoStream, name, res, "", "video/x-flv", [&]() -> Answer {
      // The query must be longer than ".flv" and end with it in any letter case. Every such name
      // gets the same Flash clip, and any other name gets the GBK 404 page.
      const bool named = name.size() > 4 && AsciiLower(std::string_view(name).substr(name.size() - 4)) == ".flv";
      std::ifstream file(mediaDir_ / kFlvClip, std::ios::binary);
      if (!named || !file) return {404, "<html><body>没有这个MTV</body></html>", "text/html; charset=gbk"};
      return {200, std::string(std::istreambuf_iterator<char>(file), {}), "video/x-flv"};
    });
  });

  // Every key and part number gets the same clip. The f4v halves reuse the MP4 file under an f4v
  // type. A missing file answers 404 with no body.
  auto serveFile = [this](Res& res, const char* media, const char* type) {
    std::ifstream file(mediaDir_ / media, std::ios::binary);
    if (!file) {
      res.status = 404;
      return;
    }
    res.set_content(std::string(std::istreambuf_iterator<char>(file), {}), type);
  };
  http.Get(R"(/video/[A-Za-z0-9]+/\d+\.mp4)", [serveFile](const Req&, Res& res) { serveFile(res, kMp4Clip, "video/mp4"); });
  http.Get(R"(/video/[A-Za-z0-9]+/\d+\.flv)", [serveFile](const Req&, Res& res) { serveFile(res, kFlvClip, "video/x-flv"); });
  http.Get(R"(/vs/[A-Za-z0-9]+/\d+\.f4v)", [serveFile](const Req&, Res& res) { serveFile(res, kMp4Clip, "video/x-f4v"); });
}

std::string SearchSiteServices::videoSearchPage(const std::string& text, bool series) const {
  std::lock_guard lock(mutex_);
  // The series list is used when cateid_97 was asked, and the films list otherwise.
  const auto [videos, recommended] = searchResults(series ? catalog_.series : catalog_.films, text);
  std::string html = pageHead(text + " - 视频搜索") +
                     "<div class=\"sk-head\"><form action=\"/search_video\"><input name=\"q\" value=\"" +
                     htmlEscaped(text) + "\"><button>搜 索</button></form></div>\r\n<div class=\"sk-result\">\r\n";
  if (recommended) {
    html += "<div class=\"sk_none\">抱歉，没有找到与“" + htmlEscaped(text) +
            "”相关的视频</div>\r\n<div class=\"sk_hot\"><h3>热门推荐</h3>\r\n";
  } else {
    html += "<div class=\"s_base\">找到" + std::to_string(videos.size()) + "个相关视频</div>\r\n";
  }
  html += "<ul class=\"v\">\r\n";
  for (const SearchSiteVideo& v : videos) {
    html += "<li class=\"v_link\"><a href=\"http://" + host_.host() + "/v_show/id_" + v.id +
            ".html\" target=\"_blank\" title=\"" + htmlEscaped(v.title) + "\">" + htmlEscaped(v.title) +
            "</a><span class=\"v_num\">" + std::to_string(v.parts.size()) + (series ? "集" : "段") + "</span></li>\r\n";
  }
  html += "</ul>\r\n";
  if (recommended) html += "</div>\r\n";
  html += "</div>\r\n<div class=\"footer\">Copyright &copy; 视频搜索</div></body></html>\r\n";
  return Utf8FromGbk(html);
}

std::string SearchSiteServices::parseAnswer(const std::string& page, bool oneAddress) const {
  // The close marker is "<X>" in the one-address form. Multi-part answers use "<C>" on every part.
  const std::string close = oneAddress ? "<X>" : "<C>";
  auto single = [&](const std::string& name, const std::string& address) {
    return "<V>1<V><N>" + name + "<P><T>10<T><U>" + address + close + "\r\n";
  };
  // Its own stream addresses come back unchanged.
  if (page.find("/video/") != std::string::npos &&
      (page.ends_with(".mp4") || page.ends_with(".flv") || page.ends_with(".f4v")))
    return single("", page);

  // The lock is taken only after the own-address check, which does not read the catalog.
  std::lock_guard lock(mutex_);
  const std::string id = TextBetween(page, "/v_show/id_", ".html");
  if (!id.empty()) {
    for (const bool series : {false, true}) {
      for (const SearchSiteVideo& v : series ? catalog_.series : catalog_.films) {
        if (v.id != id) continue;
        if (oneAddress) return single(v.title, partUrl(v.id, 1, v.parts.front()));
        // For film "XMTI5NjQ0MDY4" this gives "<V>2<V>" and then one line per part, for example
        // "<N>让子弹飞-第1段…<U>" followed by the URL of /video/XMTI5NjQ0MDY4/1.mp4 and then 2.flv.
        // Films take 段 and series take 集. The one-address form gives only the first part.
        std::string answer = "<V>" + std::to_string(v.parts.size()) + "<V>";
        for (std::size_t i = 0; i < v.parts.size(); ++i) {
          const int n = static_cast<int>(i) + 1;
          answer += "<N>" + v.title + "-第" + std::to_string(n) + (series ? "集" : "段") + "<P><T>10<T><U>" +
                    partUrl(v.id, n, v.parts[i]) + "<C>\r\n";
        }
        return answer;
      }
    }
  }
  // Second-site ids get the key prefix "le", so their part addresses differ from the main site's.
  const std::string play = TextBetween(page, "/ptv/pplay/", ".html");
  if (!play.empty()) {
    for (const SearchSiteVideo& v : catalog_.secondSite)
      if (v.id == play) return single(v.title, partUrl("le" + v.id, 1, v.parts.front()));
  }
  // A "/cover/" or "/vod/" page is answered with one address whose key is derived from the whole
  // page's hash, so the same page always gets the same address.
  if (page.find("/cover/") != std::string::npos) return single("QQ视频", partUrl("c" + fnvHex(page), 1, kMp4Clip));
  if (page.find("/vod/") != std::string::npos) return single("M1905电影", partUrl("m" + fnvHex(page), 1, kFlvClip));
  // Any other page gets an error answer with no <V>/<U> markers.
  return "<E>不支持该网址<E>";
}

std::string SearchSiteServices::secondSitePage(const std::string& text) const {
  std::lock_guard lock(mutex_);
  const auto [videos, recommended] = searchResults(catalog_.secondSite, text);
  std::string html = pageHead(text + "_搜索") + "<div id=\"search\"><div class=\"s-tit\">" +
                     (recommended ? "没有找到“" + htmlEscaped(text) + "”，看看热门视频吧"
                                  : "“" + htmlEscaped(text) + "”的搜索结果") +
                     "</div>\r\n<ul class=\"s-list\">\r\n";
  for (const SearchSiteVideo& v : videos) {
    html += "<li><a href=\"http://" + host_.host() + "/ptv/pplay/" + v.id + ".html\" target=\"_blank\"><img src=\"/pic/" +
            v.id + ".jpg\" alt=\"" + htmlEscaped(v.title) + "\"></a><p>" + htmlEscaped(v.title) + "</p></li>\r\n";
  }
  html += "</ul></div></body></html>\r\n";
  return Utf8FromGbk(html);
}

std::string SearchSiteServices::thirdSitePage(const std::string& text, bool seriesCategory) const {
  std::lock_guard lock(mutex_);
  std::string html = pageHead(text + "-搜索");
  // Only a category that decodes to 电视剧 is searched; any other gets the "no content" page.
  if (!seriesCategory) return Utf8FromGbk(html + "<div class=\"mod_noresult\">该频道暂无内容</div></body></html>\r\n");
  const auto [videos, recommended] = searchResults(catalog_.thirdSite, text);
  // This can be empty only when thirdSite itself is empty, because a search without a match still
  // recommends the first series.
  if (videos.empty()) return Utf8FromGbk(html + "<div class=\"mod_noresult\">没有找到相关结果</div></body></html>\r\n");
  const SearchSiteVideo& series = videos.front();
  if (recommended) html += "<div class=\"mod_noresult\">抱歉，没有找到“" + htmlEscaped(text) + "”，为您推荐：</div>\r\n";
  html += "<div class=\"mod_result\">\r\n<h3 class=\"result_title\"><a href=\"http://" + host_.host() + "/a_" +
          series.id + ".html\" title=\"" + htmlEscaped(series.title) + "\">" + htmlEscaped(series.title) +
          "</a></h3>\r\n<p class=\"result_info\">类型：电视剧 集数：" + std::to_string(series.parts.size()) +
          "集全</p>\r\n<div class=\"result_album\"><div class=\"fen1\">";
  // Each link carries the episode key and its 1-based position as _pos, which scriptAnswer looks
  // up later.
  for (std::size_t i = 0; i < series.parts.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    html += "<a href=\"http://" + host_.host() + "/v_" + EpisodeKey(series, k) + ".html?src=search&_pos=" +
            std::to_string(k) + "\" title=\"" + htmlEscaped(series.title) + " 第" + std::to_string(k) +
            "集\" target=\"_blank\">第" + std::to_string(k) + "集</a>\r\n";
  }
  html += "</div></div>\r\n</div>\r\n</body></html>\r\n";
  return Utf8FromGbk(html);
}

std::string SearchSiteServices::scriptAnswer(const std::string& page) const {
  // The key is read from the episode page "/v_<key>.html". An empty key never matches, because the
  // loop skips it.
  const std::string key = TextBetween(page, "/v_", ".html");
  std::lock_guard lock(mutex_);
  for (const SearchSiteVideo& series : catalog_.thirdSite) {
    for (std::size_t i = 0; i < series.parts.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      if (key.empty() || EpisodeKey(series, k) != key) continue;
      const std::string name = series.title + " 第" + std::to_string(k) + "集";
      std::string answer = "<?xml version=\"1.0\" encoding=\"gbk\"?>\r\n<vinfo><N>" + key + "-" + name + "<P>\r\n<video>";
      const char* halves[] = {"上", "下"};
      // Every episode is answered as exactly two f4v halves, 1 and 2, labelled 上 and 下, whatever
      // its part's media.
      for (int part = 1; part <= 2; ++part) {
        answer += "<file src=\"" + host_.url("/vs/" + key + "/" + std::to_string(part) + ".f4v") + "\" label=\"" +
                  name + " " + halves[part - 1] + "\" />\r\n";
      }
      return answer + "</video></vinfo>\r\n";
    }
  }
  return "<?xml version=\"1.0\" encoding=\"gbk\"?>\r\n<vinfo><error>视频不存在</error></vinfo>\r\n";
}

}  // namespace lumelo::services
