/*
 * Marker cutters built on the boundary-aware searches of text_search, so a marker never matches
 * inside a double-byte character. TextBetween and TextBetweenExact share one helper that differs
 * only in the finder passed in; SplitCut and CutBetween search case-sensitively on their own.
 */
#include "marker_cutters.h"

#include "text_search.h"

namespace lumelo {
namespace {

using Finder = std::size_t (*)(std::string_view, std::string_view, std::size_t);

std::string between(std::string_view text, std::string_view start, std::string_view end, Finder find) {
  std::size_t s = find(text, start, 0);
  if (s == std::string::npos) return {};
  // The end marker is sought only after the start marker: ";x=1;y" with "=" and ";" gives "1", not
  // the text before the first ";".
  std::string_view rest = text.substr(s + start.size());
  std::size_t e = find(rest, end, 0);
  if (e == std::string::npos) return {};
  return std::string(rest.substr(0, e));
}

}  // namespace

std::string TextBetween(std::string_view text, std::string_view start, std::string_view end) {
  return between(text, start, end, FindTextNoCase);
}

std::string TextBetweenExact(std::string_view text, std::string_view start, std::string_view end) {
  return between(text, start, end, FindText);
}

void SplitCut(std::string_view text, std::string_view start, std::string_view end, std::vector<std::string>& list) {
  if (start.empty()) return;  // nothing to split at: there is only the first segment
  std::size_t s = FindText(text, start);
  while (s != std::string::npos) {
    std::size_t segStart = s + start.size();
    // Each segment runs up to the next start marker or the text's end: "|a;b|c|" with "|" and ";"
    // yields "a" and "c", and the empty tail after the last "|" adds nothing.
    std::size_t next = FindText(text, start, segStart);
    std::string_view segment = text.substr(segStart, next == std::string::npos ? std::string::npos : next - segStart);
    if (!segment.empty()) {
      std::size_t e = end.empty() ? std::string::npos : FindText(segment, end);
      list.emplace_back(segment.substr(0, e));
    }
    s = next;
  }
}

std::string CutBetween(std::string_view text, std::string_view left, std::string_view right) {
  // Two empty markers give nothing rather than the whole text.
  if (left.empty() && right.empty()) return {};
  if (left.empty()) {
    std::size_t r = FindText(text, right);
    return r == std::string::npos ? std::string() : std::string(text.substr(0, r));
  }
  std::size_t l = FindText(text, left);
  if (l == std::string::npos) return {};
  std::string_view rest = text.substr(l + left.size());
  if (right.empty()) return std::string(rest);
  std::size_t r = FindText(rest, right);
  return r == std::string::npos ? std::string() : std::string(rest.substr(0, r));
}

}  // namespace lumelo
