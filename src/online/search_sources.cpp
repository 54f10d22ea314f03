/*
 * Runs each search source's flow against the fetcher, playlist, player and result-list ports given
 * at construction, building every request from the deployment's hosts. Search maps the drop-down
 * index to one flow. Most flows fetch a page, cut an id or block from it with text markers or
 * regexes, and then play or append only what passes IsNetworkAddress. Lists from two regexes are
 * paired by index, so a flow gives up when their counts differ or a match is incomplete.
 */
#include "online/search_sources.h"

#include "online/address_parse.h"
#include "online/name_prefix.h"
#include "streams/network_address.h"
#include "online/page_regex.h"
#include "streams/escape_codec.h"
#include "text/gbk.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// Query suffixes that follow the encoded search text. The films and series searches differ only in
// which one is used.
constexpr char kFilmsSuffix[] = "_orderby_4_cateid_96_lengthtype_4_site=14";
constexpr char kSeriesSuffix[] = "_orderby_4_lengthtype_0_cateid_97_site=14";
// "_ctg_" + the encoded category "电视剧", written out: it is the site's
// UTF-8 form, whatever this file's literals are compiled to.
constexpr char kThirdSiteSuffix[] = "_ctg_%E7%94%B5%E8%A7%86%E5%89%A7_page_0";

// Each pattern is compiled once, at first use.
const PageRegex& PartNames() {
  // PartNames and PartAddresses are read from the same answer and paired by position: the i-th
  // name titles the i-th address.
  static const PageRegex regex("<N>(.*?)<P>");
  return regex;
}
const PageRegex& PartAddresses() {
  static const PageRegex regex("<U>(.*?)<C>");
  return regex;
}
const PageRegex& EpisodeLinks() {
  // Group 2 is the link's address between "http" and ".html". Groups 1 and 3 are not used.
  static const PageRegex regex("href=(.*?)http(.*?).html(.*?)_pos=");
  return regex;
}
const PageRegex& EpisodeLabels() {
  // Group 2 is the link text between '>' and "</a>", which becomes the episode label.
  static const PageRegex regex("pos=(.*?)>(.*?)</a>");
  return regex;
}

}  // namespace

SearchSources::SearchSources(Deployment deployment, Ports ports)
    : deployment_(std::move(deployment)), ports_(ports) {}

// Indexes outside 0..6, including -1 for no choice, reach default and do nothing.
void SearchSources::Search(int index, const std::string& text) {
  switch (index) {
    case static_cast<int>(SearchSource::kFilms):
      SearchVideoSite(false, text);
      break;
    case static_cast<int>(SearchSource::kSeries):
      SearchVideoSite(true, text);
      break;
    case static_cast<int>(SearchSource::kMusicVideo):
      SearchMusicVideo(text);
      break;
    case static_cast<int>(SearchSource::kSong):
      SearchSong(text);
      break;
    case static_cast<int>(SearchSource::kSecondSite):
      SearchSecondSite(text);
      break;
    case static_cast<int>(SearchSource::kPageAddress):
      OpenPageAddress(text);
      break;
    case static_cast<int>(SearchSource::kThirdSiteSeries):
      SearchThirdSiteSeries(text);
      break;
    default:
      break;
  }
}

void SearchSources::add(const std::string& title, const std::string& kind, const std::string& address) {
  ports_.playlist.AddEntry(title, kind, kSearchEntryExtra, address);
}

void SearchSources::play(const std::string& item) { ports_.player.play(item); }

void SearchSources::SearchVideoSite(bool series, const std::string& text) {
  // The first request finds the first "/v_show/id_" id on the search page. The second asks the
  // parsing site about that video's page on the main host.
  const std::string page = ports_.net.fetchPage("http://" + deployment_.videoSearchHost + "/search_video/q_" +
                                                UriEncode(text) + (series ? kSeriesSuffix : kFilmsSuffix));
  const std::string id = TextBetween(page, "/v_show/id_", ".html");
  const std::string answer = ports_.net.fetchPage("http://" + deployment_.addressParseHost + "/parse.php?kw=http://" +
                                                  deployment_.mainVideoHost + "/v_show/id_" + id + ".html");
  const PageMatches names = PartNames().FindAll(answer);
  const PageMatches addresses = PartAddresses().FindAll(answer);
  // With 3 names and 3 addresses, pairs 0 to 2 are each checked. With 3 and 2 nothing is added,
  // since pairing by index would mismatch them.
  if (!names.complete || !addresses.complete || names.size() != addresses.size()) return;
  const std::string prefix = NamePrefix(answer);
  const char* kind = series ? "网络电视剧" : "网络电影";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i].group(1);
    const std::string& address = addresses[i].group(1);
    if (CarriesNamePrefix(name, prefix) && IsNetworkAddress(address)) add(name, kind, address);
  }
}

void SearchSources::SearchMusicVideo(const std::string& text) {
  const std::string item = "http://" + deployment_.liveAddressHost + "/liveurl/yyt.asp?" + text + ".flv";
  play(item);
  add(text, "网络mtv", item);
}

void SearchSources::SearchSong(const std::string& text) {
  const std::string item = "mp3://" + text;
  play(item);
  add(text, "网络音乐", item);
}

void SearchSources::SearchSecondSite(const std::string& text) {
  const std::string site = "http://" + deployment_.secondVideoHost;
  const std::string page = ports_.net.fetchPage(site + "/s?from=www&wd=" + UriEncode(text));
  const std::string playPage = site + "/ptv/pplay/" + TextBetween(page, "ptv/pplay/", ".html") + ".html";
  // The play page's stream is appended under the parsed title, then resolved once more. Only that
  // second result is played, so the entry and the played item can differ.
  const std::string stream = ParseStreamAddress(ports_.net, deployment_, playPage);
  if (!IsNetworkAddress(stream)) return;
  const std::string title = ParseTitle(ports_.net, deployment_, playPage);
  add(title, "乐视视频", stream);
  const std::string final = ParseStreamAddress(ports_.net, deployment_, stream);
  if (IsNetworkAddress(final)) play(final);
}

void SearchSources::OpenPageAddress(const std::string& text) {
  // Only addresses containing "/cover/" or "/vod/" clear the playlist and go through the parsing
  // site. Anything else falls through to play as typed, unchecked.
  if (ContainsText(text, "/cover/")) {
    ports_.playlist.ClearPlaylist();
    const std::string address = ParseStreamAddress(ports_.net, deployment_, text);
    if (IsNetworkAddress(address)) add("来自QQ视频", "网络音乐", address);
    return;
  }
  if (ContainsText(text, "/vod/")) {
    ports_.playlist.ClearPlaylist();
    // The same "#flv" address is resolved twice, as two requests: the first result is played and
    // the second appended.
    const std::string first = ParseStreamAddress(ports_.net, deployment_, text + "#flv");
    if (IsNetworkAddress(first)) play(first);
    const std::string second = ParseStreamAddress(ports_.net, deployment_, text + "#flv");
    if (IsNetworkAddress(second)) add("来自M1905视频", "网络音乐", second);
    return;
  }
  play(text);
}

void SearchSources::SearchThirdSiteSeries(const std::string& text) {
  // Shown before the request, so the view switches at once. Rows are cleared only after the
  // answer, in call order.
  ports_.results.showResultList();
  const std::string body =
      ports_.net.directGet("http://" + deployment_.thirdVideoHost + "/so/q_" + UriEncode(text) + kThirdSiteSuffix);
  // The site answers in UTF-8. The body is converted to GBK before the block after "fen1" is cut,
  // since every port text is GBK.
  const std::string block = TextBetween(Utf8ToGbk(body), "=\"fen1\">", "</div>");
  const PageMatches links = EpisodeLinks().FindAll(block);
  const PageMatches labels = EpisodeLabels().FindAll(block);
  ports_.results.clearRows();
  if (!links.complete || !labels.complete || links.size() != labels.size()) return;
  const std::string script = "http://" + deployment_.addressScriptHost + kAddressScriptPath;
  int number = 0;
  // Empty labels are skipped without using a number, so labels "1", "", "3" give rows 1 and 2.
  // With text "X" and label "第1集" the row title is "X第1集", and the address is the script path plus
  // "http", the link's group 2 and ".html".
  for (std::size_t i = 0; i < links.size(); ++i) {
    const std::string& label = labels[i].group(2);
    if (label.empty()) continue;
    ports_.results.addRow(std::to_string(++number), text + label, script + "http" + links[i].group(2) + ".html");
  }
}

}  // namespace lumelo
