/*
 * Converts GBK text to a hex form and back. HexTag writes two upper-case hex digits for each
 * UTF-16 unit, keeping only that unit's low byte, and then appends the deployment's tag. HexUntag
 * strips the tag and rebuilds each unit from a digit pair before encoding the result back to GBK.
 */
#include "hex_tag.h"

#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// Gives the value of one hex digit in either case, or -1, which HexUntag treats as a malformed
// pair.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string HexTag(std::string_view text, const Deployment& deployment) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char16_t c : Utf16FromGbk(text)) {
    out += kDigits[(c >> 4) & 0xF];
    out += kDigits[c & 0xF];
  }
  return out + deployment.hexTag;
}

std::string HexUntag(std::string_view text, const Deployment& deployment) {
  std::string_view tag = deployment.hexTag;
  if (!tag.empty() && text.size() >= tag.size() &&
      AsciiLower(text.substr(text.size() - tag.size())) == AsciiLower(tag))
    text.remove_suffix(tag.size());
  if (text.size() % 2 != 0) return {};
  std::u16string chars;
  chars.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int high = hexValue(text[i]), low = hexValue(text[i + 1]);
    if (high < 0 || low < 0) return {};
    chars += static_cast<char16_t>(high * 16 + low);
  }
  return GbkFromUtf16(chars);
}

}  // namespace lumelo
