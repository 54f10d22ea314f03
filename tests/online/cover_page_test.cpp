// The catalogue site's side of the cover lookup: the search address, the
// header block, and the picture address cut from a result page.
#include "online/cover_page.h"

#include <gtest/gtest.h>

#include "online/http/request_headers.h"

namespace lumelo {
namespace {

TEST(CoverPageTest, SearchAddressCarriesTheEncodedTextAndTheMusicCategory) {
  // The host and EncodeQuery's output are put in place: the spaces stay as they are and "&"
  // becomes %26.
  EXPECT_EQ(CoverSearchAddress("cover.example:8080", "Tom & Jerry"),
            "http://cover.example:8080/subject_search?search_text=Tom %26 Jerry&cat=1003");
  // Each of the two characters becomes three escapes, two hex digits for each of its UTF-8 bytes.
  EXPECT_EQ(CoverSearchAddress("h", "大海"), "http://h/subject_search?search_text=%E5%A4%A7%E6%B5%B7&cat=1003");
}

// HeaderLines splits the block into its lines; nine '\n' characters for nine lines means each line
// ends in a line break and the block holds no blank line.
TEST(CoverPageTest, HeaderBlockIsNineBrowserLinesForTheHost) {
  const std::string block = CoverHeaderBlock("cover.example");
  const std::vector<std::string> lines = HeaderLines(block);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines.front(), "Host: cover.example");
  EXPECT_EQ(lines[1], "Connection: keep-alive");
  EXPECT_EQ(lines[3],
            "User-Agent: Mozilla/5.0 (Windows NT 6.1) AppleWebKit/534.30 (KHTML, like Gecko) Chrome/12.0.742.122 "
            "Safari/534.30");
  EXPECT_EQ(lines[7], "Accept-Charset: GBK,utf-8;q=0.7,*;q=0.3");
  EXPECT_EQ(lines.back(), "Referer: http://cover.example/");
  // The block ends with the Referer line's slash and CRLF, with no extra empty line after it.
  EXPECT_TRUE(block.ends_with("/\r\n"));
  EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 9);
}

// The address is the src of the first <img> found after the first occurrence of
// kCoverResultRowMarker; images before the marker are ignored, an image anywhere later still
// counts, and a src that is empty or cut off gives an empty string.
TEST(CoverPageTest, PictureAddressIsTheFirstImageOfTheFirstResultRow) {
  const std::string row(kCoverResultRowMarker);
  const struct {
    const char* name;
    std::string page;
    std::string address;
  } cases[] = {
      {"one row", "<img src=\"/logo.png\">" + row + "<a><img src=\"http://p/1.jpg\" alt=\"\"></a>", "http://p/1.jpg"},
      {"two rows", row + "<img src=\"http://p/1.jpg\">" + row + "<img src=\"http://p/2.jpg\">", "http://p/1.jpg"},
      {"no row", "<table><tr class=\"item\"><td><img src=\"http://p/1.jpg\"></td></tr></table>", ""},
      {"marker in capitals", "<TABLE width=\"100%\"><tr class=\"item\"><td width=\"100\" valign=\"top\">"
                             "<img src=\"http://p/1.jpg\">",
       ""},
      {"row without image", "<img src=\"/logo.png\">" + row + "<td>no picture</td>", ""},
      {"image tag cut off", row + "<img src=\"http://p/1.jpg", ""},
      {"image in a later part", row + "</table><p>more</p><img src=\"http://p/ad.jpg\">", "http://p/ad.jpg"},
      {"empty source", row + "<img src=\"\">", ""},
      {"GBK text around", "搜索结果" + row + "<a title=\"月亮\"><img src=\"http://p/月.jpg\"></a>", "http://p/月.jpg"},
      {"empty page", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty page and a page without the marker both give an empty string rather than an error.
    EXPECT_EQ(CoverPictureAddress(c.page), c.address);
  }
}

}  // namespace
}  // namespace lumelo
