// libFuzzer target for what the music catalogue site sends the cover lookup
// (a result page) and for the search text the web page hands it (a song
// name): the picture address is a piece of the page (a quotation mark that
// is the second byte of a GBK character does not end it), and the encoded
// query is ASCII with every escape complete.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/cover_page.h"
#include "online/encode_query.h"

namespace {

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string address = lumelo::CoverPictureAddress(input);
  if (!address.empty() && input.find(address) == std::string_view::npos) std::abort();

  const std::string query = lumelo::EncodeQuery(input);
  for (std::size_t i = 0; i < query.size(); ++i) {
    const auto c = static_cast<unsigned char>(query[i]);
    if (c >= 0x80) std::abort();
    if (c == '&' || c == '/' || c == '?' || c == '#' || c == '=' || c == '\t' || c == '\r' || c == '\n') std::abort();
    if (c == '%' && (i + 2 >= query.size() || !isHex(query[i + 1]) || !isHex(query[i + 2]))) std::abort();
  }
  return 0;
}
