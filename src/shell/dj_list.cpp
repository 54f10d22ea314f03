/*
 * Reads the DJ site: a list page gives name and id pairs, each id's download page gives a base64
 * thunder link, and the address inside it becomes a list entry. PrefetchDjList drives that path,
 * fetching through fetchWith, which uses the given DjFetch or else ReadUrl, and it checks the stop
 * token between requests. Pages are parsed by cutting between exact markers on GBK text after its
 * spaces are removed.
 */
#include "dj_list.h"

#include <random>

#include "online/http/read_url.h"
#include "streams/base64_codec.h"
#include "text/gbk.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

constexpr std::string_view kStandardBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string fetchWith(const DjFetch& fetch, const std::string& address) {
  return fetch ? fetch(address) : ReadUrl(address);
}

// Walks characters, so that the A1 A1 of a full-width space is never taken
// from the trail byte of one character and the lead byte of the next.
std::string withoutSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // NextCharPos steps over one whole character, so i always lands on a character boundary.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t next = NextCharPos(text, i);
    const std::string_view c = text.substr(i, next - i);
    if (c != " " && c != "\xA1\xA1") out += c;
    i = next;
  }
  return out;
}

bool isWebAddress(std::string_view address) {
  // Case is ignored only in the scheme; any byte below 0x20, or 0x7F, rejects the address, which
  // keeps tabs and line breaks out of it.
  if (!StartsWithNoCase(address, "http://") && !StartsWithNoCase(address, "https://")) return false;
  for (char c : address)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

std::string DjListPageAddress(const Deployment& deployment, int category, int page) {
  const std::string c = std::to_string(category);
  return "http://" + deployment.djSiteHost + "/html/" + c + "/List_" + c + "_" + std::to_string(page) + ".html";
}

std::string DjDownloadPageAddress(const Deployment& deployment, std::string_view id) {
  return "http://" + deployment.djSiteHost + "/Down.asp?id=" + std::string(id);
}

std::string ReadDjListPage(std::string_view body, DjList& list) {
  const std::string page = withoutSpaces(body);
  // The markers are written without spaces because the spaces were stripped above; "<DIV
  // class=t_border>" in the page reads as "<DIVclass=t_border>".
  const std::string block = TextBetweenExact(page, "</ul></DIV>", "<DIVclass=t_border>");
  std::vector<std::string> names, ids;
  SplitCut(block, "target=\"play\">", "</a>", names);
  SplitCut(block, "value=", "/></li><liclass=", ids);
  // Names and ids pair by index, so a count mismatch would attach names to the wrong ids; the old
  // list is kept instead.
  if (names.size() != ids.size()) return std::string(kDjPageFailed);

  DjList pairs;
  pairs.reserve(names.size());
  // Example: the name "Song" and the id "42" give "Song{[42]}", which PrefetchDjList later cuts
  // back with the same markers.
  for (std::size_t i = 0; i < names.size(); ++i) pairs.push_back(names[i] + "{[" + ids[i] + "]}");
  list = std::move(pairs);

  const std::string pager = TextBetweenExact(page, "<divid=\"right\">", "</a></div>");
  const std::string total = TextBetweenExact(pager, "class='linkMthis'>", "首</a><Ahref=");
  const std::string pages = TextBetweenExact(pager, "class='link'>共", "页");
  const std::string current = TextBetweenExact(pager, "class='linkNthis'>[", "]</a></li><Ahref=");
  return "歌曲总数（" + total + "）总页数（" + pages + "）当前页（" + current + "）";
}

std::string ListDjPage(DjList& list, int category, int page, const Deployment& deployment, const DjFetch& fetch) {
  return ReadDjListPage(fetchWith(fetch, DjListPageAddress(deployment, category, page)), list);
}

std::string DecodeThunderLink(std::string_view s) {
  // Base64 text comes in groups of four characters, so any other length is refused before
  // decoding.
  if (s.empty() || s.size() % 4 != 0) return {};
  std::string decoded = Base64Decode(s, kStandardBase64);
  if (const std::size_t zero = decoded.find('\0'); zero != std::string::npos) decoded.resize(zero);
  return TextBetweenExact(decoded, "AA", "ZZ");
}

std::string DjDownloadAddress(std::string_view downloadPage) {
  std::string address = DecodeThunderLink(TextBetweenExact(downloadPage, "thunder://", "\">迅雷专用高速下载</A></li>"));
  return isWebAddress(address) ? address : std::string();
}

int RandomDjPage() {
  // One engine per thread, seeded once, so prefetches running at once share no generator state.
  static thread_local std::mt19937 engine(std::random_device{}());
  return std::uniform_int_distribution<int>(1, kDjPageCount)(engine);
}

DjList PrefetchDjList(const Deployment& deployment, int page, std::stop_token stop, const DjFetch& fetch) {
  DjList list;
  if (stop.stop_requested()) return {};
  // The summary is dropped here; a page that cannot be fetched or does not pair up leaves the list
  // empty, and so the result is empty.
  ListDjPage(list, 1, page, deployment, fetch);
  for (std::string& element : list) {
    // Checked before each download-page request, so a stop waits at most for the request already
    // in flight.
    if (stop.stop_requested()) return {};
    const std::string id = TextBetweenExact(element, "{[", "]}");
    // Each entry is overwritten in place: the name and id give way to the address, or to empty
    // text.
    element = DjDownloadAddress(fetchWith(fetch, DjDownloadPageAddress(deployment, id)));
  }
  // A stop that arrives during the last request still discards the whole list.
  if (stop.stop_requested()) return {};
  return list;
}

}  // namespace lumelo
