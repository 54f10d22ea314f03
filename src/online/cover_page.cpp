/*
 * Builds the catalogue search address and the browser-like header block from a host name, and
 * pulls the cover picture's address out of a result page; nothing is kept between calls.
 */
#include "online/cover_page.h"

#include "online/encode_query.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {

std::string CoverSearchAddress(std::string_view catalogueHost, std::string_view searchText) {
  std::string address = "http://";
  address += catalogueHost;
  address += "/subject_search?search_text=";
  address += EncodeQuery(searchText);
  address += "&cat=1003";
  return address;
}

std::string CoverHeaderBlock(std::string_view catalogueHost) {
  const std::string host(catalogueHost);
  return "Host: " + host +
         "\r\n"
         "Connection: keep-alive\r\n"
         "Cache-Control: max-age=0\r\n"
         "User-Agent: Mozilla/5.0 (Windows NT 6.1) AppleWebKit/534.30 (KHTML, like Gecko) "
         "Chrome/12.0.742.122 Safari/534.30\r\n"
         "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
         "Accept-Encoding: gzip,deflate,sdch\r\n"
         "Accept-Language: zh-CN,zh;q=0.8\r\n"
         "Accept-Charset: GBK,utf-8;q=0.7,*;q=0.3\r\n"
         "Referer: http://" +
         host + "/\r\n";
}

std::string CoverPictureAddress(std::string_view page) {
  const std::size_t row = FindText(page, kCoverResultRowMarker);
  if (row == std::string_view::npos) return {};
  // The image tag is searched for from one byte past the row marker's start, so it is never looked
  // for before the row.
  return CutBetween(page.substr(row + 1), R"(<img src=")", R"(")");
}

}  // namespace lumelo
