// The files the player keeps in the user's data folder: the skin
// "lumelo.skn" and the channel list "tvlist.xml", written from the built-in
// copies when missing and never overwritten.
#pragma once

#include <string>

#include "text/deployment.h"

namespace lumelo {

struct DataFiles {
  std::string folder;    // GBK, no trailing "/"
  std::string skin;      // folder + "/lumelo.skn"
  std::string channels;  // folder + "/tvlist.xml"
};

// The files in `folder` (GBK).
DataFiles DataFilesIn(const std::string& folder);

// Makes the folder and writes each file that does not exist yet: the skin's
// bytes, and the channel list as GBK with CR LF line ends. A file that
// cannot be written is left missing, quietly.
void WriteMissingFiles(const DataFiles& files, const Deployment& deployment);

// Writes `bytes` to `path` (GBK) unless something is there already; the
// bytes go to a temporary name first, so a crash never leaves half a file.
bool WriteFileIfMissing(const std::string& path, std::string_view bytes);

}  // namespace lumelo
