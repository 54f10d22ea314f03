// The music resolver: a music key to an MP3 address, through the two
// interfaces of the music search service and, as the last resort, the music
// box. Every function blocks for its requests and gives the empty text (or
// a short one, as each says) when the services know nothing.
#pragma once

#include <string>
#include <string_view>

#include "streams/resolver_context.h"

namespace lumelo {

// A key ("mp3://" prefix optional): one part, or two parts joined by "$$"
// or "-". The address when it has at least 13 characters, else empty; a key
// that splits into other than two parts gives empty without a request.
std::string MusicAddress(std::string_view key, const ResolverContext& context);

// The query is first + "$$" + second, or, without a second part, the first
// with " - " and "-" made "$$"; lower-cased, without "mp3://". The music
// search service is asked first (parts joined by "-"); when its address has
// fewer than 14 characters the music box is asked, whose answer is an
// encoded address and a decoded file name: the result is the encoded
// address's directory joined to the decoded name.
std::string SongAddress(std::string_view first, std::string_view second, const ResolverContext& context);

// The first MP3 record's "url" of the JSON interface; when that has fewer
// than 12 characters, the "url" of the older page interface.
std::string MusicSearchAddress(std::string_view key, const ResolverContext& context);

}  // namespace lumelo
