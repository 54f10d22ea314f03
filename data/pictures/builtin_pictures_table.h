// The generated table behind BuiltinPicture: one entry per picture, sorted by name.
#pragma once

#include <cstddef>

namespace lumelo::detail {

struct BuiltinPictureEntry {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
};

extern const BuiltinPictureEntry kBuiltinPictures[];
extern const std::size_t kBuiltinPictureCount;

}  // namespace lumelo::detail
