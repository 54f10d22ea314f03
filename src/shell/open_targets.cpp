/*
 * Turns outside requests into playlist rows in two steps. AbsoluteTargets normalises arguments
 * against a working folder on the calling side, and EntriesForTargets classifies each target as an
 * address, folder, list file or plain file and builds its rows in a local store, so it can run on
 * a worker.
 */
#include "shell/open_targets.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "shell/file_names.h"
#include "shell/list_actions.h"
#include "shell/list_file_reader.h"
#include "shell/list_formats.h"
#include "skin/qt_text.h"

namespace lumelo {
namespace {

bool IsAddress(const QString& target) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  return scheme.match(target).hasMatch();
}

bool IsListFile(const QString& path) {
  // ".xml" and ".txt" are checked case-insensitively; other list names are left to
  // IsPlaylistFileName.
  return path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ||
         path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) || IsPlaylistFileName(GbkFromQString(path));
}

}  // namespace

QStringList AbsoluteTargets(const QStringList& arguments, const QString& workingFolder) {
  QStringList targets;
  const QDir working(workingFolder);
  for (const QString& argument : arguments) {
    if (argument.isEmpty()) continue;
    // A local "file:" URL becomes a cleaned path; a non-local one falls through to the checks
    // below.
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
      const QUrl url(argument);
      if (url.isLocalFile()) {
        targets << QDir::cleanPath(url.toLocalFile());
        continue;
      }
    }
    if (IsAddress(argument)) {
      targets << argument;
      continue;
    }
    // Relative arguments resolve against the working folder: "a/../b.mp3" in "/home/u" gives
    // "/home/u/b.mp3".
    targets << QDir::cleanPath(working.absoluteFilePath(argument));
  }
  return targets;
}

std::vector<PlaylistEntry> EntriesForTargets(const QStringList& targets, const Deployment& deployment) {
  PlaylistStore rows;
  for (const QString& target : targets) {
    const std::string path = GbkFromQString(target);
    // Checked in this order, so a folder named "x.txt" is scanned as a folder, not read as a list.
    if (IsAddress(target)) {
      // Addresses get no size text; the title comes from the address's base name.
      rows.AddEntry(FileBaseName(path), std::string(), "04:09", path, AddressOrigin::kLocal);
    } else if (QFileInfo(target).isDir()) {
      ScanFolderInto(rows, path);
    } else if (IsListFile(target)) {
      PlaylistStore list;
      // Read into its own store and then appended, so a list file adds to the rows instead of
      // replacing them.
      ReadListFile(list, path, deployment);
      for (const PlaylistEntry& entry : list.entries())
        rows.AddEntry(entry.title, entry.detail, entry.extra, entry.address, entry.origin);
    } else {
      rows.AddEntry(FileBaseName(path), FileSizeText(path), "04:09", path, AddressOrigin::kLocal);
    }
  }
  return rows.entries();
}

}  // namespace lumelo
