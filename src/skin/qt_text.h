// Program text (GBK, read as GB18030) to and from Qt strings, at the drawing
// layer's edge. Qt has no GB18030 codec without ICU, so both directions go
// through the text library's iconv conversions.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace lumelo {

// Text as the classic interface took it: it ends at the first zero byte.
QString QStringFromGbk(std::string_view gbk);
// Every character keeps a form: those GBK lacks take their four-byte
// GB18030 form; a lone surrogate becomes "?".
std::string GbkFromQString(const QString& text);

}  // namespace lumelo
