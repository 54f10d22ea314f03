// What the search tests share: the loopback search sites on real media
// files, a deployment that points every service at them, the real HTTP
// fetcher, and ports that write every call into one ordered log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/http_search_fetcher.h"
#include "online/search_ports.h"
#include "online/search_sources.h"
#include "services/search_site_services.h"
#include "services/service_host.h"
#include "temp_dir.h"

namespace lumelo::test {

// The playlist, the player and the result list as the flows use them,
// each call one line of a shared log:
//   "play <item>", "clear", "add <title>|<detail>|<extra>|<address>",
//   "show", "rows-clear", "row <number>|<title>|<address>".
class SearchLog : public SearchPlaylist, public SearchPlayer, public ResultListSink {
 public:
  std::vector<std::string> lines;

  void AddEntry(const std::string& title, const std::string& detail, const std::string& extra,
                const std::string& address) override {
    lines.push_back("add " + title + "|" + detail + "|" + extra + "|" + address);
  }
  void ClearPlaylist() override { lines.push_back("clear"); }
  void play(const std::string& item) override { lines.push_back("play " + item); }
  void showResultList() override { lines.push_back("show"); }
  void clearRows() override { lines.push_back("rows-clear"); }
  void addRow(const std::string& number, const std::string& title, const std::string& address) override {
    lines.push_back("row " + number + "|" + title + "|" + address);
  }

  // The lines that start with `kind` + " " (or equal `kind`).
  std::vector<std::string> only(std::string_view kind) const;
};

class SearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static const std::filesystem::path& mediaDir();
  // The bytes of one of the services' media files.
  static std::string mediaBytes(const char* name);

  // Limits short enough for a stalled service to cost a second or two.
  static HttpSearchFetcher::Limits QuickLimits();

  // Runs one source over `text` with fresh flows on log_.
  void search(SearchSource source, const std::string& text);
  // "{host}" replaced by the services' host.
  std::string withHost(std::string_view text) const;
  // The address-resolving script's address of a third-site episode key.
  std::string scriptAddress(const std::string& key) const;

  services::ServiceHost host_;
  services::SearchSiteServices sites_{host_, mediaDir()};
  Deployment deployment_;
  std::unique_ptr<HttpSearchFetcher> net_ = std::make_unique<HttpSearchFetcher>();
  SearchLog log_;

 private:
  static std::unique_ptr<TempDir> media_;
};

}  // namespace lumelo::test
