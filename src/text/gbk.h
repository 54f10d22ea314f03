// GBK (code page 936) text and its conversions.
//
// Program text is GBK bytes held in std::string. These functions convert at
// the program's edges: UTF-16 for Qt, UTF-8 for file paths, libmpv and pages
// served in UTF-8. All are safe on any bytes and never throw on bad input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumelo {

// A GBK lead byte; with a following trail byte it starts a double-byte character.
constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Position of the character after the one starting at `pos` (a character
// boundary). A lead byte with no byte after it counts as one character.
inline std::size_t NextCharPos(std::string_view text, std::size_t pos) {
  return (IsGbkLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) ? pos + 2 : pos + 1;
}

// Number of characters (not bytes) in the text.
std::size_t GbkCharCount(std::string_view text);

// GBK -> UTF-8 / UTF-16. A byte sequence that is not GBK becomes U+FFFD.
std::string Utf8FromGbk(std::string_view gbk);
std::u16string Utf16FromGbk(std::string_view gbk);

// UTF-8 / UTF-16 -> GBK. A character GBK cannot represent becomes "?", so the
// rest of the text survives (for paths, titles and names from the system).
std::string GbkFromUtf8(std::string_view utf8);
std::string GbkFromUtf16(std::u16string_view utf16);

// Conversion of a page served in UTF-8: the first character that GBK cannot
// represent, or a byte that is not UTF-8, ends the text there.
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace lumelo
