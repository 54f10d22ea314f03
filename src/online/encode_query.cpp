/*
 * Percent-encodes a GBK search text in one pass: each non-ASCII character becomes the escapes of
 * its UTF-8 bytes, and the listed ASCII punctuation is escaped byte by byte.
 */
#include "online/encode_query.h"

#include "text/gbk.h"

namespace lumelo {
namespace {

constexpr std::string_view kEscaped = "`~!@#$%^&*()-_=+[{]};:'\\|,<.>/?\"\t\n\r";

void appendEscape(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

std::string EncodeQuery(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      // Two bytes for a double-byte character, four when the GB18030 check succeeds, and one for a
      // high byte that is the text's last.
      const std::size_t length = IsFourByteCharAt(text, i) ? 4 : i + 1 < text.size() ? 2 : 1;
      for (const char utf8 : Utf8FromGbk(text.substr(i, length)))
        if (utf8 != '\0') appendEscape(out, static_cast<unsigned char>(utf8));
      i += length;
      continue;
    }
    if (kEscaped.find(static_cast<char>(byte)) != std::string_view::npos) {
      appendEscape(out, byte);
    } else {
      out += static_cast<char>(byte);
    }
    ++i;
  }
  return out;
}

}  // namespace lumelo
