/*
 * Builds and reads the texts exchanged with the player movie: minute:second time texts, the invoke
 * XML sent through CallFunction, the <string> answer wrapping a value, and the leading integer of
 * a numeric answer. InvokeRequest and InvokeName form a matching pair, as do InvokeAnswer and
 * AnswerText, so a value that one side writes or escapes is read back or restored by the other.
 */
#include "streams/flash/movie_text.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <limits>

#include "streams/wmp/media_time_text.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// Only values below 10 are padded, so 5 gives "05" and 75 gives "75".
std::string twoDigits(long long n) {
  char text[32];
  std::snprintf(text, sizeof text, n < 10 ? "0%lld" : "%lld", n);
  return text;
}

}  // namespace

// For example, 125 seconds splits into 2 and 5 and is written "02:05".
std::string MovieTimeText(double seconds) {
  if (std::isnan(seconds)) return "NaN:NaN";
  const long long whole = WholeNonNegative(seconds);
  return twoDigits(whole / 60) + ":" + twoDigits(whole % 60);
}

std::string InvokeRequest(std::string_view callback) {
  return "<invoke name='" + std::string(callback) + "' returntype='xml'></invoke>";
}

std::string InvokeName(std::string_view request) {
  std::size_t pos = FindTextNoCase(request, "<invoke");
  if (pos == std::string_view::npos) return {};
  pos = FindTextNoCase(request, "name=", pos);
  // Makes sure the quote character at pos + 5 exists before it is read.
  if (pos == std::string_view::npos || pos + 5 >= request.size()) return {};
  const char quote = request[pos + 5];
  if (quote != '\'' && quote != '"') return {};
  const std::size_t end = request.find(quote, pos + 6);
  if (end == std::string_view::npos) return {};
  return std::string(request.substr(pos + 6, end - pos - 6));
}

std::string InvokeAnswer(std::string_view value) {
  std::string out = "<string>";
  for (char c : value) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out.push_back(c);
  }
  return out + "</string>";
}

// Each "&" that starts one of the five entities becomes its character, and any other "&" is kept
// as it is. Decoding takes a single pass, so "&amp;lt;" gives "&lt;" and not "<".
std::string AnswerText(std::string_view answer) {
  const std::string inner = TextBetween(answer, "<string>", "</string>");
  std::string out;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == '&') {
      struct Entity {
        std::string_view name;
        char c;
      };
      static constexpr Entity kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
      bool replaced = false;
      for (const Entity& e : kEntities) {
        if (std::string_view(inner).substr(i, e.name.size()) == e.name) {
          out.push_back(e.c);
          // Skips the rest of the entity; the loop's own increment then steps past its last
          // character.
          i += e.name.size() - 1;
          replaced = true;
          break;
        }
      }
      if (replaced) continue;
    }
    out.push_back(inner[i]);
  }
  return out;
}

int LeadingInt(std::string_view text) {
  // Values past int's range stop at its ends, so "3000000000" gives 2147483647.
  return static_cast<int>(std::clamp<long long>(LeadingInteger(text), std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

long long LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  // Only one leading "-" is taken: "-" alone gives 0, and "+5" gives 0.
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Stopping once the value is above 10^17 keeps value * 10 + 9 inside long long, so a very long
    // run of digits gives about 10^18 instead of overflowing.
    if (value > 100000000000000000LL) break;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace lumelo
