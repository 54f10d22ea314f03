/*
 * Splits text by repeated FindText searches, each resuming after the last separator; SplitInTwo
 * builds on SplitText and keeps only a two-part result.
 */
#include "split_text.h"

#include "text/text_search.h"

namespace lumelo {

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  // Handled apart, so the loop, which advances by the separator's length, never runs with a step
  // of zero.
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  std::size_t pos = 0;
  // "a||b" with "|": hits at 1 and 2 give "a" and "", pos ends at 3, and the tail "b" follows.
  for (std::size_t hit = FindText(text, separator); hit != std::string::npos; hit = FindText(text, separator, pos)) {
    parts.emplace_back(text.substr(pos, hit - pos));
    pos = hit + separator.size();
  }
  parts.emplace_back(text.substr(pos));
  return parts;
}

std::optional<std::pair<std::string, std::string>> SplitInTwo(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts = SplitText(text, separator);
  // "a$$$b$$$c" splits in three, so it gives nothing.
  if (parts.size() != 2) return std::nullopt;
  return std::make_pair(std::move(parts[0]), std::move(parts[1]));
}

}  // namespace lumelo
