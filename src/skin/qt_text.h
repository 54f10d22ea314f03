// GBK program text to and from Qt strings, at the drawing layer's edge.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace lumelo {

// Text as the classic interface took it: it ends at the first zero byte.
QString QStringFromGbk(std::string_view gbk);
// A character GBK lacks becomes "?".
std::string GbkFromQString(const QString& text);

}  // namespace lumelo
