/*
 * Records each call the dispatcher makes as a Step in steps_ and replays the steps in order on
 * another target through carryOut; title_ serves only title() while recording.
 */
#include "streams/play_plan.h"

#include "streams/address_classifier.h"

namespace lumelo {

void PlayPlan::openAddress(std::string& address, bool flashByDefault, AddressOrigin origin) {
  // The step copies the address before ClassifyAddress rewrites the caller's text, so the real
  // target receives it as given and does its own rewriting.
  steps_.push_back({Kind::kOpen, address, {}, flashByDefault, origin});
  ClassifyAddress(address, flashByDefault);
}

void PlayPlan::setTitle(const std::string& title) {
  steps_.push_back({Kind::kSetTitle, title, {}});
  title_ = title;
}

void PlayPlan::finishItem(const std::string& item, const std::string& title) {
  steps_.push_back({Kind::kFinishItem, item, title});
}

void PlayPlan::carryOut(PlayTarget& target) const {
  for (const Step& step : steps_) {
    switch (step.kind) {
      case Kind::kOpen: {
        // A copy, because the plan is const and the target's openAddress may rewrite its argument.
        std::string address = step.text;
        target.openAddress(address, step.flashByDefault, step.origin);
        break;
      }
      case Kind::kSetTitle:
        target.setTitle(step.text);
        break;
      case Kind::kFinishItem:
        // The target's own finishItem runs now, so it compares against its current title and media
        // name, not against those seen while recording.
        target.finishItem(step.text, step.title);
        break;
    }
  }
}

bool PlayPlan::opensAnything() const {
  for (const Step& step : steps_)
    if (step.kind == Kind::kOpen) return true;
  return false;
}

}  // namespace lumelo
