// PageRegex: a Perl-style expression run over GBK page text.
//
// The text is converted to UTF-8 and matched by PCRE2 in UTF mode, so a
// match never starts inside a double-byte character. "." also matches line
// breaks, groups may be lazy, and FindAll reports every match left to right
// without overlap, its groups converted back to GBK.
//
// Pages come from the network, so every scan has a work budget: a text
// built to make the matcher backtrack for minutes ends the scan instead,
// and the scan reports that it did not complete (with no matches).
//
// The pattern is compiled once, when the object is made. FindAll keeps no
// state in the object: one PageRegex may be used from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

struct PageMatch {
  // [0] the whole match, then each group; a group that took no part is empty.
  std::vector<std::string> groups;

  // Group `i`, or the empty text beyond the last group.
  const std::string& group(std::size_t i) const;
};

struct PageMatches {
  std::vector<PageMatch> matches;
  // False when the scan stopped early (work budget spent, or the matcher
  // failed); `matches` is then empty, so a caller never acts on a part.
  bool complete = true;

  std::size_t size() const { return matches.size(); }
  const PageMatch& operator[](std::size_t i) const { return matches[i]; }
};

class PageRegex {
 public:
  // Matcher steps a scan may take: a fixed allowance plus a number per byte
  // of the text's UTF-8 form. Ordinary pages use a small part of it.
  struct Budget {
    std::uint64_t baseSteps = 1'000'000;
    std::uint64_t stepsPerByte = 8;
  };

  // `pattern` is GBK (ASCII in practice), case-sensitive. Throws
  // std::invalid_argument when it does not compile.
  explicit PageRegex(std::string_view pattern);
  PageRegex(std::string_view pattern, Budget budget);
  ~PageRegex();
  PageRegex(const PageRegex&) = delete;
  PageRegex& operator=(const PageRegex&) = delete;

  PageMatches FindAll(std::string_view gbkText) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
  Budget budget_;
};

}  // namespace lumelo
