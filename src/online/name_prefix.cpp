/*
 * Reads an answer's name prefix from its "<N>name-" marker and tests texts for it; an empty prefix
 * matches any non-empty text.
 */
#include "online/name_prefix.h"

#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {

std::string NamePrefix(std::string_view answer) { return TextBetween(answer, "<N>", "-"); }

bool CarriesNamePrefix(std::string_view text, std::string_view prefix) {
  if (prefix.empty()) return !text.empty();
  return FindText(text, prefix) != std::string::npos;
}

}  // namespace lumelo
