// libFuzzer target: an ASX document as a server or a file could hold it,
// read against an HTTP playlist address and a local one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "streams/wmp/asx_playlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  lumelo::LooksLikeAsx(bytes);
  lumelo::HasAsxExtension(bytes);
  for (const char* base : {"http://host:8080/lists/x.asx?id=3", "/home/u/x.asx", ""}) {
    std::size_t total = 0;
    for (const lumelo::AsxEntry& entry : lumelo::ParseAsx(bytes, base)) {
      if (entry.refs.empty()) __builtin_trap();  // entries without an address are dropped
      for (const std::string& ref : entry.refs) total += ref.size();
      total += entry.title.size() + entry.author.size();
    }
    (void)total;
  }
  return 0;
}
