// What the command line, a second start of the program and the desktop's
// media keys ask the player to open: files, folders, list files and
// addresses, turned into playlist rows the way the open-file dialog, the
// folder scan and the list file reader make them.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "shell/playlist_store.h"
#include "text/deployment.h"

namespace lumelo {

// Targets as the running player can read them from anywhere: relative
// paths made absolute against `workingFolder`, "file:" URLs made paths,
// other addresses ("scheme://...") kept as they are.
QStringList AbsoluteTargets(const QStringList& arguments, const QString& workingFolder);

// The rows for `targets`, in order: a folder's media files as the folder
// scan adds them; a list file (".xml", ".txt", ".m3u", ".m3u8" or ".pls")
// read as the list reader reads it, its rows appended rather than replacing
// the playlist; any other file or address as the open-file dialog adds one
// ("04:09" at the right). Reads the disk, and the music-video service for "mtv://" lines
// of list files: meant for a worker thread; touches no shared state.
std::vector<PlaylistEntry> EntriesForTargets(const QStringList& targets, const Deployment& deployment);

}  // namespace lumelo
