/*
 * Builds the fixed snapshot and recording paths from the system's Pictures and Movies locations,
 * falling back to the home folder when a location comes back empty.
 */
#include "online/camera_files.h"

#include <QDir>
#include <QStandardPaths>

namespace lumelo {
namespace {

QString folder(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  return path.isEmpty() ? QDir::homePath() : path;
}

}  // namespace

CameraFiles UserCameraFiles() {
  return {folder(QStandardPaths::PicturesLocation) + QStringLiteral("/lumelo.bmp"),
          folder(QStandardPaths::MoviesLocation) + QStringLiteral("/lumelo.avi")};
}

}  // namespace lumelo
