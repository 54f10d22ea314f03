// What every player test gives its engines and addresses.
#pragma once

#include <filesystem>
#include <string>

#include "streams/wmp/mpv_handle.h"
#include "text/gbk.h"

namespace lumelo::test {

// No sound device: the tests play to the null audio output.
inline const MpvOptions kQuiet = {{"ao", "null"}};

// A file's path as program text (GBK), the form the players take.
inline std::string gbkPath(const std::filesystem::path& p) { return GbkFromUtf8(p.string()); }

}  // namespace lumelo::test
