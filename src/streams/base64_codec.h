// Base64 with the program's own alphabet, and the zevo body codec built on it.
//
// The alphabet is the deployment's 64 characters in the order it shares with
// the services that make zevo bodies; "=" pads as usual. A function given an
// alphabet that is not 64 distinct ASCII characters other than "=" returns
// the empty text. The functions keep no state and are safe from any thread.
#pragma once

#include <string>
#include <string_view>

#include "text/deployment.h"

namespace lumelo {

// Byte-level codec. Encoding: three bytes to four characters; two trailing
// bytes to three characters and "=", one to two characters and "==".
// Decoding: trailing "=" are dropped, a character outside the alphabet counts
// as 0, each group of four values gives three bytes, a trailing group of two
// values one byte and of three values two bytes; a single trailing value
// gives nothing. Decoding never fails.
std::string Base64Encode(std::string_view bytes, std::string_view alphabet);
std::string Base64Decode(std::string_view encoded, std::string_view alphabet);

// The text-level forms, on Unicode characters as the codec scripts work: the
// encoder takes the low byte of each character's code (texts encoded here are
// ASCII), and each decoded byte becomes the character with that code
// (U+0000..U+00FF) before the result goes back to GBK.
std::string Base64EncodeText(std::string_view text, const Deployment& deployment);
std::string Base64DecodeText(std::string_view text, const Deployment& deployment);

// A zevo body: the base64 form of the escaped item (EscapeText).
// DecodeZevoBody(body) = UnEscapeText(Base64DecodeText(body));
// EncodeZevoBody(text) = Base64EncodeText(EscapeText(text)) is its inverse
// and is also the encoding of the signing fields.
std::string DecodeZevoBody(std::string_view body, const Deployment& deployment);
std::string EncodeZevoBody(std::string_view text, const Deployment& deployment);

}  // namespace lumelo
