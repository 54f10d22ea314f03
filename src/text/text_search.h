// Searches in program text (GBK, read as GB18030).
//
// Positions are 0-based byte offsets; a failed search gives std::string::npos.
// A match never starts inside a two- or four-byte character: the second byte
// of "中" is never taken for an ASCII letter, nor the last two bytes of a
// four-byte character for a double-byte one. `from` must be a character
// boundary (0, or a position these functions returned, or one plus a match's
// length).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumelo {

// First occurrence of `needle` at or after `from`, case-sensitive.
std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from = 0);

// The same, with ASCII letters compared without regard to case. Only
// single-byte characters are folded; the bytes of longer characters compare
// exactly.
std::size_t FindTextNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// Last occurrence of `needle`, case-sensitive; npos when there is none.
std::size_t FindLastText(std::string_view text, std::string_view needle);

// The text with the ASCII letters of its single-byte characters lower-cased.
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

bool ContainsText(std::string_view text, std::string_view needle);
bool ContainsTextNoCase(std::string_view text, std::string_view needle);

// True when the first needle.size() bytes of text, ASCII lower-cased, equal
// the lower-cased needle.
bool StartsWithNoCase(std::string_view text, std::string_view needle);

// Replaces every occurrence of `from` (non-empty) by `to`, left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace lumelo
