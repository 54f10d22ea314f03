/*
 * Builds the shared harness for the search tests: once per suite a temporary directory is filled
 * with the media files, and each test starts the loopback host and a deployment on its port.
 * `SetUpTestSuite` must run before any fixture is constructed, because the `sites_` member reads
 * `mediaDir()` while it is initialised. `search` builds fresh `SearchSources` around the fetcher
 * and passes `log_` as all three ports. The helpers then turn the host name into expected
 * addresses.
 */
#include "search_test_fixture.h"

#include <fstream>
#include <iterator>

#include "services/media_files.h"
#include "text/text_search.h"

namespace lumelo::test {

std::unique_ptr<TempDir> SearchTest::media_;

// The space in the test keeps "row" from matching "rows-clear" while still matching "row 1|...".
std::vector<std::string> SearchLog::only(std::string_view kind) const {
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (line == kind || line.starts_with(std::string(kind) + " ")) kept.push_back(line);
  return kept;
}

void SearchTest::SetUpTestSuite() {
  media_ = std::make_unique<TempDir>();
  ASSERT_TRUE(services::MakeMediaFiles(media_->path()));
}

void SearchTest::TearDownTestSuite() { media_.reset(); }

const std::filesystem::path& SearchTest::mediaDir() { return media_->path(); }

std::string SearchTest::mediaBytes(const char* name) {
  std::ifstream file(mediaDir() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

HttpSearchFetcher::Limits SearchTest::QuickLimits() {
  // Made once and never freed: fetchers keep the pointer.
  static const PageRequestObject* quick = new PageRequestObject{{1, 1, 2}};
  HttpSearchFetcher::Limits limits;
  limits.requests = quick;
  limits.readUrl = {1, 2};
  limits.directSeconds = 1;
  return limits;
}

void SearchTest::SetUp() {
  host_.start();
  // The loopback deployment needs the port, which is known only after the host has started.
  deployment_ = Deployment::loopback(host_.port());
}

void SearchTest::search(SearchSource source, const std::string& text) {
  SearchSources sources(deployment_, {*net_, log_, log_, log_});
  sources.Search(static_cast<int>(source), text);
}

std::string SearchTest::withHost(std::string_view text) const { return ReplaceAll(text, "{host}", host_.host()); }

std::string SearchTest::scriptAddress(const std::string& key) const {
  return "http://" + deployment_.addressScriptHost + kAddressScriptPath + "http://" + host_.host() + "/v_" + key +
         ".html";
}

}  // namespace lumelo::test
