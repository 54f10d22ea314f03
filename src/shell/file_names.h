// File names and sizes as the playlist shows them.
#pragma once

#include <cstdint>
#include <string>

#include "text/file_base_name.h"

namespace lumelo {

// The size of the file at `path` (GBK) as display text; 0 bytes when the
// path is empty or the file cannot be opened. Sizes of 4 GB and more wrap.
std::string FileSizeText(const std::string& path);

// The display wording of a byte count: "1023 字节", "1.00 KB", "1.50 MB",
// three significant digits from KB on, truncated.
std::string FormatByteSize(std::uint64_t bytes);

}  // namespace lumelo
