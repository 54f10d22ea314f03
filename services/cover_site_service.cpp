// The loopback music catalogue site. Its pages are UTF-8, as such a site
// serves them (made in GBK like all program text, converted last). The
// search box, the site's logo and other pictures come before the results,
// so that only the first result row's picture is the cover.
#include "cover_site_service.h"

#include <fstream>
#include <iterator>

#include "services/media_files.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo::services {
namespace {

// Sent for normal results and for failure-mode bodies alike, since both are converted to UTF-8.
constexpr const char* kUtf8Html = "text/html; charset=utf-8";
// Every result row begins with exactly this text. The maintenance page used in failure modes holds
// none of it.
constexpr std::string_view kRowMarker = R"(<table width="100%"><tr class="item"><td width="100" valign="top">)";

// Escapes the four characters that would break element text or a double-quoted attribute: "Tom &
// Jerry/Theme" becomes "Tom &amp; Jerry/Theme". GBK trail bytes are 0x40 or above, so they never
// match these four and pass through unchanged.
std::string htmlText(std::string_view gbk) {
  std::string out;
  for (char c : gbk) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Built in GBK and left open inside the wrapper and article divs. Each caller must append the
// closing tags and convert the whole page to UTF-8.
std::string pageHead(std::string_view searchText) {
  return "<!DOCTYPE html>\n<html lang=\"zh-cmn-Hans\">\n<head>\n<meta charset=\"UTF-8\">\n<title>搜索: " +
         htmlText(searchText) +
         "</title>\n</head>\n<body>\n"
         "<div id=\"db-global-nav\"><a href=\"/\"><img src=\"/pics/nav/logo.png\" alt=\"音乐\"></a>\n"
         "<form action=\"/subject_search\" method=\"get\"><input type=\"text\" name=\"search_text\" value=\"" +
         htmlText(searchText) +
         "\"><input type=\"hidden\" name=\"cat\" value=\"1003\"><input type=\"submit\" value=\"搜索\"></form></div>\n"
         "<div id=\"wrapper\"><h1>搜索 " +
         htmlText(searchText) + "</h1>\n<div class=\"article\">\n";
}

// Any name not ending in ".png" is labelled JPEG.
const char* mimeOf(std::string_view file) { return file.ends_with(".png") ? "image/png" : "image/jpeg"; }

// A source of one exact colour: ffmpeg's colour source goes through YUV and
// shifts it by a step or two.
std::string oneColour(std::uint32_t rgb) {
  // For 0xC03020 this gives geq=r=192:g=48:b=32 on a 120x120 planar RGB frame.
  return "nullsrc=s=120x120,format=gbrp,geq=r=" + std::to_string((rgb >> 16) & 0xFF) +
         ":g=" + std::to_string((rgb >> 8) & 0xFF) + ":b=" + std::to_string(rgb & 0xFF);
}

}  // namespace

bool MakeCoverPictures(const std::filesystem::path& dir) {
  bool ok = true;
  for (const CoverPicture& picture : kCoverPictures) {
    // RunFfmpeg is called before `ok` is tested, so a failed picture does not stop the later ones
    // from being made.
    ok = RunFfmpeg({"-f", "lavfi", "-i", oneColour(picture.rgb), "-frames:v", "1", "-q:v", "2",
                    (dir / picture.file).string()}) &&
         ok;
  }
  return ok;
}

std::vector<CoverSong> DemoCoverCatalogue() {
  return {
      {"月亮代表我的心", "邓丽君", "moon.jpg"},
      {"甜蜜蜜", "邓丽君", "gold.png"},
      {"童年", "罗大佑", "city.png"},
      {"橄榄树", "齐豫", "sea.jpg"},
      {"北京欢迎你", "群星", "city.png"},
      {"大海", "张雨生", "sea.jpg"},
      {"Tom & Jerry/Theme", "Scott Bradley", "gold.png"},
      {"Yesterday Once More", "Carpenters", "sea.jpg"},
  };
}

CoverSiteService::CoverSiteService(ServiceHost& host, const std::filesystem::path& pictureDir)
    : host_(host), pictureDir_(pictureDir), songs_(DemoCoverCatalogue()) {
  using Req = httplib::Request;
  using Res = httplib::Response;
  host.http().Get("/subject_search", [this](const Req& req, Res& res) {
    // httplib hands over the parameter already percent-decoded as UTF-8. Converting it to GBK lets
    // it match the GBK titles and the keys of delays_.
    const std::string text = GbkFromUtf8(req.get_param_value("search_text"));
    AnswerMode mode;
    std::chrono::milliseconds delay{0};
    {
      // Every request is recorded, whatever the mode, before the answer is chosen. Mode and delay
      // are copied out so the lock is not held while waiting.
      std::lock_guard lock(mutex_);
      searches_.push_back(text);
      targets_.push_back(req.target);
      lastHeaders_.clear();
      for (const auto& [key, value] : req.headers) lastHeaders_.push_back(key + ": " + value);
      mode = searchMode_;
      if (const auto it = delays_.find(text); it != delays_.end()) delay = it->second;
    }
    // If the host begins stopping during the delay, the handler returns without setting any
    // content.
    if (delay.count() > 0 && !host_.waitUnlessStopping(delay)) return;
    const std::string withoutMarkers =
        pageHead(text) + "<p>网站维护中，请稍后再来。</p>\n<table><tr><td>维护</td></tr></table>\n</div></div></body></html>\n";
    // A true result means res has already been filled by the failure mode. The maintenance page
    // keeps the logo and search box but has no row marker.
    if (AnswerInFailureMode(host_, mode, res, Utf8FromGbk(withoutMarkers), kUtf8Html)) return;
    res.set_content(resultPage(text), kUtf8Html);
  });
  // The pattern allows only letters, digits, '_', '.' and '-', so no slash can carry the request
  // outside pictureDir_.
  host.http().Get(R"(/cover/([A-Za-z0-9_.-]+))", [this](const Req& req, Res& res) {
    AnswerMode mode;
    {
      std::lock_guard lock(mutex_);
      mode = pictureMode_;
    }
    if (AnswerInFailureMode(host_, mode, res, "<html><body>404</body></html>", "text/html")) return;
    const std::string file = req.matches[1];
    std::ifstream in(pictureDir_ / file, std::ios::binary);
    // Names starting with '.', which the pattern still allows (for example ".."), are refused with
    // 404 even if the open succeeded.
    if (!in || file.starts_with(".")) {
      res.status = 404;
      return;
    }
    // The whole file is read into the body.
    res.set_content(std::string(std::istreambuf_iterator<char>(in), {}), mimeOf(file));
  });
}

CoverSiteService::~CoverSiteService() { host_.stop(); }

void CoverSiteService::setCatalogue(std::vector<CoverSong> songs) {
  std::lock_guard lock(mutex_);
  songs_ = std::move(songs);
}

void CoverSiteService::setMode(CoverSiteEndpoint endpoint, AnswerMode mode) {
  std::lock_guard lock(mutex_);
  (endpoint == CoverSiteEndpoint::kSearch ? searchMode_ : pictureMode_) = mode;
}

void CoverSiteService::setSearchDelay(const std::string& searchText, std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  delays_[searchText] = delay;
}

std::string CoverSiteService::pictureUrl(std::string_view file) const {
  return host_.url("/cover/" + std::string(file));
}

// The catalogue is copied under the lock so the page is built without holding it.
std::string CoverSiteService::resultPage(const std::string& searchText) const {
  std::vector<CoverSong> songs;
  {
    std::lock_guard lock(mutex_);
    songs = songs_;
  }
  std::string page = pageHead(searchText);
  int rows = 0;
  // Subject numbers advance for every song, matched or not, so the third catalogue song always
  // links to /subject/1003/.
  int subject = 1000;
  for (const CoverSong& song : songs) {
    ++subject;
    // The song's name alone, or the name with its singer ("name-singer").
    const bool match = ContainsTextNoCase(song.title, searchText) || ContainsTextNoCase(searchText, song.title);
    // An empty search yields no rows, whatever ContainsTextNoCase returns for an empty needle.
    if (searchText.empty() || !match) continue;
    ++rows;
    const std::string link = host_.url("/subject/" + std::to_string(subject) + "/");
    page += std::string(kRowMarker) + "\n<a class=\"nbg\" href=\"" + link + "\" title=\"" + htmlText(song.title) +
            "\">\n<img src=\"" + pictureUrl(song.picture) + "\" alt=\"" + htmlText(song.title) +
            "\" class=\"\"/>\n</a>\n</td>\n<td valign=\"top\"><div class=\"pl2\"><a href=\"" + link + "\">" +
            htmlText(song.title) + "</a>\n<p class=\"pl\">" + htmlText(song.artist) +
            " / 2008-01-01 / 专辑 / CD / 流行</p>\n<div class=\"star clearfix\"><span class=\"rating_nums\">8.9</span>"
            "<img src=\"/pics/star.gif\"></div></div></td></tr></table>\n<p class=\"ul\"></p>\n";
  }
  // Shown only when no row was added. The page then still carries the logo and the search box.
  if (rows == 0) page += "<p class=\"nothing\">没有找到关于 “" + htmlText(searchText) + "” 的音乐</p>\n";
  page += "</div>\n<div class=\"aside\"><img src=\"/pics/ad/side.jpg\"></div></div>\n</body>\n</html>\n";
  // The conversion is done last, over the whole page.
  return Utf8FromGbk(page);
}

std::vector<std::string> CoverSiteService::searches() const {
  std::lock_guard lock(mutex_);
  return searches_;
}

std::vector<std::string> CoverSiteService::searchTargets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

std::vector<std::string> CoverSiteService::lastSearchHeaders() const {
  std::lock_guard lock(mutex_);
  return lastHeaders_;
}

}  // namespace lumelo::services
