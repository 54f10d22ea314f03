// libFuzzer target: an item string as a list row or a service answer could
// hold it, through every recogniser, splitter and the player classifier.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "streams/address_classifier.h"
#include "streams/item_string.h"
#include "streams/split_text.h"
#include "streams/wmp/engine_address.h"
#include "streams/wmp/player_movie_address.h"
#include "text/deployment.h"

namespace {

lumelo::Deployment testDeployment() {
  lumelo::Deployment d = lumelo::Deployment::defaults();
  // Short hosts, so that the fuzzer finds the page forms.
  d.video56WwwHost = "www.56.com";
  d.video56Domain = "56.com";
  d.qqPageHost = "qq.com";
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lumelo::Deployment deployment = testDeployment();
  const std::string_view item(reinterpret_cast<const char*>(data), size);

  lumelo::RecogniseItem(item, deployment);
  const std::string body = lumelo::ZevoItemBody(item);
  lumelo::ClassifyZevoBody(body);
  lumelo::ParseTitledChannel(body);
  lumelo::ParseTvDescriptor(body);
  if (auto music = lumelo::ParseMusicItem(item)) lumelo::SplitMusicKey(music->key);
  lumelo::SplitMusicKey(item);
  lumelo::RtmpOpenAddress(item);
  lumelo::Video56PageIds(item);
  lumelo::QqPageVideoId(item);
  lumelo::RelayChannel(item);
  for (const std::string& part : lumelo::SplitText(item, "|")) lumelo::ChannelNumber(part);

  for (bool flashByDefault : {false, true}) {
    std::string address(item);
    lumelo::ClassifyAddress(address, flashByDefault);
    // A connection pair keeps every byte of the address.
    if (address.size() < item.size()) __builtin_trap();
  }
  lumelo::ParsePlayerMovieAddress(item);
  lumelo::IsOpenableFrom(item, lumelo::AddressOrigin::kNetwork);
  if (lumelo::IsOpenableFrom(item, lumelo::AddressOrigin::kNetwork) && item.find("://") == std::string_view::npos)
    __builtin_trap();  // a network address always has a scheme
  lumelo::EngineTargetForAddress(item);
  const auto parts = lumelo::SplitInTwo(item, "|");
  if (parts) lumelo::EngineTargetForPair(parts->first, parts->second);
  return 0;
}
