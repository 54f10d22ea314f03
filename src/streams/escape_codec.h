// Percent-style encodings of texts for query strings and zevo bodies.
//
// Each function takes and returns GBK text and works on the text's Unicode
// characters: the text is converted to UTF-16 on the way in and back to GBK
// on the way out (a character GBK lacks in its GB18030 form, a lone surrogate
// as "?"). Any bytes are accepted; a byte sequence that is not GB18030 is
// read as U+FFFD. The functions keep no state and are safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

// JavaScript's encodeURIComponent over the UTF-8 form of the text: every byte
// except A-Z a-z 0-9 and "-_.!~*'()" becomes "%" and two upper-case hex digits.
std::string UriEncode(std::string_view text);

// JavaScript's escape: A-Z a-z 0-9 and "@*_+-./" stay; a character below 256
// becomes "%" and two upper-case hex digits; any other character becomes "%u"
// and four upper-case hex digits (zero-padded, so the code always has its
// full width and UnEscapeText reads it back). The result is ASCII.
std::string EscapeText(std::string_view text);

// The inverse of EscapeText: "%u" and four hex digits, and "%" and two hex
// digits, become the character with that code; anything else, such as "%zz",
// a lone "%" or a "%u" with fewer than four digits after it, stays as it is.
std::string UnEscapeText(std::string_view text);

}  // namespace lumelo
