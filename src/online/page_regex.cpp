#include "online/page_regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

#include "text/gbk.h"

namespace lumelo {
namespace {

// Heap for the matcher's backtracking frames, in KiB. Lazy groups keep few
// frames; a pattern that needs more than this on a page is given up.
constexpr std::uint32_t kHeapLimitKib = 64 * 1024;

struct StepCount {
  std::uint64_t used = 0;
  std::uint64_t limit = 0;
};

// Called at every item of the pattern (auto-callouts): the steps of the
// whole scan are counted here, across start positions and matches, which
// PCRE2's own match limit does not do.
int CountStep(pcre2_callout_block*, void* data) {
  auto* count = static_cast<StepCount*>(data);
  return ++count->used > count->limit ? PCRE2_ERROR_CALLOUT : 0;
}

struct MatchContextDeleter {
  void operator()(pcre2_match_context* c) const { pcre2_match_context_free(c); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

// The position after the UTF-8 character that starts at `pos`.
std::size_t NextUtf8Pos(std::string_view text, std::size_t pos) {
  ++pos;
  while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
}

}  // namespace

const std::string& PageMatch::group(std::size_t i) const {
  static const std::string none;
  return i < groups.size() ? groups[i] : none;
}

struct PageRegex::Compiled {
  pcre2_code* code = nullptr;
  std::uint32_t groupCount = 0;
  ~Compiled() { pcre2_code_free(code); }
};

PageRegex::PageRegex(std::string_view pattern) : PageRegex(pattern, Budget{}) {}

PageRegex::PageRegex(std::string_view pattern, Budget budget)
    : compiled_(std::make_unique<Compiled>()), budget_(budget) {
  const std::string utf8 = Utf8FromGbk(pattern);
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  compiled_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.data()), utf8.size(),
                                  PCRE2_UTF | PCRE2_DOTALL | PCRE2_AUTO_CALLOUT, &error, &errorOffset, nullptr);
  if (!compiled_->code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    throw std::invalid_argument("pattern does not compile at " + std::to_string(errorOffset) + ": " +
                                reinterpret_cast<const char*>(message));
  }
  pcre2_pattern_info(compiled_->code, PCRE2_INFO_CAPTURECOUNT, &compiled_->groupCount);
}

PageRegex::~PageRegex() = default;

PageMatches PageRegex::FindAll(std::string_view gbkText) const {
  PageMatches result;
  // Always valid UTF-8: bytes that are not GBK become U+FFFD.
  const std::string text = Utf8FromGbk(gbkText);

  StepCount steps;
  steps.limit = budget_.baseSteps + budget_.stepsPerByte * static_cast<std::uint64_t>(text.size());
  const std::unique_ptr<pcre2_match_context, MatchContextDeleter> context(pcre2_match_context_create(nullptr));
  const std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
      pcre2_match_data_create_from_pattern(compiled_->code, nullptr));
  if (!context || !data) {
    result.complete = false;
    return result;
  }
  pcre2_set_callout(context.get(), CountStep, &steps);
  pcre2_set_heap_limit(context.get(), kHeapLimitKib);

  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  std::size_t offset = 0;
  while (offset <= text.size()) {
    const int rc = pcre2_match(compiled_->code, subject, text.size(), offset, offset == 0 ? 0 : PCRE2_NO_UTF_CHECK,
                               data.get(), context.get());
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc <= 0) {
      result.matches.clear();
      result.complete = false;
      return result;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    PageMatch match;
    match.groups.reserve(compiled_->groupCount + 1);
    for (std::uint32_t i = 0; i <= compiled_->groupCount; ++i) {
      const PCRE2_SIZE start = ovector[2 * i];
      const PCRE2_SIZE end = ovector[2 * i + 1];
      if (static_cast<int>(i) >= rc || start == PCRE2_UNSET || end < start) {
        match.groups.emplace_back();
      } else {
        match.groups.push_back(GbkFromUtf8(std::string_view(text).substr(start, end - start)));
      }
    }
    result.matches.push_back(std::move(match));
    // The next scan starts where this match ended; after an empty match, one
    // character further, so that every scan makes progress.
    std::size_t next = ovector[1] > ovector[0] ? ovector[1] : NextUtf8Pos(text, ovector[1]);
    if (next <= offset) next = NextUtf8Pos(text, offset);
    offset = next;
  }
  return result;
}

}  // namespace lumelo
