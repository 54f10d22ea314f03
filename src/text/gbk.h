// Program text and its conversions.
//
// Program text is GBK bytes held in std::string, read and converted as
// GB18030: GBK's superset, in which every GBK character keeps its one or two
// bytes and every other Unicode character (a Korean file name, "ñ", an
// emoji) has a four-byte form, so nothing the user owns is cut or turned into
// "?". These functions convert at the program's edges: UTF-16 for Qt, UTF-8
// for file paths, libmpv and pages served in UTF-8. All are safe on any bytes
// and never throw on bad input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumelo {

// A lead byte: with a following byte it starts a double-byte character, or
// a four-byte one (see IsFourByteCharAt).
constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

constexpr bool IsGb18030DigitByte(unsigned char c) { return c >= 0x30 && c <= 0x39; }

// True when a GB18030 four-byte character starts at `pos`: a lead byte, a
// digit, a lead byte and a digit.
constexpr bool IsFourByteCharAt(std::string_view text, std::size_t pos) {
  return pos + 3 < text.size() && IsGbkLeadByte(static_cast<unsigned char>(text[pos])) &&
         IsGb18030DigitByte(static_cast<unsigned char>(text[pos + 1])) &&
         IsGbkLeadByte(static_cast<unsigned char>(text[pos + 2])) &&
         IsGb18030DigitByte(static_cast<unsigned char>(text[pos + 3]));
}

// Position of the character after the one starting at `pos` (a character
// boundary): four bytes for a four-byte form, two for any other lead byte
// with a byte after it, else one. A lead byte with no byte after it counts
// as one character.
constexpr std::size_t NextCharPos(std::string_view text, std::size_t pos) {
  if (!IsGbkLeadByte(static_cast<unsigned char>(text[pos])) || pos + 1 >= text.size()) return pos + 1;
  return IsFourByteCharAt(text, pos) ? pos + 4 : pos + 2;
}

// Number of characters (not bytes) in the text.
std::size_t GbkCharCount(std::string_view text);

// Program text -> UTF-8 / UTF-16. A byte sequence that is not GB18030
// becomes U+FFFD; a lone 0x80 is the euro sign, as code page 936 reads it.
std::string Utf8FromGbk(std::string_view gbk);
std::u16string Utf16FromGbk(std::string_view gbk);

// UTF-8 / UTF-16 -> program text. Every character has a form; a sequence
// that is not UTF-8, or a lone surrogate, becomes "?", so the rest of the
// text survives (for paths, titles and names from the system).
std::string GbkFromUtf8(std::string_view utf8);
std::string GbkFromUtf16(std::u16string_view utf16);

// Conversion of a page served in UTF-8: every character is converted; the
// first byte that is not UTF-8, or a zero byte, ends the text there.
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace lumelo
