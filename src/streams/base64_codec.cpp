/*
 * Encodes and decodes base64 over a caller-chosen 64-character alphabet, which decodeTable checks
 * and turns into a lookup table before any work. The text forms pass through UTF-16 so that each
 * Unicode character is one symbol. The zevo body functions chain these with the escape codec.
 */
#include "base64_codec.h"

#include <array>
#include <optional>
#include <type_traits>

#include "escape_codec.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

using DecodeTable = std::array<int, 128>;  // value of each ASCII character, -1 outside the alphabet

std::optional<DecodeTable> decodeTable(std::string_view alphabet) {
  if (alphabet.size() != 64) return std::nullopt;
  DecodeTable table;
  table.fill(-1);
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    unsigned char c = alphabet[i];
    // Rejects non-ASCII characters, the pad "=" and repeats, so each table entry maps back to
    // exactly one alphabet position.
    if (c >= 128 || c == '=' || table[c] >= 0) return std::nullopt;
    table[c] = static_cast<int>(i);
  }
  return table;
}

template <typename Symbol>
std::string decodeSymbols(const std::basic_string<Symbol>& in, const DecodeTable& table) {
  std::size_t n = in.size();
  while (n > 0 && in[n - 1] == '=') --n;
  std::string out;
  out.reserve(n * 3 / 4);
  unsigned group = 0;
  int count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // The unsigned cast keeps a byte above 127 or a UTF-16 unit from going negative; any unit of
    // 128 or more then counts as 0.
    auto c = static_cast<std::make_unsigned_t<Symbol>>(in[i]);
    int value = c < table.size() ? table[c] : -1;
    group = (group << 6) | static_cast<unsigned>(value < 0 ? 0 : value);
    if (++count == 4) {
      out += static_cast<char>(group >> 16);
      out += static_cast<char>(group >> 8);
      out += static_cast<char>(group);
      group = 0;
      count = 0;
    }
  }
  // Two leftover values hold 12 bits, whose top 8 form one byte (group >> 4). Three hold 18 bits,
  // whose top 16 form two bytes. A single value's 6 bits give no byte and are dropped.
  if (count == 2) {
    out += static_cast<char>(group >> 4);
  } else if (count == 3) {
    out += static_cast<char>(group >> 10);
    out += static_cast<char>(group >> 2);
  }
  return out;
}

}  // namespace

std::string Base64Encode(std::string_view bytes, std::string_view alphabet) {
  // The table is built here only to validate the alphabet.
  if (!decodeTable(alphabet)) return {};
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  auto byteAt = [&](std::size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    unsigned group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) out += alphabet[(group >> shift) & 0x3F];
  }
  // rest is 0, 1 or 2; for example, 4 bytes leave one, giving 4 + 2 characters and "==", 8 in all.
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    unsigned group = byteAt(i) << 16;
    out += alphabet[(group >> 18) & 0x3F];
    out += alphabet[(group >> 12) & 0x3F];
    out += "==";
  } else if (rest == 2) {
    unsigned group = byteAt(i) << 16 | byteAt(i + 1) << 8;
    out += alphabet[(group >> 18) & 0x3F];
    out += alphabet[(group >> 12) & 0x3F];
    out += alphabet[(group >> 6) & 0x3F];
    out += '=';
  }
  return out;
}

std::string Base64Decode(std::string_view encoded, std::string_view alphabet) {
  auto table = decodeTable(alphabet);
  if (!table) return {};
  return decodeSymbols(std::string(encoded), *table);
}

std::string Base64EncodeText(std::string_view text, const Deployment& deployment) {
  std::string bytes;
  // Only the low byte of each UTF-16 unit is kept, so a character above U+00FF loses its high
  // byte.
  for (char16_t c : Utf16FromGbk(text)) bytes += static_cast<char>(c & 0xFF);
  return Base64Encode(bytes, deployment.base64Alphabet);
}

std::string Base64DecodeText(std::string_view text, const Deployment& deployment) {
  auto table = decodeTable(deployment.base64Alphabet);
  if (!table) return {};
  // Decoded per Unicode character: a double-byte character is one symbol
  // outside the alphabet, not two.
  const std::string bytes = decodeSymbols(Utf16FromGbk(text), *table);
  std::u16string chars;
  chars.reserve(bytes.size());
  for (unsigned char b : bytes) chars += static_cast<char16_t>(b);
  return GbkFromUtf16(chars);
}

std::string DecodeZevoBody(std::string_view body, const Deployment& deployment) {
  return UnEscapeText(Base64DecodeText(body, deployment));
}

std::string EncodeZevoBody(std::string_view text, const Deployment& deployment) {
  return Base64EncodeText(EscapeText(text), deployment);
}

}  // namespace lumelo
