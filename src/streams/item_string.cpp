/*
 * Recognises and takes apart the text forms of an item string, using only prefix and marker tests
 * on its bytes. RecogniseItem tests the forms in the same order as the dispatcher and fills an
 * ItemParts from the single recognisers. The parsers return nothing where a split does not give
 * the parts they need, and no function keeps state.
 */
#include "item_string.h"

#include <charconv>

#include "split_text.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// Case-sensitive marker of a relay address; the channel id follows it.
constexpr std::string_view kRelayMarker = "?Zevo=Play&ID=";

// A host from the deployment names a page site only when it is set: an empty
// host would make every "http://" address a page of that site.
bool startsWithHost(std::string_view text, const std::string& host) {
  return !host.empty() && StartsWithNoCase(text, "http://" + host);
}

// The n < size test keeps substr from throwing when the text is shorter than n; such texts, and
// texts of exactly n bytes, give the empty text.
std::string withoutPrefix(std::string_view text, std::size_t n) {
  return n < text.size() ? std::string(text.substr(n)) : std::string();
}

}  // namespace

bool IsZevoItem(std::string_view item) { return StartsWithNoCase(item, "zevo"); }

std::string ZevoItemBody(std::string_view item) {
  std::string body = withoutPrefix(item, 7);
  if (!body.empty() && body.back() == '/') body.pop_back();
  return body;
}

std::optional<std::int32_t> ChannelNumber(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Rejects any trailing byte, so "12a" stops at "a"; a value outside 32 bits sets ec.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  // from_chars accepts what the round trip would change: leading zeros and "-0".
  if (std::to_string(value) != text) return std::nullopt;
  return value;
}

bool IsChannelNumber(std::string_view text) { return ChannelNumber(text).has_value(); }

bool IsRtmpAddress(std::string_view text) { return StartsWithNoCase(text, "rtmp://"); }

std::optional<std::string> RtmpOpenAddress(std::string_view text) {
  std::string_view separator;
  if (ContainsText(text, "$")) separator = "$";
  else if (ContainsText(text, "@")) separator = "@";
  else return std::string(text);
  auto parts = SplitInTwo(text, separator);
  if (!parts) return std::nullopt;
  return parts->first + "|" + parts->second;
}

bool IsVideo56PageAddress(std::string_view text, const Deployment& deployment) {
  return startsWithHost(text, deployment.video56WwwHost) || startsWithHost(text, deployment.video56Domain);
}

std::vector<std::string> Video56PageIds(std::string_view text) {
  std::vector<std::string> ids;
  if (!ContainsText(text, ".html")) return ids;
  if (ContainsTextNoCase(text, "/v_")) ids.push_back(TextBetween(text, "/v_", "."));
  // The test and the cut differ ("id-" and "vid-") as the site's two address styles do.
  if (ContainsTextNoCase(text, "id-")) ids.push_back(TextBetween(text, "vid-", "."));
  return ids;
}

bool IsQqPageAddress(std::string_view text, const Deployment& deployment) {
  return startsWithHost(text, deployment.qqPageHost);
}

std::optional<std::string> QqPageVideoId(std::string_view text) {
  if (!ContainsTextNoCase(text, "videopl?v=")) return std::nullopt;
  // Appending ".flv" gives the cut an end marker when the address has none, so the id then runs to
  // the end of the text.
  return TextBetween(std::string(text) + ".flv", "videopl?v=", ".flv");
}

bool IsRelayAddress(std::string_view text) { return ContainsText(text, kRelayMarker); }

std::optional<std::string> RelayChannel(std::string_view text) {
  // The appended "|" likewise ends the id at the end of the text when no bar follows it.
  std::string id = TextBetween(std::string(text) + "|", kRelayMarker, "|");
  if (!IsChannelNumber(id)) return std::nullopt;
  return id;
}

bool IsMusicKey(std::string_view text) { return StartsWithNoCase(text, "mp3://"); }

std::optional<MusicItem> ParseMusicItem(std::string_view text) {
  std::string key = withoutPrefix(text, 6);
  // Without a bar the key doubles as the title, with its "$$" separators shown as "-": "a$$b"
  // gives the title "a-b".
  if (!ContainsText(key, "|")) {
    std::string title = ReplaceAll(key, "$$", "-");
    return MusicItem{std::move(key), std::move(title)};
  }
  auto parts = SplitInTwo(key, "|");
  if (!parts) return std::nullopt;
  return MusicItem{std::move(parts->first), std::move(parts->second)};
}

std::optional<std::pair<std::string, std::string>> SplitMusicKey(std::string_view key) {
  // "$$" is tested before "-" so that a key holding both splits at "$$"; a key with neither
  // separator becomes the first part whole.
  if (ContainsText(key, "$$")) return SplitInTwo(key, "$$");
  if (!ContainsText(key, "-")) return std::make_pair(std::string(key), std::string());
  return SplitInTwo(key, "-");
}

bool IsPlainZevoBody(std::string_view body) {
  // Example: "6621xyz" and "HD@5" are plain, so ClassifyZevoBody never reads them as titled or
  // encoded.
  for (std::string_view prefix : {"http://", "rtsp://", "mms://", "rtmp://", "hd", "mp3", "6621"})
    if (StartsWithNoCase(body, prefix)) return true;
  return false;
}

ZevoBodyForm ClassifyZevoBody(std::string_view body) {
  if (IsPlainZevoBody(body)) return ZevoBodyForm::kPlain;
  // Only a body that is neither plain nor holds a bar is decoded.
  if (ContainsText(body, "|")) return ZevoBodyForm::kTitledChannel;
  return ZevoBodyForm::kEncoded;
}

std::optional<TitledChannel> ParseTitledChannel(std::string_view body) {
  auto parts = SplitInTwo(body, "|");
  if (!parts || !IsChannelNumber(parts->first)) return std::nullopt;
  // Every "/" is dropped from the title, so "101|News/" gives channel "101" and title "News".
  return TitledChannel{std::move(parts->first), ReplaceAll(parts->second, "/", "")};
}

bool IsTvDescriptor(std::string_view body) { return StartsWithNoCase(body, "hd@"); }

TvDescriptor ParseTvDescriptor(std::string_view body) {
  TvDescriptor d;
  std::string head(body);
  if (ContainsText(body, "|")) {
    // The title is the part after the first bar and parts past a second bar are dropped; the head
    // before the bar is what the "@" split reads.
    std::vector<std::string> parts = SplitText(body, "|");
    d.hasTitle = true;
    d.title = parts[1];
    head = parts[0];
  }
  std::vector<std::string> fields = SplitText(head, "@");
  // Example: "hd@12@ab" gives channel "12" and account "ab", "hd@12" leaves the account empty, and
  // four or more fields give no channel.
  if (fields.size() == 2 || fields.size() == 3) {
    d.hasChannel = true;
    d.channel = fields[1];
    if (fields.size() == 3) d.account = fields[2];
  }
  return d;
}

ItemParts RecogniseItem(std::string_view item, const Deployment& deployment) {
  ItemParts p;
  p.text = std::string(item);
  if (IsZevoItem(item)) {
    p.form = ItemForm::kZevoItem;
    p.text = ZevoItemBody(item);
  } else if (auto n = ChannelNumber(item)) {
    p.form = ItemForm::kChannelNumber;
    p.number = *n;
  } else if (IsRtmpAddress(item)) {
    p.form = ItemForm::kRtmpPair;
    auto open = RtmpOpenAddress(item);
    // An incomplete RTMP pair leaves the text empty, unlike an incomplete music key, which keeps
    // everything after the first six bytes.
    p.complete = open.has_value();
    p.text = open.value_or(std::string());
  } else if (IsVideo56PageAddress(item, deployment)) {
    p.form = ItemForm::kVideo56Page;
    p.videoIds = Video56PageIds(item);
    p.complete = !p.videoIds.empty();
  } else if (IsQqPageAddress(item, deployment)) {
    p.form = ItemForm::kQqPage;
    auto id = QqPageVideoId(item);
    p.complete = id.has_value();
    if (id) p.videoIds.push_back(std::move(*id));
  } else if (IsRelayAddress(item)) {
    p.form = ItemForm::kRelayAddress;
    p.text = TextBetween(std::string(item) + "|", kRelayMarker, "|");
    auto n = ChannelNumber(p.text);
    p.complete = n.has_value();
    // number stays 0 when the relay id is not a channel number; since "0" is itself a valid
    // channel, only complete tells the two cases apart.
    p.number = n.value_or(0);
  } else if (IsMusicKey(item)) {
    p.form = ItemForm::kMusicKey;
    auto music = ParseMusicItem(item);
    p.complete = music.has_value();
    if (music) {
      p.text = std::move(music->key);
      p.title = std::move(music->title);
    } else {
      p.text = withoutPrefix(item, 6);
    }
  }
  return p;
}

}  // namespace lumelo
