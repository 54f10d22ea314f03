/*
 * Converts between GBK program text and QString by way of UTF-16, cutting GBK input at its first
 * zero byte.
 */
#include "skin/qt_text.h"

#include "text/gbk.h"

namespace lumelo {

QString QStringFromGbk(std::string_view gbk) {
  const std::size_t end = gbk.find('\0');
  if (end != std::string_view::npos) gbk = gbk.substr(0, end);
  return QString::fromStdU16String(Utf16FromGbk(gbk));
}

std::string GbkFromQString(const QString& text) { return GbkFromUtf16(text.toStdU16String()); }

}  // namespace lumelo
