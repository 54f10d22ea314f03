/*
 * Byte-level std::string_view searches wrapped so that every match and every case change respects
 * GBK character boundaries as NextCharPos defines them. FindText is the base that FindLastText,
 * ContainsText and ReplaceAll build on; FindTextNoCase walks boundaries itself, and AsciiLower and
 * AsciiUpper share one per-character mapper.
 */
#include "text_search.h"

#include "gbk.h"

namespace lumelo {
namespace {

constexpr char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Only bytes that form a character on their own are mapped; a trail byte of a double-byte
// character that lies in the ASCII letter range keeps its value.
template <typename Map>
std::string mapSingleBytes(std::string_view text, Map map) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    std::size_t next = NextCharPos(out, i);
    if (next == i + 1) out[i] = map(out[i]);
    i = next;
  }
  return out;
}

}  // namespace

std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from) {
  if (from > text.size()) return std::string::npos;
  // `pos` walks character boundaries; a byte match is accepted only where it
  // lands on one, otherwise the search goes on from the next boundary.
  std::size_t pos = from;
  while (true) {
    std::size_t hit = text.find(needle, pos);
    if (hit == std::string_view::npos) return std::string::npos;
    while (pos < hit) pos = NextCharPos(text, pos);
    // Example: a lead byte followed by "AA", needle "A": the first hit is at 1, pos jumps from 0
    // to 2 and misses it, and the next round finds 2.
    if (pos == hit) return hit;
  }
}

std::size_t FindTextNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (from > text.size()) return std::string::npos;
  if (needle.empty()) return from;
  // Compare character by character from each boundary: the bytes of a
  // two- or four-byte character compare exactly, single bytes fold ASCII case.
  const auto matchesAt = [&](std::size_t p) {
    std::size_t i = 0;
    while (i < needle.size()) {
      if (p + i >= text.size()) return false;
      // Character length comes from the text, so a needle that would end in the middle of a text
      // character fails instead of matching half of it.
      const std::size_t len = NextCharPos(text, p + i) - (p + i);
      if (len > 1) {
        if (needle.size() - i < len || text.substr(p + i, len) != needle.substr(i, len)) return false;
      } else if (lowerAscii(text[p + i]) != lowerAscii(needle[i])) {
        return false;
      }
      i += len;
    }
    return true;
  };
  const char first = lowerAscii(needle[0]);
  for (std::size_t p = from; p < text.size(); p = NextCharPos(text, p))
    if (lowerAscii(text[p]) == first && matchesAt(p)) return p;
  return std::string::npos;
}

std::size_t FindLastText(std::string_view text, std::string_view needle) {
  std::size_t last = std::string::npos;
  // Each next search starts one character after the last match, so overlaps count: "aaa" with "aa"
  // gives 1, and an empty needle gives text.size().
  for (std::size_t p = FindText(text, needle); p != std::string::npos;
       p = p < text.size() ? FindText(text, needle, NextCharPos(text, p)) : std::string::npos)
    last = p;
  return last;
}

std::string AsciiLower(std::string_view text) { return mapSingleBytes(text, lowerAscii); }
std::string AsciiUpper(std::string_view text) { return mapSingleBytes(text, upperAscii); }

bool ContainsText(std::string_view text, std::string_view needle) {
  return FindText(text, needle) != std::string::npos;
}

bool ContainsTextNoCase(std::string_view text, std::string_view needle) {
  return FindTextNoCase(text, needle) != std::string::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view needle) {
  if (text.size() < needle.size()) return false;
  return AsciiLower(text.substr(0, needle.size())) == AsciiLower(needle);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t pos = 0;
  // Searching again from the end of the replaced occurrence keeps matches from overlapping: "aaa"
  // with "aa" replaced by "b" gives "ba".
  for (std::size_t hit = FindText(text, from); hit != std::string::npos; hit = FindText(text, from, pos)) {
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace lumelo
