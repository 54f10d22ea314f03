// Marker cutters: take the part of a page or line between two marker texts.
// Every one gives the empty text when a marker it needs is missing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

// The text between the first `start` and the first `end` after it, searched
// without regard to ASCII case.
std::string TextBetween(std::string_view text, std::string_view start, std::string_view end);

// The same, case-sensitive.
std::string TextBetweenExact(std::string_view text, std::string_view start, std::string_view end);

// Appends to `list`, for every segment that follows an occurrence of `start`,
// the segment's text up to its first `end` (the whole segment when `end` does
// not occur). Empty segments add nothing.
void SplitCut(std::string_view text, std::string_view start, std::string_view end, std::vector<std::string>& list);

// Case-sensitive cut with rules for empty markers: an empty `left` gives the
// text before the first `right`; an empty `right` gives everything after the
// first `left`.
std::string CutBetween(std::string_view text, std::string_view left, std::string_view right);

}  // namespace lumelo
