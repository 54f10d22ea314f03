// libFuzzer target: the search flows and the result-list resolver over
// answers made of arbitrary bytes, with the same bytes through each of
// their expressions.
//
// Input: one byte choosing the flow (source 0-6, or 7 for a result row),
// then NUL-separated fields: the search text (or the row's address), then
// the answers the services give, one per request in turn (repeated when
// the flow asks more often). Whatever the answers, nothing that reaches the
// player or the playlist from them may be anything but a network address,
// and no result row may point anywhere but the resolving script.
//
// Start it from the seeds in search-corpus/; scripts/fuzz-search.sh does that.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "streams/network_address.h"
#include "online/page_regex.h"
#include "online/result_row.h"
#include "online/search_sources.h"

namespace {

using namespace lumelo;

class Answers : public SearchFetcher {
 public:
  explicit Answers(std::vector<std::string> answers) : answers_(std::move(answers)) {}
  std::string fetchPage(const std::string&) override { return next(); }
  std::string readUrl(const std::string&) override { return next(); }
  std::string directGet(const std::string&) override { return next(); }

 private:
  std::string next() {
    if (answers_.empty()) return {};
    return answers_[asked_++ % answers_.size()];
  }
  std::vector<std::string> answers_;
  std::size_t asked_ = 0;
};

// Everything the flows do, checked as it happens.
class Checks : public SearchPlaylist, public SearchPlayer, public ResultListSink {
 public:
  Checks(std::string text, std::string script) : text_(std::move(text)), script_(std::move(script)) {}
  // The user's own text may be played as it is; the music video and song
  // items are built from it.
  bool userItemsAllowed = false;

  void AddEntry(const std::string&, const std::string&, const std::string&, const std::string& address) override {
    if (!userItemsAllowed && !IsNetworkAddress(address)) std::abort();
  }
  void ClearPlaylist() override {}
  void play(const std::string& item) override {
    if (!userItemsAllowed && item != text_ && !IsNetworkAddress(item)) std::abort();
  }
  void showResultList() override {}
  void clearRows() override {}
  void addRow(const std::string& number, const std::string&, const std::string& address) override {
    if (number != std::to_string(++rows_) || !address.starts_with(script_)) std::abort();
  }

 private:
  std::string text_;
  std::string script_;
  int rows_ = 0;
};

std::vector<std::string> Fields(std::string_view data) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t nul = data.find('\0', start);
    fields.emplace_back(data.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
    if (nul == std::string_view::npos) return fields;
    start = nul + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int flow = data[0] % 8;

  // The expressions on their own, over the whole input.
  static const PageRegex* expressions[] = {
      new PageRegex("<N>(.*?)<P>"), new PageRegex("<U>(.*?)<C>"), new PageRegex("href=(.*?)http(.*?).html(.*?)_pos="),
      new PageRegex("pos=(.*?)>(.*?)</a>"), new PageRegex("http(.*?).f4v"), new PageRegex("label=(.*?)/>")};
  const PageMatches found = expressions[flow % 6]->FindAll(input);
  if (!found.complete && !found.matches.empty()) std::abort();

  std::vector<std::string> fields = Fields(input);
  const std::string text = fields.front();
  fields.erase(fields.begin());
  Answers net(std::move(fields));
  const Deployment deployment = Deployment::loopback(8080);
  Checks checks(text, "http://" + deployment.addressScriptHost + kAddressScriptPath + "http");
  if (flow == 7) {
    ResolveResultRow(text, net, checks);
    return 0;
  }
  checks.userItemsAllowed = flow == static_cast<int>(SearchSource::kMusicVideo) ||
                            flow == static_cast<int>(SearchSource::kSong);
  SearchSources sources(deployment, {net, checks, checks, checks});
  sources.Search(flow, text);
  return 0;
}
