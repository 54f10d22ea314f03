/*
 * Creates the data folder and writes the built-in skin and channel list into it when they are
 * absent. WriteFileIfMissing writes into a mkstemp name, syncs it and hard-links it to the target.
 * A file that appears meanwhile is kept, the target appears only once written in full, and the
 * temporary name is unlinked afterwards.
 */
#include "shell/first_run_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data/builtin_channel_list.h"
#include "data/skin/builtin_skin.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void MakeFolders(const std::string& utf8Folder) {
  // The search starts at index 1, so a leading '/' gives no empty prefix. Each prefix ("/a",
  // "/a/b", then the whole path) is made in turn, and mkdir's failures, such as a folder that
  // already exists, are ignored.
  for (std::size_t slash = utf8Folder.find('/', 1); ; slash = utf8Folder.find('/', slash + 1)) {
    ::mkdir(utf8Folder.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) break;
  }
}

}  // namespace

DataFiles DataFilesIn(const std::string& folder) {
  return {folder, folder + "/lumelo.skn", folder + "/tvlist.xml"};
}

bool WriteFileIfMissing(const std::string& path, std::string_view bytes) {
  const std::string target = Utf8FromGbk(path);
  struct stat st {};
  // Uses lstat, so a dangling symbolic link also counts as present.
  if (::lstat(target.c_str(), &st) == 0) return false;
  std::string temporary = target + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ::close(fd);
  // link() fails when the name appeared meanwhile: the file there wins.
  const bool placed = written && ::link(temporary.c_str(), target.c_str()) == 0;
  ::unlink(temporary.c_str());
  return placed;
}

void WriteMissingFiles(const DataFiles& files, const Deployment& deployment) {
  MakeFolders(Utf8FromGbk(files.folder));
  WriteFileIfMissing(files.skin, BuiltInSkin());
  struct stat st {};
  if (::lstat(Utf8FromGbk(files.channels).c_str(), &st) != 0)
    WriteFileIfMissing(files.channels, BuiltInChannelList(deployment));
}

}  // namespace lumelo
