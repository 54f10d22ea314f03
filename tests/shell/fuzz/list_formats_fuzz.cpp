// Any bytes as a list file of another player: decoded, its format told, and
// read both as M3U and as PLS without fault. Every row has a title and an
// address, and no text holds a zero byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/list_formats.h"

namespace {

void check(const std::vector<lumelo::ListRow>& rows) {
  for (const lumelo::ListRow& row : rows) {
    if (row.title.empty() || row.address.empty()) __builtin_trap();
    for (const std::string* text : {&row.title, &row.detail, &row.extra, &row.address})
      if (text->find('\0') != std::string::npos) __builtin_trap();
    if (!row.extra.empty() && row.extra.size() != 5 && row.extra.size() != 8) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = lumelo::ListFileText(std::string(reinterpret_cast<const char*>(data), size));
  lumelo::DetectListFormat("/m/list.m3u", text);
  lumelo::DetectListFormat("/m/list.txt", text);
  check(lumelo::ReadM3uText(text, "/m/"));
  check(lumelo::ReadPlsText(text, "/m/"));
  check(lumelo::ReadM3uText(text, ""));
  return 0;
}
