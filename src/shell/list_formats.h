// List files made by other players: extended M3U (and M3U8) and PLS, and
// how the bytes of any list file are told apart and read as program text.
//
// Pure functions over text: no disk, no network, safe from any thread. All
// texts in and out are program text (GBK, read as GB18030) unless said.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

enum class ListFormat { kProgram, kM3u, kPls };

// The format of a list file, by its content first: a first line that starts
// with "#EXTM3U" is M3U, a first non-blank line "[playlist]" is PLS (both in
// any case). Otherwise by its name: ".m3u" and ".m3u8" are M3U, ".pls" is
// PLS. Anything else is the program's own list format. `text` is what
// ListFileText made of the file.
ListFormat DetectListFormat(std::string_view path, std::string_view text);

// True when the name ends in ".m3u", ".m3u8" or ".pls", in any case.
bool IsPlaylistFileName(std::string_view path);

// A list file's bytes as program text. A UTF-8 byte-order mark is dropped.
// Bytes that are valid UTF-8 and hold a non-ASCII character are converted
// from UTF-8; all others are GBK already and stay as they are.
std::string ListFileText(std::string bytes);

// One row of a list, as the playlist shows it.
struct ListRow {
  std::string title;    // the list's title; else tvg-name (M3U); else the address's base name
  std::string detail;   // M3U group-title (or #EXTGRP); empty for PLS
  std::string extra;    // the length as "MM:SS" or "HH:MM:SS"; empty when unknown
  std::string address;  // as the player takes it
};

// The rows of an M3U or PLS list, in list order (PLS: by entry number;
// numbers may have gaps, NumberOfEntries is not trusted). Each line ends
// at CR LF, LF or CR and at its first zero byte. `folder` is the list
// file's folder with its trailing "/" (empty: keep relative paths as they
// are); relative paths are resolved against it, "file:" addresses of this
// machine become paths, other addresses stay as they are.
std::vector<ListRow> ReadM3uText(std::string_view text, std::string_view folder);
std::vector<ListRow> ReadPlsText(std::string_view text, std::string_view folder);

}  // namespace lumelo
