// Where the camera's picture and recording go: always the same two names,
// so each new one replaces the last.
#pragma once

#include <QString>

namespace lumelo {

struct CameraFiles {
  QString snapshot;   // "lumelo.bmp"
  QString recording;  // "lumelo.avi"
};

// "lumelo.bmp" in the user's Pictures folder and "lumelo.avi" in the user's
// Videos folder (the home folder when the system names none).
CameraFiles UserCameraFiles();

}  // namespace lumelo
