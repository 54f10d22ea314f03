// A PlayTarget that records what the dispatcher asks of it. It classifies
// and rewrites addresses as the facade does and derives the media name from
// the last address, so the dispatcher's title rule sees what it would see.
#pragma once

#include <string>
#include <vector>

#include "streams/address_classifier.h"
#include "streams/media_texts.h"
#include "streams/play_target.h"

namespace lumelo::test {

struct OpenedAddress {
  std::string address;  // after ClassifyAddress
  bool flashByDefault = false;
  PlayerKind player = PlayerKind::kWmp;
  AddressOrigin origin = AddressOrigin::kNetwork;
};

class RecordingPlayTarget : public PlayTarget {
 public:
  void openAddress(std::string& address, bool flashByDefault, AddressOrigin origin) override {
    const PlayerKind player = ClassifyAddress(address, flashByDefault);
    opened.push_back({address, flashByDefault, player, origin});
    currentUrl = address;
  }
  std::string title() const override { return currentTitle; }
  void setTitle(const std::string& title) override { currentTitle = title; }
  std::string mediaName() const override { return MediaNameFromUrl(currentUrl); }

  std::vector<OpenedAddress> opened;
  std::string currentUrl;
  std::string currentTitle;
};

}  // namespace lumelo::test
