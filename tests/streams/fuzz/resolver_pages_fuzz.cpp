// libFuzzer target: every resolver's page cutter on one answer, as any of
// the services could send it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "streams/resolver_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  std::size_t total = 0;
  total += lumelo::LiveChannelTitle(answer).size();
  total += lumelo::TvStreamAddress(answer).size();
  total += lumelo::MusicSearchJsonAddress(answer).size();
  total += lumelo::MusicSearchPageAddress(answer).size();
  total += lumelo::MusicBoxAddress(answer).size();
  total += lumelo::Video56Record(answer).size();
  const std::string qq = lumelo::QqVideoRecordAddress(answer);
  if (!qq.empty() && qq.size() <= 11) __builtin_trap();
  total += qq.size();
  // A cut never holds more than its answer, apart from the resolvers' own
  // "http://" and "$$$".
  if (total > 9 * size + 16) __builtin_trap();
  return 0;
}
