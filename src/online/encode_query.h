// The percent-encoding of a search text for the music catalogue site.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

// Walks the GBK text byte by byte:
// - a byte of 0x80 or above starts a double-byte character, or a GB18030
//   four-byte one; the character (or a lone byte at the end) is converted to
//   UTF-8 and each UTF-8 byte written as "%XX" (upper-case hex); a pair that
//   is not GBK becomes U+FFFD;
// - the punctuation ` ~ ! @ # $ % ^ & * ( ) - _ = + [ { ] } ; : ' \ | , < . > / ?
//   and '"', and TAB, LF and CR, are written as "%XX";
// - every other byte (letters, digits, the space, other control bytes) is
//   copied.
// Every escape has two hex digits: TAB is "%09", so a TAB followed by "A" can
// never be read back as the byte 0x9A.
std::string EncodeQuery(std::string_view text);

}  // namespace lumelo
