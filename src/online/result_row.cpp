/*
 * Turns a result row's address into playlist entries. The address is fetched, two regexes take
 * part addresses and labels from the answer, and the i-th address is paired with the i-th label.
 */
#include "online/result_row.h"

#include "online/name_prefix.h"
#include "streams/network_address.h"
#include "online/page_regex.h"
#include "online/search_sources.h"
#include "text/gbk.h"
#include "text/marker_cutters.h"

namespace lumelo {
namespace {

const PageRegex& PartAddresses() {
  static const PageRegex regex("http(.*?).f4v");
  return regex;
}
const PageRegex& PartLabels() {
  static const PageRegex regex("label=(.*?)/>");
  return regex;
}

}  // namespace

bool RowAddressResolves(const std::string& address) { return GbkCharCount(address) >= 2; }

void ResolveResultRow(const std::string& address, SearchFetcher& net, SearchPlaylist& playlist) {
  if (!RowAddressResolves(address)) return;
  const std::string answer = net.fetchPage(address);
  const PageMatches addresses = PartAddresses().FindAll(answer);
  const PageMatches labels = PartLabels().FindAll(answer);
  // The playlist is cleared before the match check, so an answer with mismatched counts leaves the
  // playlist empty, not unchanged.
  playlist.ClearPlaylist();
  if (!addresses.complete || !labels.complete || addresses.size() != labels.size()) return;
  const std::string prefix = NamePrefix(answer);
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    const std::string& part = addresses[i].group(1);
    if (!CarriesNamePrefix(part, prefix)) continue;
    // The regex group holds only what lies between "http" and the character before "f4v", so the
    // item is rebuilt around it with a literal ".f4v".
    const std::string item = "http" + part + ".f4v";
    if (!IsNetworkAddress(item)) continue;
    // The label's first double-quoted text becomes the entry title.
    playlist.AddEntry(TextBetweenExact(labels[i].group(1), "\"", "\""), "网络电影", kSearchEntryExtra, item);
  }
}

}  // namespace lumelo
