#include "shell/app_icon.h"

#include <QPixmap>

#include <string>

#include "data/pictures/builtin_pictures.h"
#include "skin/load_image_from_bytes.h"

namespace lumelo {

QIcon AppIcon() {
  // Made once: the windows and the tray icon share its pictures.
  static const QIcon icon = [] {
    QIcon made;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      const QImage image = LoadImageFromBytes(BuiltinPicture("app-icon-" + std::to_string(size)));
      if (!image.isNull()) made.addPixmap(QPixmap::fromImage(image));
    }
    return made;
  }();
  return icon;
}

}  // namespace lumelo
