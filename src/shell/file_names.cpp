/*
 * Formats file sizes for the playlist. FileSizeText stats the path, converted from GBK to UTF-8,
 * and passes the byte count to FormatByteSize, which picks a unit and truncates the result to
 * three significant digits.
 */
#include "file_names.h"

#include <sys/stat.h>

#include <cstdio>

#include "text/gbk.h"

namespace lumelo {

std::string FileSizeText(const std::string& path) {
  std::uint64_t size = 0;
  struct stat st {};
  if (!path.empty() && ::stat(Utf8FromGbk(path).c_str(), &st) == 0 && S_ISREG(st.st_mode))
    size = static_cast<std::uint32_t>(st.st_size);  // the low 32 bits, as the list always showed
  return FormatByteSize(size);
}

std::string FormatByteSize(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " 字节";
  static const char* const units[] = {"KB", "MB", "GB", "TB", "PB"};
  // Work in hundredths to truncate rather than round.
  std::uint64_t unit = 1024;
  int u = 0;
  // Moves up a unit once the whole part would reach 1000: 1,024,000 bytes is 1000 KB, so it shows
  // as 0.97 MB. The unit stops at PB.
  while (bytes / unit >= 1000 && u < 4) {
    unit *= 1024;
    ++u;
  }
  const std::uint64_t hundredths = bytes * 100 / unit;
  char buf[32];
  // Under 10 units the text has two decimals, under 100 one, and otherwise none: hundredths 150
  // give 1.50 and 1234 give 12.3.
  if (hundredths < 1000)
    std::snprintf(buf, sizeof buf, "%llu.%02llu %s", static_cast<unsigned long long>(hundredths / 100),
                  static_cast<unsigned long long>(hundredths % 100), units[u]);
  else if (hundredths < 10000)
    std::snprintf(buf, sizeof buf, "%llu.%llu %s", static_cast<unsigned long long>(hundredths / 100),
                  static_cast<unsigned long long>((hundredths / 10) % 10), units[u]);
  else
    std::snprintf(buf, sizeof buf, "%llu %s", static_cast<unsigned long long>(hundredths / 100), units[u]);
  return buf;
}

}  // namespace lumelo
