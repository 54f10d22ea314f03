// The DJ list: one list page of the DJ site, read at start and turned into
// direct download addresses, from which the playlist window's four DJ icons
// pick (dj_random_play.h).
//
// The site's pages are GBK. A list page pairs the tracks' names with their
// ids; each track's download page holds a "thunder://" link whose base64
// text is "AA" + address + "ZZ".
//
// The functions keep no state. The fetching ones block the calling thread
// for every request they make (DjListLoader runs them on a worker); they
// may run on any thread, and several at once.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "text/deployment.h"

namespace lumelo {

// While a page is read: name + "{[" + id + "]}" per track. After the
// prefetch: one download address per track, in page order.
using DjList = std::vector<std::string>;

// The body of a GET of an address (GBK), or the empty text when it fails.
// The empty function stands for ReadUrl with its default limits.
using DjFetch = std::function<std::string(const std::string& address)>;

// The summary's word for a page whose names and ids do not pair up.
inline constexpr std::string_view kDjPageFailed = "获取失败";

// The list page goes up to this page number; the prefetch picks one at random.
inline constexpr int kDjPageCount = 300;

// "http://<djSiteHost>/html/<category>/List_<category>_<page>.html".
std::string DjListPageAddress(const Deployment& deployment, int category, int page);
// "http://<djSiteHost>/Down.asp?id=<id>".
std::string DjDownloadPageAddress(const Deployment& deployment, std::string_view id);

// Reads the body of a list page. Without its spaces (0x20) and full-width
// spaces (the GBK character A1A1; tabs and line breaks stay), the track
// block lies between "</ul></DIV>" and "<DIVclass=t_border>" (case-sensitive).
// Names follow "target=\"play\">" up to "</a>", ids follow "value=" up to
// "/></li><liclass=". When the two counts differ, `list` is left as it is
// and the result is "获取失败"; otherwise `list` is replaced by the pairs
// and the result is "歌曲总数（<total>）总页数（<pages>）当前页（<current>）",
// read from the pager (empty parts where the pager lacks them).
std::string ReadDjListPage(std::string_view body, DjList& list);

// ReadDjListPage on the list page of `category` and `page`. A page that
// cannot be fetched reads as an empty body: an empty list and a summary of
// empty parts.
std::string ListDjPage(DjList& list, int category, int page, const Deployment& deployment, const DjFetch& fetch = {});

// The address inside the part of a thunder link after "thunder://": the
// standard base64 text (with "=" fill) decoded, cut at a zero byte, taken
// between the first "AA" and the first "ZZ" after it. Empty when `s` is
// empty, its length is not a multiple of 4, or the markers are missing.
std::string DecodeThunderLink(std::string_view s);

// The download address on a download page: the link between "thunder://"
// and "\">迅雷专用高速下载</A></li>", decoded. Only a web address
// ("http://" or "https://", any case, no control bytes) is taken; anything
// else a page offers (a local path, "file://", another scheme) gives the
// empty text, so an answer can never make the player open a local file.
std::string DjDownloadAddress(std::string_view downloadPage);

// A random list page number in [1, kDjPageCount].
int RandomDjPage();

// Reads the list page of category 1 and `page`, then asks each track's
// download page in order and gives the download addresses, one per track
// (empty where a page has no usable link). Empty when the list page gives no
// tracks or does not pair up. When `stop` is requested it gives up before
// its next request and returns an empty list.
DjList PrefetchDjList(const Deployment& deployment, int page, std::stop_token stop = {}, const DjFetch& fetch = {});

}  // namespace lumelo
