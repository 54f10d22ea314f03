/*
 * Implements the three percent codecs over GBK text by converting it to UTF-8 or UTF-16 and
 * mapping each unit; UnEscapeText converts its result back. readHex and appendHex are the shared
 * hex-digit helpers.
 */
#include "escape_codec.h"

#include "text/gbk.h"

namespace lumelo {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isAsciiAlnum(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isOneOf(char32_t c, std::string_view set) {
  // Only ASCII can match, so a wide character whose low byte happens to be in the set is not taken
  // for it.
  return c < 0x80 && set.find(static_cast<char>(c)) != std::string_view::npos;
}

int hexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of `count` hex digits at `pos`, or -1 when one of them is not a digit.
long readHex(std::u16string_view s, std::size_t pos, std::size_t count) {
  long value = 0;
  for (std::size_t k = 0; k < count; ++k) {
    int digit = hexValue(s[pos + k]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

void appendHex(std::string& out, unsigned value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xF];
}

}  // namespace

std::string UriEncode(std::string_view text) {
  const std::string utf8 = Utf8FromGbk(text);
  std::string out;
  out.reserve(utf8.size() * 3);
  for (unsigned char c : utf8) {
    // Each UTF-8 byte is tested on its own, so a multi-byte character always becomes several "%XX"
    // groups.
    if (isAsciiAlnum(c) || isOneOf(c, "-_.!~*'()")) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      appendHex(out, c, 2);
    }
  }
  return out;
}

std::string EscapeText(std::string_view text) {
  const std::u16string chars = Utf16FromGbk(text);
  std::string out;
  out.reserve(chars.size() * 3);
  for (char16_t c : chars) {
    if (isAsciiAlnum(c) || isOneOf(c, "@*_+-./")) {
      out += static_cast<char>(c);
    } else if (c >= 1 && c <= 255) {
      out += '%';
      appendHex(out, c, 2);
    } else {
      out += "%u";
      appendHex(out, c, 4);
    }
  }
  return out;
}

std::string UnEscapeText(std::string_view text) {
  const std::u16string s = Utf16FromGbk(text);
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == u'%') {
      const std::size_t following = s.size() - i - 1;
      // The "%u" form is tried first and needs all four digits. "%u4e2d" gives one character.
      // "%u4e" falls to the two-digit try, which fails on "u", so the "%" is kept as text.
      if (following >= 5 && s[i + 1] == u'u') {
        if (long code = readHex(s, i + 2, 4); code >= 0) {
          out += static_cast<char16_t>(code);
          i += 6;
          continue;
        }
      }
      if (following >= 2) {
        if (long code = readHex(s, i + 1, 2); code >= 0) {
          out += static_cast<char16_t>(code);
          i += 3;
          continue;
        }
      }
    }
    out += s[i++];
  }
  return GbkFromUtf16(out);
}

}  // namespace lumelo
