// ASX playlists (the XML form), which libmpv does not read.
//
// The reader is forgiving the way playlists in the wild need: element and
// attribute names in any case, attribute values quoted with " or ' or not
// at all, a bare "&" inside an address. Text is GBK; a document in UTF-8
// (with a byte-order mark or an encoding declaration) is converted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

struct AsxEntry {
  // The addresses of the entry's REF elements, in order: the first is played
  // and the others stand in when it fails. Relative ones are resolved
  // against the playlist's own address.
  std::vector<std::string> refs;
  std::string title;
  std::string author;
};

// True when the bytes start (after a byte-order mark, blanks, an XML
// declaration or comments) with an <ASX> element.
bool LooksLikeAsx(std::string_view bytes);

// The entries of an ASX document, in document order, without those that
// have no address. `baseAddress` is where the document came from.
std::vector<AsxEntry> ParseAsx(std::string_view bytes, std::string_view baseAddress);

// True when the address's path ends in an ASX extension (.asx, .wax, .wvx, .wmx).
bool HasAsxExtension(std::string_view address);

}  // namespace lumelo
