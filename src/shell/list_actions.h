// The three ways of adding local files to the playlist: the open-file
// dialog's selection, a folder scan and files dropped on the list. The
// dialogs themselves belong to the windows; these take what they return.
// Paths are GBK. Interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "text/deployment.h"

namespace lumelo {

class PlaylistStore;

// Reads a list file into the store in place of its rows. The program reads
// on a worker (lines that ask a service may wait for it) and applies the
// rows when they are in; empty means ReadListFile on the spot.
using ListFileRead = std::function<void(const std::string& path)>;

// The dialog's chosen files, in order. Paths joined by ";" that mention
// ".xml" are read as one list file, and so is one M3U or PLS file chosen
// alone; otherwise each file becomes a row with the right-column text "04:09".
void AddDialogSelection(PlaylistStore& store, const std::vector<std::string>& paths, const Deployment& deployment,
                        const ListFileRead& readList = {});

// Adds the media files of a folder (".mp4", ".mp3", ".wmv", ".wma", ".flv",
// ".avi" anywhere in the name; empty files skipped), in directory order.
void ScanFolderInto(PlaylistStore& store, const std::string& folder);

// Dropped paths, CR LF between them. Any media extension in the text adds
// every path; a ".xml" or ".txt" in it, or a text that ends in ".m3u",
// ".m3u8" or ".pls", then reads the text as a list file.
void DropFiles(PlaylistStore& store, const std::string& droppedText, const Deployment& deployment,
               const ListFileRead& readList = {});

}  // namespace lumelo
