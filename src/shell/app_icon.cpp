#include "shell/app_icon.h"

#include <QPixmap>

#include <string>

#include "data/pictures/builtin_pictures.h"
#include "skin/load_image_from_bytes.h"

namespace lumelo {

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QImage image = LoadImageFromBytes(BuiltinPicture("app-icon-" + std::to_string(size)));
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace lumelo
