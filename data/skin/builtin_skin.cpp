/*
 * The view spans kBuiltInSkinSize bytes of an array that has static storage, so nothing is copied.
 */
#include "builtin_skin.h"

#include <cstddef>

namespace lumelo {
namespace detail {
extern const unsigned char kBuiltInSkinBytes[];
extern const std::size_t kBuiltInSkinSize;
}  // namespace detail

std::string_view BuiltInSkin() {
  return {reinterpret_cast<const char*>(detail::kBuiltInSkinBytes), detail::kBuiltInSkinSize};
}

}  // namespace lumelo
