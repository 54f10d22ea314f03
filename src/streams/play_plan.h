// PlayPlan: a PlayTarget that writes down what the item dispatcher asks of
// it instead of doing it, so that the dispatcher can resolve an item away
// from the players and its steps be carried out later, in the same order,
// on the real target.
//
// Every question the dispatcher asks of a target that could depend on the
// players (the media name, at the end of each item) is a step of its own
// (finishItem), answered when the plan is carried out; so carrying a plan
// out has exactly the effects that resolving against the target itself
// would have had. Plain data: made on one thread, carried out on another.
#pragma once

#include <string>
#include <vector>

#include "streams/play_target.h"

namespace lumelo {

class PlayPlan : public PlayTarget {
 public:
  // Writes the address down as given; the caller's text comes back
  // rewritten as the players would rewrite it (a connection pair).
  void openAddress(std::string& address, bool flashByDefault, AddressOrigin origin) override;
  // The last title set in the plan (empty before any).
  std::string title() const override { return title_; }
  void setTitle(const std::string& title) override;
  // Never asked: the end of each item is a step of the plan.
  std::string mediaName() const override { return {}; }
  void finishItem(const std::string& item, const std::string& title) override;

  // Carries the steps out on `target`, in order.
  void carryOut(PlayTarget& target) const;
  // Whether the plan opens any address.
  bool opensAnything() const;

 private:
  enum class Kind { kOpen, kSetTitle, kFinishItem };
  struct Step {
    Kind kind;
    std::string text;   // the address, the title, or the item
    std::string title;  // kFinishItem: the caller's title
    bool flashByDefault = false;
    AddressOrigin origin = AddressOrigin::kNetwork;
  };

  std::vector<Step> steps_;
  std::string title_;
};

}  // namespace lumelo
