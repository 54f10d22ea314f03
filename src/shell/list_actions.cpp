/*
 * Turns the open-file dialog's selection, a folder's entries and dropped text into playlist rows,
 * each file added as a local row with its display name and size. Selections and drops that look
 * like list files go to the caller's ListFileRead, or otherwise straight to ReadListFile, which
 * replaces the rows. The extension tests go through ContainsText on the whole text, not on the
 * ends of names.
 */
#include "shell/list_actions.h"

#include <dirent.h>

#include <cstdlib>
#include <string_view>

#include "shell/file_names.h"
#include "shell/list_file_reader.h"
#include "shell/list_formats.h"
#include "shell/playlist_store.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

constexpr std::string_view kFolderExtensions[] = {".mp4", ".mp3", ".wmv", ".wma", ".flv", ".avi"};
constexpr std::string_view kDropExtensions[] = {".mp4", ".mp3", ".wmv", ".wma", ".flv", ".avi",
                                                ".rmvb", ".rm", ".jpg", ".png", ".gif", ".bmp"};

template <std::size_t N>
bool ContainsAny(std::string_view text, const std::string_view (&needles)[N]) {
  for (std::string_view needle : needles)
    if (ContainsText(text, needle)) return true;
  return false;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> paths;
  std::size_t start = 0;
  // The <= lets a text ending in CR LF come round once more. The empty piece it then yields is
  // dropped, as are empty lines between two CR LF.
  while (start <= text.size()) {
    const std::size_t end = FindText(text, "\r\n", start);
    const std::string_view piece = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    if (!piece.empty()) paths.emplace_back(piece);
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  return paths;
}

void AddFile(PlaylistStore& store, const std::string& path, const std::string& extra) {
  // The user picked these files here: they may be opened.
  store.AddEntry(FileBaseName(path), FileSizeText(path), extra, path, AddressOrigin::kLocal);
}

}  // namespace

void AddDialogSelection(PlaylistStore& store, const std::vector<std::string>& paths, const Deployment& deployment,
                        const ListFileRead& readList) {
  if (paths.empty()) return;
  std::string selection;
  for (const std::string& path : paths) {
    if (!selection.empty()) selection += ';';
    selection += path;
  }
  // Any ".xml" in the joined paths sends the whole selection, semicolons included, to the reader
  // as one path.
  if (ContainsText(selection, ".xml") || (paths.size() == 1 && IsPlaylistFileName(paths[0]))) {
    if (readList) readList(selection);
    else ReadListFile(store, selection, deployment);
    return;
  }
  for (const std::string& path : paths) AddFile(store, path, "04:09");
}

void ScanFolderInto(PlaylistStore& store, const std::string& folder) {
  std::string dir = folder;
  if (dir.empty() || dir.back() != '/') dir += '/';
  DIR* stream = ::opendir(Utf8FromGbk(dir).c_str());
  if (!stream) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(stream)) names.push_back(GbkFromUtf8(entry->d_name));
  ::closedir(stream);

  for (const std::string& name : names) {
    if (!ContainsAny(name, kFolderExtensions)) continue;
    const std::string path = dir + name;
    const std::string size = FileSizeText(path);
    // atof reads the number that leads the size text, so "0 字节" is skipped. That also skips a path
    // that could not be stat'ed, since it shows 0 bytes.
    if (std::atof(size.c_str()) <= 0) continue;
    AddFile(store, path, "");
  }
}

void DropFiles(PlaylistStore& store, const std::string& droppedText, const Deployment& deployment,
               const ListFileRead& readList) {
  // A drop can do both: a text holding ".mp3" and ".xml" adds every line as a file and then reads
  // the whole text as a list file.
  if (ContainsAny(droppedText, kDropExtensions)) {
    for (const std::string& path : SplitLines(droppedText)) AddFile(store, path, "");
  }
  if (ContainsText(droppedText, ".xml") || ContainsText(droppedText, ".txt") || IsPlaylistFileName(droppedText)) {
    if (readList) readList(droppedText);
    else ReadListFile(store, droppedText, deployment);
  }
}

}  // namespace lumelo
