/*
 * Checks text splitting at a separator. SplitText returns every part, including the empty ones at
 * either end or between adjacent separators. SplitInTwo gives a pair only when the separator
 * occurs exactly once, and otherwise a result that tests false.
 */
#include "streams/split_text.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

TEST(SplitText, KeepsEmptyPartsLikeASplitAtEveryOccurrence) {
  struct Case {
    const char* text;
    const char* separator;
    std::vector<std::string> parts;
  };
  // Matches do not overlap. In "a$$$b" the first "$$" takes indexes 1 and 2, which leaves "$b". An
  // empty separator leaves the text whole. A bar that is the second byte of a two-byte character
  // is not a separator, so splitting keeps to character boundaries.
  const Case cases[] = {
      {"a|b", "|", {"a", "b"}},
      {"a||b", "|", {"a", "", "b"}},
      {"|", "|", {"", ""}},
      {"abc", "|", {"abc"}},
      {"", "|", {""}},
      {"a$$$b", "$$", {"a", "$b"}},
      {"x亅y|z", "|", {"x亅y", "z"}},  // "亅" is 81 7C
      {"abc", "", {"abc"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitText(c.text, c.separator), c.parts) << c.text;
}

TEST(SplitText, InTwoOnlyWithExactlyOneSeparator) {
  EXPECT_EQ(SplitInTwo("a|b", "|"), std::make_pair(std::string("a"), std::string("b")));
  EXPECT_EQ(SplitInTwo("|", "|"), std::make_pair(std::string(), std::string()));
  EXPECT_FALSE(SplitInTwo("a", "|"));
  EXPECT_FALSE(SplitInTwo("a|b|c", "|"));
}

}  // namespace
}  // namespace lumelo
