/*
 * Reduces a path or address to its bare file name; slashes and backslashes both separate, and a
 * name such as ".mp3" gives the empty text because its first dot is at 0.
 */
#include "file_base_name.h"

#include "text_search.h"

namespace lumelo {

std::string FileBaseName(std::string_view path) {
  const std::string p = ReplaceAll(path, "/", "\\");
  const std::size_t slash = FindLastText(p, "\\");
  const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
  const std::size_t dot = FindText(name, ".");
  return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

}  // namespace lumelo
