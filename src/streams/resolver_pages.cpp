#include "resolver_pages.h"

#include "text/gbk.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {

std::string LiveChannelTitle(std::string_view answer) { return TextBetween(answer, "你正在观看:", "</TItle>"); }

std::string TvStreamAddress(std::string_view answer) { return "http://" + TextBetween(answer, "zevo://", "\""); }

std::string MusicSearchJsonAddress(std::string_view answer) {
  return TextBetween(TextBetween(answer, "postfix\":\"mp3\"", "size"), "\"url\":\"", "\"");
}

std::string MusicSearchPageAddress(std::string_view answer) { return TextBetween(answer, "url\":\"", "\","); }

std::string MusicBoxAddress(std::string_view answer) {
  const std::string encoded = TextBetween(answer, "<encode>", "</encode>");
  const std::string decoded = TextBetween(answer, "<decode>", "</decode>");
  // The decoded name takes the place of the encoded address's own file name,
  // which is its tail: an earlier occurrence of the same text (in the host or
  // a folder) is left alone.
  const std::size_t slash = FindLastText(encoded, "/");
  const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  if (nameAt >= encoded.size()) return encoded;
  return encoded.substr(0, nameAt) + decoded;
}

std::string Video56Record(std::string_view utf8Answer) {
  const std::string answer = Utf8ToGbk(utf8Answer);
  const std::string subject = TextBetween(answer, "Subject\":\"", "\"");
  const std::string address = TextBetween(answer, "url\":\"", "\"");
  return address.size() > 11 ? subject + "$$$" + address : std::string();
}

std::string QqVideoRecordAddress(std::string_view utf8Answer) {
  std::string r = TextBetween(Utf8ToGbk(utf8Answer), "<url>", "</url>");
  return r.size() > 11 ? r : std::string();
}

}  // namespace lumelo
