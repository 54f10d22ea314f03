// ResolveResultRow against the loopback address-resolving script.
#include <string>
#include <vector>

#include "online/http/read_url.h"
#include "online/result_row.h"
#include "search_test_fixture.h"
#include "services/media_files.h"

namespace lumelo {
namespace {

using services::SearchSiteEndpoint;
using Lines = std::vector<std::string>;

class ResultRowTest : public test::SearchTest {};

// The third site's series search lists four rows; the second row's address, after its last "|", is
// the script address for key "19rrok4n02".
TEST_F(ResultRowTest, ARowOfTheSeriesSearchBecomesItsParts) {
  search(SearchSource::kThirdSiteSeries, "家有儿女");
  const Lines rows = log_.only("row");
  ASSERT_EQ(rows.size(), 4u);
  const std::string address = rows[1].substr(rows[1].rfind('|') + 1);
  EXPECT_EQ(address, scriptAddress("19rrok4n02"));

  log_.lines.clear();
  // Resolving that row clears the playlist and adds two parts, labelled 上 and 下, with detail 网络电影
  // and duration 04:09, under /vs/19rrok4n02/. The script was asked once, about the v_19rrok4n02
  // page, and part 1 serves the mp4 clip.
  ResolveResultRow(address, *net_, log_);
  const std::string part = withHost("http://{host}/vs/19rrok4n02/");
  EXPECT_EQ(log_.lines, (Lines{"clear", "add 家有儿女 第2集 上|网络电影|04:09|" + part + "1.f4v",
                               "add 家有儿女 第2集 下|网络电影|04:09|" + part + "2.f4v"}));
  EXPECT_EQ(sites_.requests(SearchSiteEndpoint::kAddressScript), Lines{"http://" + host_.host() + "/v_19rrok4n02.html"});
  EXPECT_EQ(ReadUrl(part + "1.f4v"), mediaBytes(services::kMp4Clip));
}

// Length is counted in characters, so the two-byte "中" is too short and no request is sent.
TEST_F(ResultRowTest, AnAddressShorterThanTwoCharactersDoesNothing) {
  // "中" is one character of two bytes.
  for (const char* address : {"", "x", "中"}) {
    ResolveResultRow(address, *net_, log_);
  }
  EXPECT_TRUE(log_.lines.empty());
  EXPECT_EQ(sites_.requestCount(), 0u);
}

// Script answers made up for each case.
TEST_F(ResultRowTest, ScriptAnswersDecideWhichPartsAreAdded) {
  // Each case swaps in its own script answer, so the rules for pairing addresses with labels are
  // tested without the service's data.
  const struct {
    const char* name;
    const char* answer;
    Lines lines;
  } cases[] = {
      {"an empty prefix takes every non-empty address",
       "<vinfo><file src=\"http://h/1.f4v\" label=\"上 集\" /><file src=\"http.f4v\" label=\"空\" />"
       "<file src=\"https://h/2.f4v\" label=\"下\"/></vinfo>",
       {"clear", "add 上 集|网络电影|04:09|http://h/1.f4v", "add 下|网络电影|04:09|https://h/2.f4v"}},
      {"the prefix picks the parts",
       "<N>ab01-名<P><file src=\"http://h/ab01/1.f4v\" label=\"一\" /><file src=\"http://h/ab02/1.f4v\" label=\"二\" />",
       {"clear", "add 一|网络电影|04:09|http://h/ab01/1.f4v"}},
      {"counts that differ add nothing",
       "<file src=\"http://h/1.f4v\" label=\"一\" /><file src=\"http://h/2.f4v\" />", {"clear"}},
      {"a label without two quotation marks gives an empty title",
       "<file src=\"http://h/1.f4v\" label=一/>", {"clear", "add |网络电影|04:09|http://h/1.f4v"}},
      {"an address that is no network address is left out",
       "<file src=\"httpfoo.f4v\" label=\"本地\" /><file src=\"http:/etc/x.f4v\" label=\"根\" />"
       "<file src=\"http://h/ok.f4v\" label=\"好\" />",
       {"clear", "add 好|网络电影|04:09|http://h/ok.f4v"}},
      {"an empty answer only clears", "", {"clear"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.lines.clear();
    const std::string answer = c.answer;
    // The lambda holds its own copy of the answer, since the rewrite is kept after this iteration
    // ends.
    sites_.setRewrite(SearchSiteEndpoint::kAddressScript, [answer](std::string) { return answer; });
    ResolveResultRow(scriptAddress("19rrok4n01"), *net_, log_);
    // Whatever the answer holds, the playlist is cleared first; with mismatched counts or an empty
    // answer, that clear is all that happens.
    EXPECT_EQ(log_.lines, c.lines);
  }
}

}  // namespace
}  // namespace lumelo
