#include "shell/list_formats.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

#include "text/file_base_name.h"
#include "text/gbk.h"
#include "text/text_search.h"

// Every byte these parsers look for (space, tab, '"', ',', '=', '#', ':',
// '/', '%') lies below 0x40, so none of them is ever the trail byte of a
// double-byte character nor part of a four-byte one: byte searches for them
// cannot start inside a character.

namespace lumelo {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Calls `take(line)` for every line, cut at its first zero byte (program
// text ends there), with the blanks around it removed.
template <typename Take>
void forEachLine(std::string_view text, Take take) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    std::string_view line = text.substr(pos, end - pos);
    line = line.substr(0, line.find('\0'));
    take(trim(line));
    pos = end + 1;
  }
}

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// `nonAscii` tells whether any byte was above 0x7F.
bool isUtf8(std::string_view s, bool& nonAscii) {
  nonAscii = false;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    nonAscii = true;
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) {
      n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i < n) return false;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < lo || second > hi) return false;
    for (std::size_t k = 2; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// "MM:SS" below an hour, "HH:MM:SS" from there; empty for no length.
std::string lengthText(std::string_view number) {
  number = trim(number);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  long long seconds = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
  // A fraction after the whole seconds is dropped; anything else is no length.
  if (error != std::errc() || end == number.data()) return {};
  if (end != number.data() + number.size() && *end != '.') return {};
  if (seconds <= 0 || seconds >= 100 * 3600) return {};
  char buf[16];
  if (seconds < 3600)
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", seconds / 60, seconds % 60);
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return buf;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///p" and "file://localhost/p" name a path of this machine; the
// escapes in them are UTF-8 bytes. Nothing for another host's file.
std::optional<std::string> localPathOfFileUrl(std::string_view url) {
  std::string_view rest = url.substr(7);  // after "file://"
  if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
  if (rest.empty() || rest.front() != '/') return std::nullopt;
  const std::string utf8 = Utf8FromGbk(rest);
  std::string decoded;
  decoded.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '%' && i + 2 < utf8.size()) {
      const int hi = hexValue(utf8[i + 1]), lo = hexValue(utf8[i + 2]);
      if (hi >= 0 && lo >= 0 && (hi | lo) != 0) {  // "%00" would end the path
        decoded += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    decoded += utf8[i];
  }
  return GbkFromUtf8(decoded);
}

// "scheme://" at the start: letters, then letters, digits, "+", "-", ".".
bool hasScheme(std::string_view entry) {
  const std::size_t colon = entry.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = entry[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
  }
  return true;
}

std::string resolveAddress(std::string_view entry, std::string_view folder) {
  if (hasScheme(entry)) {
    if (StartsWithNoCase(entry, "file://"))
      if (auto path = localPathOfFileUrl(entry)) return *path;
    return std::string(entry);
  }
  if (entry.front() == '/' || folder.empty()) return std::string(entry);
  // A drive letter or a network share of the system the list was made on
  // names nothing here; it is kept as the list wrote it.
  const bool drive = entry.size() >= 3 && ((entry[0] >= 'A' && entry[0] <= 'Z') || (entry[0] >= 'a' && entry[0] <= 'z')) &&
                     entry[1] == ':' && (entry[2] == '\\' || entry[2] == '/');
  if (drive || entry.front() == '\\') return std::string(entry);
  return std::string(folder) + std::string(entry);
}

ListRow makeRow(std::string title, std::string detail, std::string extra, std::string address) {
  if (title.empty()) title = FileBaseName(address);
  if (title.empty()) title = address;
  return {std::move(title), std::move(detail), std::move(extra), std::move(address)};
}

// What an "#EXTINF:" line says of the entry after it.
struct ExtInf {
  std::string title, group, length;
};

// "<length> [key="value" ...],<title>". The comma that ends the attributes
// is the first one outside quotes; with quotes left open, the first one.
ExtInf readExtInf(std::string_view rest) {
  std::size_t comma = std::string_view::npos;
  bool quoted = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '"') quoted = !quoted;
    else if (rest[i] == ',' && !quoted) {
      comma = i;
      break;
    }
  }
  if (comma == std::string_view::npos) comma = rest.find(',');
  const std::string_view head = trim(rest.substr(0, comma));
  ExtInf info;
  if (comma != std::string_view::npos) info.title = std::string(trim(rest.substr(comma + 1)));

  std::size_t i = 0;
  while (i < head.size() && !isBlank(head[i])) ++i;
  info.length = lengthText(head.substr(0, i));

  std::string tvgName;
  while (i < head.size()) {
    while (i < head.size() && isBlank(head[i])) ++i;
    const std::size_t keyStart = i;
    while (i < head.size() && head[i] != '=' && !isBlank(head[i])) ++i;
    const std::string key = AsciiLower(head.substr(keyStart, i - keyStart));
    if (i >= head.size() || head[i] != '=') continue;  // a word without a value
    ++i;
    std::string_view value;
    if (i < head.size() && head[i] == '"') {
      const std::size_t close = head.find('"', i + 1);
      const std::size_t stop = close == std::string_view::npos ? head.size() : close;
      value = head.substr(i + 1, stop - i - 1);
      i = stop + 1;
    } else {
      const std::size_t start = i;
      while (i < head.size() && !isBlank(head[i])) ++i;
      value = head.substr(start, i - start);
    }
    if (key == "tvg-name") tvgName = std::string(trim(value));
    else if (key == "group-title") info.group = std::string(trim(value));
  }
  if (info.title.empty()) info.title = std::move(tvgName);
  return info;
}

// The N of "file<N>", "title<N>" or "length<N>" when `key` (lower-cased) is one.
std::optional<std::uint64_t> numberAfter(std::string_view key, std::string_view name) {
  if (key.size() <= name.size() || key.substr(0, name.size()) != name) return std::nullopt;
  const std::string_view digits = key.substr(name.size());
  std::uint64_t n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

}  // namespace

bool IsPlaylistFileName(std::string_view path) {
  return endsWithNoCase(path, ".m3u") || endsWithNoCase(path, ".m3u8") || endsWithNoCase(path, ".pls");
}

ListFormat DetectListFormat(std::string_view path, std::string_view text) {
  if (StartsWithNoCase(text, "#EXTM3U")) return ListFormat::kM3u;
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos) {
    const std::string_view rest = text.substr(first);
    const std::string_view line = trim(rest.substr(0, rest.find_first_of("\r\n")));
    if (AsciiLower(line) == "[playlist]") return ListFormat::kPls;
  }
  if (endsWithNoCase(path, ".m3u") || endsWithNoCase(path, ".m3u8")) return ListFormat::kM3u;
  if (endsWithNoCase(path, ".pls")) return ListFormat::kPls;
  return ListFormat::kProgram;
}

std::string ListFileText(std::string bytes) {
  const bool bom = bytes.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0;
  if (bom) bytes.erase(0, kUtf8Bom.size());
  bool nonAscii = false;
  if (isUtf8(bytes, nonAscii) && nonAscii) return GbkFromUtf8(bytes);
  return bytes;
}

std::vector<ListRow> ReadM3uText(std::string_view text, std::string_view folder) {
  std::vector<ListRow> rows;
  std::optional<ExtInf> info;
  std::string group;  // from "#EXTGRP:", for the next entry
  forEachLine(text, [&](std::string_view line) {
    if (line.empty()) return;
    if (line.front() == '#') {
      if (StartsWithNoCase(line, "#EXTINF:")) info = readExtInf(line.substr(8));
      else if (StartsWithNoCase(line, "#EXTGRP:")) group = std::string(trim(line.substr(8)));
      return;
    }
    ExtInf taken = info ? std::move(*info) : ExtInf{};
    if (taken.group.empty()) taken.group = std::move(group);
    rows.push_back(makeRow(std::move(taken.title), std::move(taken.group), std::move(taken.length),
                           resolveAddress(line, folder)));
    info.reset();
    group.clear();
  });
  return rows;
}

std::vector<ListRow> ReadPlsText(std::string_view text, std::string_view folder) {
  struct Entry {
    std::string file, title, length;
  };
  std::map<std::uint64_t, Entry> entries;
  bool inOtherSection = false;
  forEachLine(text, [&](std::string_view line) {
    if (line.empty() || line.front() == ';' || line.front() == '#') return;
    if (line.front() == '[') {
      // Keys before any section count too: some writers leave the header out.
      inOtherSection = AsciiLower(line) != "[playlist]";
      return;
    }
    if (inOtherSection) return;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    const std::string key = AsciiLower(trim(line.substr(0, eq)));
    const std::string_view value = trim(line.substr(eq + 1));
    if (auto n = numberAfter(key, "file")) entries[*n].file = std::string(value);
    else if (auto n = numberAfter(key, "title")) entries[*n].title = std::string(value);
    else if (auto n = numberAfter(key, "length")) entries[*n].length = lengthText(value);
  });
  std::vector<ListRow> rows;
  for (auto& [number, entry] : entries) {
    if (entry.file.empty()) continue;
    rows.push_back(makeRow(std::move(entry.title), std::string(), std::move(entry.length),
                           resolveAddress(entry.file, folder)));
  }
  return rows;
}

}  // namespace lumelo
