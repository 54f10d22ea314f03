/*
 * Compares the float records by exact value and converts Guid bytes to and from their braced text
 * form, with the first three fields byte-reversed in memory.
 */
#include "skin/drawing_types.h"

#include <cstdio>

namespace lumelo {

bool operator==(const PointF& a, const PointF& b) { return a.x == b.x && a.y == b.y; }
bool operator==(const RectF& a, const RectF& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool GuidFromText(std::string_view text, Guid& out) {
  out = {};
  // {00112233-4455-6677-8899-AABBCCDDEEFF}
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  for (std::size_t dash : {9u, 14u, 19u, 24u})
    if (text[dash] != '-') return false;
  std::array<std::uint8_t, 16> bytes{};  // in text order
  std::size_t n = 0;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '-') continue;
    // Each step reads a digit pair and then skips its second digit, so a dash or brace in a pair's
    // second place fails the hex test.
    const int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
    ++i;
  }
  if (n != 16) return false;
  // The first three fields are stored little-endian.
  Guid g{bytes[3], bytes[2], bytes[1], bytes[0], bytes[5], bytes[4], bytes[7], bytes[6]};
  for (int i = 8; i < 16; ++i) g[i] = bytes[i];
  out = g;
  return true;
}

std::string GuidToText(const Guid& g) {
  char buf[40];
  // Undoes that reordering; the 38 characters plus the terminator fit in the 40-byte buffer.
  std::snprintf(buf, sizeof buf, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                g[3], g[2], g[1], g[0], g[5], g[4], g[7], g[6], g[8], g[9], g[10], g[11], g[12], g[13],
                g[14], g[15]);
  return buf;
}

}  // namespace lumelo
