// The loopback DJ site. Its pages are GBK and written the way the site
// writes them: upper- and lower-case tags side by side, attributes spaced,
// full-width spaces for indentation. The player reads them with every space
// removed, so the markers it cuts at hold no spaces.
#include "dj_site_service.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string_view>

#include "services/media_files.h"
#include "streams/base64_codec.h"
#include "text/text_search.h"

namespace lumelo::services {
namespace {

// Every page of this site, normal or failure, is labelled GBK.
constexpr const char* kGbkHtml = "text/html; charset=gbk";
constexpr std::string_view kStandardBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Ids: category * kCategoryIds + the track's number across all pages.
constexpr long kCategoryIds = 100000;

constexpr std::string_view kDjs[] = {"DJ阿福", "DJ小强", "DJ Mike", "DJ舞魅", "DJ阿远", "DJ文少", "DJ小宝"};
constexpr std::string_view kTitles[] = {"中文慢摇串烧",     "夜店　激情舞曲",  "酒吧慢摇精选", "伤感情歌 慢摇版",
                                        "车载舞曲",         "午夜电音现场",    "劲爆嗨曲连版", "英文House",
                                        "国语怀旧经典串烧", "爱情买卖(remix)", "荷塘月色舞曲", "北京欢迎你(慢摇)",
                                        "月亮代表我的心",   "越南鼓舞曲",      "电音圣诞节"};

// Accepts only text that is entirely one int. "", "12a" and values beyond int all give nullopt. A
// leading '-' is accepted, so callers check the range themselves.
std::optional<int> number(std::string_view text) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Removes ASCII spaces and the two-byte GBK full-width space.
std::string withoutSpaces(std::string_view text) { return ReplaceAll(ReplaceAll(text, " ", ""), "　", ""); }

// The id is category * kCategoryIds + serial, and the name is picked from the two lists. Category
// 2, serial 3: n = 5, id "200003", DJ index 5 % 7 = 5, title index 35 % 15 = 5, name
// "DJ文少-午夜电音现场". Names repeat across tracks; ids do not.
DjTrack makeTrack(int category, long serial) {
  const std::size_t n = static_cast<std::size_t>(serial + category);
  return {std::to_string(category * kCategoryIds + serial),
          std::string(kDjs[n % std::size(kDjs)]) + "-" + std::string(kTitles[(n * 7) % std::size(kTitles)])};
}

std::string notFoundPage() {
  return "<html><head><title>404 页面不存在</title></head><body><h1>页面不存在</h1>"
         "<p>您访问的页面已被删除或不存在，请返回<a href=\"/\">首页</a>。</p></body></html>";
}

// Lists the total track count, the first-page link and the page count, in mixed-case tags as the
// site writes them. A previous link appears only after page 1 and a next link only before the last
// page. The current page is shown in brackets, and a last-page link always closes the pager.
std::string pagerHtml(int category, int page) {
  const std::string c = std::to_string(category);
  auto link = [&](int to, std::string_view text) {
    return "<A href='List_" + c + "_" + std::to_string(to) + ".html'>" + std::string(text) + "</A>";
  };
  std::string pager = "<div id=\"right\"><a class='linkMthis'>" + std::to_string(kDjSitePages * kDjTracksPerPage) +
                      "首</a>" + link(1, "首页") + " <a class='link'>共" + std::to_string(kDjSitePages) + "页</a> ";
  if (page > 1) pager += link(page - 1, "上一页");
  pager += "<li><a class='linkNthis'>[" + std::to_string(page) + "]</a></li>";
  if (page < kDjSitePages) pager += link(page + 1, "下一页") + " ";
  pager += "<A href='List_" + c + "_" + std::to_string(kDjSitePages) + ".html'>尾页</a></div>";
  return pager;
}

}  // namespace

DjSiteService::DjSiteService(ServiceHost& host, const std::filesystem::path& mediaDir)
    : host_(host), mediaDir_(mediaDir) {
  using Req = httplib::Request;
  using Res = httplib::Response;
  // Records the request target and reads the endpoint's mode under one lock. It then calls
  // normal() only when AnswerInFailureMode did not answer.
  auto serve = [this](DjSiteEndpoint endpoint, const Req& req, Res& res, std::string_view withoutMarkers, auto normal) {
    AnswerMode mode;
    {
      std::lock_guard lock(mutex_);
      mode = endpoint == DjSiteEndpoint::kListPage ? listMode_ : downloadMode_;
      (endpoint == DjSiteEndpoint::kListPage ? listRequests_ : downloadRequests_).push_back(req.target);
    }
    if (!AnswerInFailureMode(host_, mode, res, withoutMarkers, kGbkHtml)) normal();
  };

  // The category appears twice in the path, as the directory and inside the file name. Both copies
  // must agree.
  host.http().Get(R"(/html/(\d+)/List_(\d+)_(\d+)\.html)", [this, serve](const Req& req, Res& res) {
    serve(DjSiteEndpoint::kListPage, req, res, "<html><head><title>DJ舞曲</title></head><body>网站维护中</body></html>",
          [&] {
            const auto category = number(std::string(req.matches[1]));
            const auto again = number(std::string(req.matches[2]));
            const auto page = number(std::string(req.matches[3]));
            // Comparing the optionals also catches a mismatch when only one of them parsed. Pages
            // outside 1..kDjSitePages get the site's 404 page.
            if (!category || category != again || !page || *page < 1 || *page > kDjSitePages) {
              res.status = 404;
              res.set_content(notFoundPage(), kGbkHtml);
              return;
            }
            std::string html = ListPageHtml(*category, *page);
            // The rewrite is copied out so it runs without holding mutex_. A setListPageRewrite
            // call made meanwhile does not change this page.
            std::function<std::string(std::string)> rewrite;
            {
              std::lock_guard lock(mutex_);
              rewrite = rewrite_;
            }
            if (rewrite) html = rewrite(std::move(html));
            res.set_content(html, kGbkHtml);
          });
  });
  // An unknown or missing id still returns 200, with a "does not exist" page built by
  // downloadPageHtml.
  host.http().Get("/Down.asp", [this, serve](const Req& req, Res& res) {
    serve(DjSiteEndpoint::kDownloadPage, req, res,
          "<html><head><title>下载</title></head><body>下载服务器繁忙，请稍后再试</body></html>",
          [&] { res.set_content(downloadPageHtml(req.get_param_value("id")), kGbkHtml); });
  });
  // Every .mp3 path serves the same kMp3Song file, whatever track name it carries.
  host.http().Get(R"(/djmp3/.+\.mp3)", [this](const Req&, Res& res) {
    std::ifstream file(mediaDir_ / kMp3Song, std::ios::binary);
    if (!file) {
      res.status = 404;
      return;
    }
    res.set_content(std::string(std::istreambuf_iterator<char>(file), {}), "audio/mpeg");
  });
}

DjSiteService::~DjSiteService() { host_.stop(); }

std::vector<DjTrack> DjSiteService::TracksOn(int category, int page) {
  std::vector<DjTrack> tracks;
  // A category below 20000 keeps every id under INT_MAX (19999 * 100000 + serial ≈ 2.0e9), so
  // number() can parse the id back.
  if (category < 0 || category >= 20000 || page < 1 || page > kDjSitePages) return tracks;
  for (int i = 0; i < kDjTracksPerPage; ++i)
    tracks.push_back(makeTrack(category, static_cast<long>(page - 1) * kDjTracksPerPage + i + 1));
  return tracks;
}

// The inverse of makeTrack: "200003" gives category 2 and serial 3. Ids that are zero, negative,
// or have serial 0 or a serial beyond the last page's tracks are rejected.
std::optional<DjTrack> DjSiteService::TrackById(const std::string& id) {
  const auto value = number(id);
  if (!value || *value <= 0) return std::nullopt;
  const int category = static_cast<int>(*value / kCategoryIds);
  const long serial = *value % kCategoryIds;
  if (serial < 1 || serial > static_cast<long>(kDjSitePages) * kDjTracksPerPage) return std::nullopt;
  return makeTrack(category, serial);
}

// A category outside TracksOn's range gives the full page frame with no rows.
std::string DjSiteService::ListPageHtml(int category, int page) {
  const std::string c = std::to_string(category);
  std::string html =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
      "<HTML><HEAD><TITLE>DJ舞曲 - 第" +
      std::to_string(page) +
      "页</TITLE>\r\n"
      "<META http-equiv=Content-Type content=\"text/html; charset=gb2312\">\r\n"
      "<LINK href=\"/css/list.css\" type=text/css rel=stylesheet></HEAD>\r\n"
      "<BODY>\r\n"
      "<DIV id=top><A href=\"/\"><IMG src=\"/images/logo.gif\" border=0></A></DIV>\r\n"
      "<DIV id=nav>\r\n<ul>\r\n"
      "  <li><a href=\"/\">首页</a></li>\r\n"
      "  <li><a href=\"/html/1/List_1_1.html\">DJ现场</a></li>\r\n"
      "  <li><a href=\"/html/2/List_2_1.html\">中文DJ</a></li>\r\n"
      "  <li><a href=\"/html/3/List_3_1.html\">外文DJ</a></li>\r\n"
      "  <li><a href=\"/html/4/List_4_1.html\">慢摇串烧</a></li>\r\n"
      "</ul></DIV>\r\n"
      "<DIV class=list>\r\n"
      "<form name=\"form1\" method=\"post\" action=\"/PlayList.asp\">\r\n"
      "<ul class=\"title\">　　<li>选</li><li>舞曲名称</li><li>人气</li><li>日期</li></ul>\r\n"
      "<ul>\r\n";
  int row = 0;
  for (const DjTrack& t : TracksOn(category, page)) {
    ++row;
    // Hits and dates are derived from row and page. Row 1 on page 1 gets 1000 + (373 + 41) % 9000
    // = 1414 and the date "2008-02-11".
    html += "<li class=ck><input type=\"checkbox\" name=\"id\" value=" + t.id +
            " /></li><li class=name><a href=\"/play/" + t.id + ".htm\" title=\"" + t.name + "\" target=\"play\">" +
            t.name + "</a></li><li class=hits>" + std::to_string(1000 + (row * 373 + page * 41) % 9000) +
            "</li><li class=date>2008-0" + std::to_string(1 + row % 9) + "-1" + std::to_string(row % 10) + "</li>\r\n";
  }
  html +=
      "</ul>\r\n"
      "<DIV class=t_border>\r\n"
      "<div id=\"left\"><input type=\"button\" value=\"全选\" onclick=\"CheckAll(this.form)\"> "
      "<input type=\"submit\" value=\"连播选中\"></div>\r\n" +
      pagerHtml(category, page) +
      "\r\n</DIV></form></DIV>\r\n"
      "<DIV id=foot>　　Copyright &copy; 2008 DJ舞曲网 版权所有</DIV>\r\n"
      "</BODY></HTML>\r\n";
  return html;
}

// Spaces are stripped from the name, so "DJ Mike-…" becomes "/djmp3/DJMike-…". Any such path
// reaches the .mp3 route.
std::string DjSiteService::trackUrl(const DjTrack& track) const {
  return host_.url("/djmp3/" + withoutSpaces(track.name) + ".mp3");
}

// An unknown id gets a page with no links. A known id gets the thunder link, which wraps the plain
// URL as base64 of "AA" + url + "ZZ", followed by the plain link itself.
std::string DjSiteService::downloadPageHtml(const std::string& id) const {
  const auto track = TrackById(id);
  if (!track)
    return "<html><head><title>下载</title></head><body><div class=down>该舞曲不存在或已被删除</div></body></html>";
  const std::string url = trackUrl(*track);
  return "<html><head><title>" + track->name +
         " - 下载</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head>\r\n"
         "<body><div class=down><h1>" +
         track->name +
         "</h1>\r\n<ul>\r\n"
         "<li><a href=\"thunder://" +
         Base64Encode("AA" + url + "ZZ", kStandardBase64) +
         "\">迅雷专用高速下载</A></li>\r\n"
         "<li><a href=\"" +
         url +
         "\">本地下载</A></li>\r\n"
         "</ul></div></body></html>\r\n";
}

void DjSiteService::setMode(DjSiteEndpoint endpoint, AnswerMode mode) {
  std::lock_guard lock(mutex_);
  (endpoint == DjSiteEndpoint::kListPage ? listMode_ : downloadMode_) = mode;
}

void DjSiteService::setListPageRewrite(std::function<std::string(std::string)> rewrite) {
  std::lock_guard lock(mutex_);
  rewrite_ = std::move(rewrite);
}

// Returns a copy of the targets recorded for that endpoint, oldest first, in any mode.
std::vector<std::string> DjSiteService::requests(DjSiteEndpoint endpoint) const {
  std::lock_guard lock(mutex_);
  return endpoint == DjSiteEndpoint::kListPage ? listRequests_ : downloadRequests_;
}

}  // namespace lumelo::services
