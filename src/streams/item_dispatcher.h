// ItemDispatcher: turns an item string into a stream address, asking the
// web services where its form needs one, and hands the address to a
// PlayTarget (the media player facade).
//
// Blocks the calling thread for every request it makes; not thread-safe.
// The players' facade runs it on a worker against a PlayPlan and carries
// the plan out on the interface thread (background_play.h). Keeps nothing between calls: titles it learns and
// addresses it opens live in the target.
#pragma once

#include <string>

#include "streams/play_target.h"
#include "streams/resolver_context.h"

namespace lumelo {

class ItemDispatcher {
 public:
  // Items that lead back into `play` (a channel answered by a zevo item, a
  // titled channel, a relay) nest at most this deep, the outermost call
  // counted. A service that keeps answering with items that lead back to a
  // request stops there: nothing is opened and the target's title stays.
  static constexpr int kMaxNesting = 8;

  ItemDispatcher(PlayTarget& target, ResolverContext context);

  // Resolves `item` and opens what it stands for. `title` is the caller's
  // display title, usually empty. `item` may be rewritten in place (an
  // address that the Flash player takes as a connection pair). Afterwards
  // the target's title is the caller's title when one was given; with none,
  // it is what the resolvers learned, or the item text when the target's
  // media name is empty. Forms whose parts do not fit open nothing.
  //
  // `origin` is where the item came from. Plain addresses in it (the item
  // itself, a decoded zevo body) are opened with that origin; everything
  // cut from a service's answer is opened as the network's, so it can never
  // name a local file.
  void play(std::string& item, const std::string& title, AddressOrigin origin = AddressOrigin::kNetwork);

  // The channel-number branch of `play`: asks the live-stream address
  // service with a signed query. A zevo item in the answer is played; any
  // other answer names the channel in its page title ("你正在观看:" ...
  // "</TItle>"), which becomes the title when `title` is empty, and the
  // request address itself is opened.
  void LiveChannelRequest(const std::string& number, const std::string& title);

  const ResolverContext& context() const { return context_; }

 private:
  void playNested(std::string& item, const std::string& title, AddressOrigin origin);
  void playTopLevel(std::string& item, const std::string& title, AddressOrigin origin);
  void playZevoItem(const std::string& item, const std::string& title, AddressOrigin origin);
  void playDecoded(const std::string& decoded, const std::string& title, AddressOrigin origin);

  void rtmpRule(const std::string& t, AddressOrigin origin);
  void descriptorRule(const std::string& t, const std::string& title);
  void musicRule(const std::string& t);
  void video56Rule(const std::string& t, const std::string& title);
  void qqRule(const std::string& t);
  void relayRule(const std::string& t, AddressOrigin origin);
  void open(std::string address, bool flashByDefault, AddressOrigin origin);

  PlayTarget& target_;
  ResolverContext context_;
  int depth_ = 0;
  bool looping_ = false;  // the nesting limit was hit during this request
};

}  // namespace lumelo
