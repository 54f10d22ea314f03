/*
 * Turns a caller's header text into wire form: endLine closes an unterminated last line before
 * each appended line, CompleteHeaders adds the missing default keys, and HeaderLines splits the
 * result back into single lines.
 */
#include "request_headers.h"

#include "text/text_search.h"

namespace lumelo {
namespace {

void endLine(std::string& text) {
  // An empty text stays empty, so no blank line ever leads it.
  if (!text.empty() && text.back() != '\n') text += "\r\n";
}

}  // namespace

void AppendHeaderLine(std::string& headerText, std::string_view key, std::string_view value) {
  endLine(headerText);
  headerText.append(key).append(": ").append(value).append("\r\n");
}

std::string CompleteHeaders(std::string_view headerText, std::string_view address) {
  std::string text(headerText);
  if (!ContainsTextNoCase(headerText, "Accept: ")) AppendHeaderLine(text, "Accept", kDefaultAccept);
  if (!ContainsTextNoCase(headerText, "Referer: ")) AppendHeaderLine(text, "Referer", address);
  if (!ContainsTextNoCase(headerText, "Accept-Language: ")) AppendHeaderLine(text, "Accept-Language", kAcceptLanguage);
  return text;
}

std::vector<std::string> HeaderLines(std::string_view headerText) {
  // A lone CR breaks a line too: it must never reach the wire inside one.
  std::vector<std::string> lines;
  std::size_t pos = 0;
  // The <= lets a text ending in a break finish on an empty substring, which is skipped, before
  // the npos break ends the loop.
  while (pos <= headerText.size()) {
    // With "a\r\nb", the CR splits off "a", the LF then yields an empty line that is left out, and
    // "b" follows.
    std::size_t brk = headerText.find_first_of("\r\n", pos);
    std::string_view line = headerText.substr(pos, brk == std::string_view::npos ? std::string_view::npos : brk - pos);
    if (!line.empty()) lines.emplace_back(line);
    if (brk == std::string_view::npos) break;
    pos = brk + 1;
  }
  return lines;
}

}  // namespace lumelo
