// PlayTarget: what the item dispatcher drives. The media player facade
// implements it; the dispatcher sees nothing else of the players.
#pragma once

#include <string>

#include "streams/address_origin.h"

namespace lumelo {

class PlayTarget {
 public:
  virtual ~PlayTarget() = default;

  // Hands a resolved address to a player, chosen by ClassifyAddress with
  // `flashByDefault`; the address may come back rewritten (a connection pair
  // for the Flash player). Never fails: an empty address is loaded too. An
  // address that `origin` may not open (a local file named by the network)
  // fails quietly in the player, as an address that cannot be opened does.
  virtual void openAddress(std::string& address, bool flashByDefault, AddressOrigin origin) = 0;

  // The title of the current item, as the resolvers learn it.
  virtual std::string title() const = 0;
  virtual void setTitle(const std::string& title) = 0;

  // The file name of the active player's current address without its
  // extension; empty when the address names none.
  virtual std::string mediaName() const = 0;

  // The end of resolving `item` (the outermost one or a nested one): the
  // caller's title wins; with none, the item text names what plays when the
  // player's address names no media. A target that only records the
  // dispatcher's steps records this one too, to run it against the players
  // as they are when the steps are carried out.
  virtual void finishItem(const std::string& item, const std::string& title) {
    if (title == this->title()) return;
    if (!title.empty()) {
      setTitle(title);
    } else if (mediaName().empty()) {
      setTitle(item);
    }
  }
};

}  // namespace lumelo
