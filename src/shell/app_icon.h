// The application's icon in every size it is drawn in.
#pragma once

#include <QIcon>

namespace lumelo {

QIcon AppIcon();

}  // namespace lumelo
