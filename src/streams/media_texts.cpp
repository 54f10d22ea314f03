/*
 * Derives the facade's display texts from an address or a player number by plain text cutting;
 * nothing is kept between calls.
 */
#include "media_texts.h"

#include "text/file_base_name.h"
#include "text/text_search.h"

namespace lumelo {

std::string MediaNameFromUrl(std::string_view url) { return FileBaseName(url); }

std::string MediaTypeFromUrl(std::string_view url) {
  const std::size_t dot = FindLastText(url, ".");
  std::string_view tail = dot == std::string::npos ? url : url.substr(dot + 1);
  if (const std::size_t q = FindText(tail, "?"); q != std::string::npos) tail = tail.substr(0, q);
  return AsciiLower(tail);
}

std::string ChannelModeText(int mode) {
  switch (mode) {
    case 0: return "立体音";
    case 1: return "左声道";
    case 2: return "右声道";
    default: return {};
  }
}

std::string BufferingText(int progress) { return std::to_string(progress) + "%"; }

}  // namespace lumelo
