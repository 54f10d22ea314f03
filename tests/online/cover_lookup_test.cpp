// CoverLookup against the loopback music catalogue site.
#include "online/cover_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cover_site_fixture.h"
#include "loopback_server.h"
#include "online/http/request_headers.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

using services::AnswerMode;
using services::CoverSiteEndpoint;

// The base fixture starts the catalogue site and points the cookie store at a temporary file;
// CoverLookup is a plain function that returns the picture bytes, or an empty string on failure.
class CoverLookupTest : public test::CoverSiteTest {};

TEST_F(CoverLookupTest, FindsTheFirstResultsPictureFile) {
  const struct {
    std::string title;
    std::string file;
  } cases[] = {
      {"月亮代表我的心", "moon.jpg"},
      // As the web page view's songs are named.
      {"月亮代表我的心-邓丽君", "moon.jpg"},
      {"北京欢迎你", "city.png"},
      {"Tom & Jerry/Theme", "gold.png"},
      // "大海" is the first of the rows this finds.
      {"大海", "sea.jpg"},
      {"yesterday once", "sea.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The bytes returned must equal the picture file on disk, byte for byte.
    const std::string picture = CoverLookup(c.title, host_.host());
    EXPECT_FALSE(picture.empty());
    EXPECT_EQ(picture, pictureBytes(c.file));
    // The site records the decoded search text, so the title must reach it unchanged, suffix and
    // punctuation included.
    EXPECT_EQ(site_->searches().back(), c.title);
  }
}

TEST_F(CoverLookupTest, TheSearchTextTravelsEncodedAndTheHeaderBlockIsNotSent) {
  CoverLookup("Tom & Jerry/Theme", host_.host());
  CoverLookup("月亮", host_.host());
  const std::vector<std::string> targets = site_->searchTargets();
  // The targets are recorded in request order, so index 0 belongs to the first lookup.
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0], "/subject_search?search_text=Tom%20%26%20Jerry%2FTheme&cat=1003");
  EXPECT_EQ(targets[1], "/subject_search?search_text=%E6%9C%88%E4%BA%AE&cat=1003");

  // Only the default lines: the browser-like block goes as the user name.
  const std::vector<std::string> headers = site_->lastSearchHeaders();
  // The User-Agent line must equal kUserAgent, and the loop below checks that no line of the
  // browser-like block was sent.
  EXPECT_NE(std::find(headers.begin(), headers.end(), "User-Agent: " + std::string(kUserAgent)), headers.end());
  for (const std::string& line : headers) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(StartsWithNoCase(line, "Accept-Charset"));
    EXPECT_FALSE(StartsWithNoCase(line, "Cache-Control"));
    EXPECT_FALSE(ContainsText(line, "Chrome/12"));
  }
}

TEST_F(CoverLookupTest, EveryFailureGivesNoPicture) {
  // A page that arrives intact but holds no result row counts as a failure, yet the search itself
  // did reach the site.
  EXPECT_EQ(CoverLookup("没有这首歌", host_.host()), "");  // a page without a result row
  EXPECT_EQ(site_->searches().back(), "没有这首歌");

  const struct {
    const char* name;
    CoverSiteEndpoint endpoint;
    AnswerMode mode;
  } cases[] = {
      {"empty page", CoverSiteEndpoint::kSearch, AnswerMode::kEmpty},
      {"page without markers", CoverSiteEndpoint::kSearch, AnswerMode::kWithoutMarkers},
      {"garbage page", CoverSiteEndpoint::kSearch, AnswerMode::kGarbage},
      {"empty picture", CoverSiteEndpoint::kPicture, AnswerMode::kEmpty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    site_->setMode(c.endpoint, c.mode);
    EXPECT_EQ(CoverLookup("月亮代表我的心", host_.host()), "");
    // Each broken endpoint is restored before the next case, so only one fault is active at a
    // time.
    site_->setMode(c.endpoint, AnswerMode::kNormal);
  }

  // A port with nothing listening also gives an empty result rather than an error.
  EXPECT_EQ(CoverLookup("月亮代表我的心", "127.0.0.1:" + std::to_string(test::UnusedLoopbackPort())), "");
}

TEST_F(CoverLookupTest, ACancelFlagEndsAStalledLookup) {
  site_->setMode(CoverSiteEndpoint::kPicture, AnswerMode::kStalled);
  std::atomic<bool> cancel{false};
  // Another thread raises the cancel flag after 300 ms; the lookup is expected to notice it while
  // it waits on the stalled picture.
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel = true;
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CoverLookup("大海", host_.host(), &cancel), "");
  // The stall lasts a minute and the limit is 90 s.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
  // The thread is joined only after the timing check, so it outlives every read of cancel made by
  // the lookup.
  canceller.join();
}

}  // namespace
}  // namespace lumelo
