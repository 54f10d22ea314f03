/*
 * Finds a built-in picture by binary search over the name-sorted table and returns a view of its
 * bytes.
 */
#include "builtin_pictures.h"

#include <algorithm>

#include "builtin_pictures_table.h"

namespace lumelo {

std::string_view BuiltinPicture(std::string_view name) {
  const auto* begin = detail::kBuiltinPictures;
  const auto* end = begin + detail::kBuiltinPictureCount;
  const auto* it = std::lower_bound(begin, end, name, [](const detail::BuiltinPictureEntry& e, std::string_view n) {
    return std::string_view(e.name) < n;
  });
  // lower_bound gives the first name not less than the key; anything but an exact match means
  // absent.
  if (it == end || it->name != name) return {};
  return {reinterpret_cast<const char*>(it->bytes), it->size};
}

}  // namespace lumelo
