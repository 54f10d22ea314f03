/*
 * Resolves an item string by its form and hands the resulting address to the PlayTarget, recursing
 * when a form leads back to another item. playNested counts depth with NestingLevel, and once
 * kMaxNesting is reached it sets looping_, so every level unwinds without calling finishItem. Zevo
 * items go through playZevoItem and playDecoded, and everything else goes through playTopLevel.
 * All of these rules end in open, which forwards to the target.
 */
#include "item_dispatcher.h"

#include <utility>

#include "streams/base64_codec.h"
#include "streams/item_string.h"
#include "streams/music_address.h"
#include "streams/resolver_pages.h"
#include "streams/split_text.h"
#include "streams/tv_channel_address.h"
#include "streams/video_site_address.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// Counts one level of nesting for as long as it lives.
class NestingLevel {
 public:
  // The constructor raises the shared depth and the destructor lowers it, so depth_ is restored on
  // every return path out of the guarded block.
  explicit NestingLevel(int& depth) : depth_(depth) { ++depth_; }
  ~NestingLevel() { --depth_; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  int& depth_;
};

}  // namespace

ItemDispatcher::ItemDispatcher(PlayTarget& target, ResolverContext context)
    : target_(target), context_(std::move(context)) {}

void ItemDispatcher::play(std::string& item, const std::string& title, AddressOrigin origin) {
  // Only the outermost call clears the flag, so a limit hit deep inside stays set for every
  // enclosing playNested.
  if (depth_ == 0) looping_ = false;
  playNested(item, title, origin);
}

void ItemDispatcher::playNested(std::string& item, const std::string& title, AddressOrigin origin) {
  // Example: with kMaxNesting 8, the ninth nested call returns here with depth_ still 8, and
  // looping_ makes the eight callers above it skip finishItem.
  if (depth_ >= kMaxNesting) {
    looping_ = true;
    return;
  }
  {
    NestingLevel level(depth_);
    if (IsZevoItem(item)) {
      playZevoItem(item, title, origin);
    } else {
      playTopLevel(item, title, origin);
    }
  }
  // A request that looped leaves the target as it was, title included.
  if (looping_) return;
  target_.finishItem(item, title);
}

void ItemDispatcher::playTopLevel(std::string& item, const std::string& title, AddressOrigin origin) {
  // The order of the tests decides the form: a text is tried as a channel number before any
  // address form, and a text that matches nothing is opened as given.
  if (IsChannelNumber(item)) {
    LiveChannelRequest(item, title);
  } else if (IsRtmpAddress(item)) {
    rtmpRule(item, origin);
  } else if (IsVideo56PageAddress(item, context_.deployment)) {
    video56Rule(item, title);
  } else if (IsQqPageAddress(item, context_.deployment)) {
    qqRule(item);
  } else if (IsRelayAddress(item)) {
    relayRule(item, origin);
  } else if (IsMusicKey(item)) {
    musicRule(item);
  } else {
    target_.openAddress(item, false, origin);  // the caller's own text, which may come back rewritten
  }
}

void ItemDispatcher::playZevoItem(const std::string& item, const std::string& title, AddressOrigin origin) {
  const std::string body = ZevoItemBody(item);
  switch (ClassifyZevoBody(body)) {
    case ZevoBodyForm::kPlain:
      // A plain body that none of these rules takes plays nothing.
      if (IsRtmpAddress(body)) {
        rtmpRule(body, origin);
      } else if (IsTvDescriptor(body)) {
        descriptorRule(body, title);
      } else if (IsMusicKey(body)) {
        musicRule(body);
      }
      return;
    case ZevoBodyForm::kTitledChannel:
      // A titled channel recurses with its own title in place of the caller's and counts one level
      // of nesting; a body that does not parse opens nothing.
      if (auto channel = ParseTitledChannel(body)) playNested(channel->channel, channel->title, origin);
      return;
    case ZevoBodyForm::kEncoded:
      playDecoded(DecodeZevoBody(body, context_.deployment), title, origin);
      return;
  }
}

void ItemDispatcher::playDecoded(const std::string& decoded, const std::string& title, AddressOrigin origin) {
  // A decoded text holding "|" is read as an item and a title; when SplitInTwo gives nothing,
  // nothing is played.
  if (ContainsText(decoded, "|")) {
    if (auto parts = SplitInTwo(decoded, "|")) playNested(parts->first, parts->second, origin);
    return;
  }
  // A decoded text that is not plain is taken as an address already and opened with the caller's
  // origin.
  if (!IsPlainZevoBody(decoded)) {
    open(decoded, false, origin);
    return;
  }
  // A decoded plain item that none of these rules takes plays nothing.
  if (IsRtmpAddress(decoded)) {
    rtmpRule(decoded, origin);
  } else if (IsTvDescriptor(decoded)) {
    descriptorRule(decoded, title);
  } else if (IsMusicKey(decoded)) {
    musicRule(decoded);
  } else if (IsVideo56PageAddress(decoded, context_.deployment)) {
    video56Rule(decoded, title);
  } else if (IsQqPageAddress(decoded, context_.deployment)) {
    qqRule(decoded);
  } else if (IsRelayAddress(decoded)) {
    relayRule(decoded, origin);
  }
}

void ItemDispatcher::LiveChannelRequest(const std::string& number, const std::string& title) {
  if (depth_ == 0) looping_ = false;
  std::string address = "http://" + context_.deployment.liveAddressHost + "/Test/Home/Url.asp?Id=" + number + "&" +
                        SignQuery(context_.deployment, context_.clock);
  std::string answer = context_.fetch(address);
  if (!ContainsText(answer, "zevo://")) {
    if (title.empty()) target_.setTitle(LiveChannelTitle(answer));
    // The request address is a page ("asp"), so the media control takes it
    // and shows the service's own error if there is one.
    open(std::move(address), false, AddressOrigin::kNetwork);
    return;
  }
  // Whatever the service answered is the network's.
  playNested(answer, std::string(), AddressOrigin::kNetwork);
}

void ItemDispatcher::rtmpRule(const std::string& t, AddressOrigin origin) {
  if (auto address = RtmpOpenAddress(t)) open(std::move(*address), false, origin);
}

void ItemDispatcher::descriptorRule(const std::string& t, const std::string& title) {
  const TvDescriptor d = ParseTvDescriptor(t);
  // A descriptor's title is used only when the caller gave none. A descriptor without a channel
  // part opens nothing, and its channel address opens as the network's with the Flash flag set.
  if (d.hasTitle && title.empty()) target_.setTitle(d.title);
  if (d.hasChannel) open(TvChannelAddress(d.channel, d.account, context_), true, AddressOrigin::kNetwork);
}

void ItemDispatcher::musicRule(const std::string& t) {
  auto music = ParseMusicItem(t);
  if (!music) return;
  // The music rule names the song whatever title the caller gave.
  target_.setTitle(music->title);
  open(MusicAddress(music->key, context_), false, AddressOrigin::kNetwork);
}

void ItemDispatcher::video56Rule(const std::string& t, const std::string& title) {
  // Each id found (at most two) is resolved and opened in turn. An answer that does not split at
  // "$$$" is skipped; otherwise its first part becomes the title when the caller gave none.
  for (const std::string& id : Video56PageIds(t)) {
    auto parts = SplitInTwo(Video56Address(id, context_), "$$$");
    if (!parts) continue;
    if (title.empty()) target_.setTitle(parts->first);
    open(std::move(parts->second), false, AddressOrigin::kNetwork);
  }
}

void ItemDispatcher::qqRule(const std::string& t) {
  auto id = QqPageVideoId(t);
  if (!id) return;
  std::string address = QqVideoAddress(*id, context_);
  // A resolved address of twelve bytes or fewer opens nothing.
  if (address.size() > 12) open(std::move(address), false, AddressOrigin::kNetwork);
}

void ItemDispatcher::relayRule(const std::string& t, AddressOrigin origin) {
  // A relay recurses into its channel number with an empty title and keeps the caller's origin.
  if (auto channel = RelayChannel(t)) playNested(*channel, std::string(), origin);
}

void ItemDispatcher::open(std::string address, bool flashByDefault, AddressOrigin origin) {
  target_.openAddress(address, flashByDefault, origin);
}

}  // namespace lumelo
