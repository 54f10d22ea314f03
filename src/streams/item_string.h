// The item string: the one text that stands for anything playable, and the
// recognisers of its forms.
//
// All functions are pure text logic on GBK bytes, safe from any thread; they
// never fail or throw on any input. Prefix tests ignore ASCII case; tests for
// a contained text respect case unless a function says otherwise. Lengths
// ("the first seven characters") count bytes, as positions do everywhere in
// the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/deployment.h"

namespace lumelo {

// The forms of a top-level item string, in the order in which they are tested:
// the first form that matches decides.
enum class ItemForm {
  kZevoItem,       // "zevo" + three more characters + body
  kChannelNumber,  // a 32-bit decimal integer in its canonical text
  kRtmpPair,       // "rtmp://...", optionally "$" or "@" + stream name
  kVideo56Page,    // a page address of the 56 video site
  kQqPage,         // a page address of the QQ video site
  kRelayAddress,   // holds "?Zevo=Play&ID=" + channel number
  kMusicKey,       // "mp3://" + key, optionally "|" + display title
  kPlainAddress,   // anything else: already an address
};

// An item string taken apart: its form and the parts that form carries.
struct ItemParts {
  ItemForm form = ItemForm::kPlainAddress;
  // zevo item:      the body (ZevoItemBody)
  // channel number: the item itself
  // RTMP pair:      the address to open (RtmpOpenAddress); empty when incomplete
  // 56 / QQ page:   the item itself
  // relay address:  the text after the marker
  // music key:      the key (before any "|"; all of it when incomplete)
  // plain address:  the item itself
  std::string text;
  // music key: the display title (MusicItem::title).
  std::string title;
  // 56 page: Video56PageIds; QQ page: the one id of QqPageVideoId.
  std::vector<std::string> videoIds;
  // channel number and relay address: the channel number's value.
  std::int32_t number = 0;
  // False when the form matched but its parts do not give anything to play:
  // an RTMP or music split with the wrong number of parts, a relay whose id is
  // not a channel number, a 56 page without ".html", a QQ page without its id.
  bool complete = true;
};

// Recognises the form of a top-level item string and takes out its parts.
// The 56 and QQ page hosts come from `deployment`.
ItemParts RecogniseItem(std::string_view item, const Deployment& deployment);

// --- The single recognisers, for the nested forms -------------------------

// The first four characters, lower-cased, are "zevo".
bool IsZevoItem(std::string_view item);
// The text after the first seven characters (dropped whatever they are,
// normally "zevo://"), with one trailing "/" removed.
std::string ZevoItemBody(std::string_view item);

// The value of a text that is a channel number: converting the whole text to
// a 32-bit integer and back to decimal gives the same text (no "+", no
// leading zeros, no spaces; a leading "-" stays). Nothing otherwise.
std::optional<std::int32_t> ChannelNumber(std::string_view text);
bool IsChannelNumber(std::string_view text);

// The first seven characters, lower-cased, are "rtmp://".
bool IsRtmpAddress(std::string_view text);
// What an RTMP item opens: with a "$", the two parts around it joined by "|";
// without "$" but with "@", the same around "@"; with neither, the text
// itself. Nothing when the split gives other than two parts.
std::optional<std::string> RtmpOpenAddress(std::string_view text);

// "http://" + the 56 site's www host, or "http://" + its bare domain, at the
// start of the text, compared without regard to case.
bool IsVideo56PageAddress(std::string_view text, const Deployment& deployment);
// The video ids a 56 page address names: none unless the text contains
// ".html"; then the id between "/v_" and "." when the lower-cased text holds
// "/v_", and after it the id between "vid-" and "." when it holds "id-". An
// id may come out empty when its markers are incomplete.
std::vector<std::string> Video56PageIds(std::string_view text);

// "http://" + the QQ video site's page-script host at the start of the text,
// compared without regard to case.
bool IsQqPageAddress(std::string_view text, const Deployment& deployment);
// The id after "videopl?v=" (without regard to case) up to ".flv" or the end.
// Nothing when the marker is missing.
std::optional<std::string> QqPageVideoId(std::string_view text);

// The text contains "?Zevo=Play&ID=" (case-sensitive).
bool IsRelayAddress(std::string_view text);
// The text after the marker up to the first "|" (found without regard to
// case), when it is a channel number.
std::optional<std::string> RelayChannel(std::string_view text);

// The first six characters, lower-cased, are "mp3://".
bool IsMusicKey(std::string_view text);
struct MusicItem {
  std::string key;    // the text after "mp3://", up to any "|"
  std::string title;  // the text after "|"; without a "|", the key with "$$" shown as "-"
};
// A music item taken apart: the text after its first six characters, split
// at "|". Nothing when a "|" is present and the split gives other than two parts.
std::optional<MusicItem> ParseMusicItem(std::string_view text);
// The two parts of a music key: around "$$" when it holds one, otherwise
// around "-" when it holds one, otherwise the key and the empty text.
// Nothing when the split gives other than two parts ("a-b-c").
std::optional<std::pair<std::string, std::string>> SplitMusicKey(std::string_view key);

// --- Zevo bodies ------------------------------------------------------------

// How a zevo item's body is read.
enum class ZevoBodyForm {
  kPlain,          // begins with a plain prefix (IsPlainZevoBody)
  kTitledChannel,  // holds "|": a channel number, a bar and a display title; never decoded
  kEncoded,        // anything else: DecodeZevoBody gives the item it stands for
};

// Begins, without regard to case, with one of "http://", "rtsp://", "mms://",
// "rtmp://", "hd", "mp3", "6621". The same test decides whether a decoded
// body is itself plain.
bool IsPlainZevoBody(std::string_view body);
ZevoBodyForm ClassifyZevoBody(std::string_view body);

struct TitledChannel {
  std::string channel;  // a channel number
  std::string title;    // with every "/" removed
};
// The two parts of a titled-channel body; nothing unless the body splits at
// "|" into exactly two parts whose first is a channel number.
std::optional<TitledChannel> ParseTitledChannel(std::string_view body);

// Begins with "hd@", without regard to case.
bool IsTvDescriptor(std::string_view body);
// A TV descriptor: "hd@" + channel [+ "@" + account code] [+ "|" + title].
struct TvDescriptor {
  bool hasTitle = false;  // the descriptor holds "|"
  std::string title;      // the part after the first "|" (up to a second "|")
  bool hasChannel = false;  // the part before "|" split at "@" into two or three parts
  std::string channel;
  std::string account;  // empty when the descriptor has none
};
TvDescriptor ParseTvDescriptor(std::string_view body);

}  // namespace lumelo
