/*
 * Table tests for four marker cutters. TextBetween folds case, while TextBetweenExact and
 * CutBetween do not, and SplitCut appends one piece per occurrence of the start marker. A missing
 * marker gives an empty string, not an error.
 */
#include "text/marker_cutters.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

struct CutCase {
  const char* text;
  const char* start;
  const char* end;
  const char* expected;
};

TEST(MarkerCutters, TextBetweenIgnoresCase) {
  // In the first two rows the end marker is the "|" after the first one, so only the name between
  // them is cut.
  const CutCase cases[] = {
      {"wty://1409|湖南卫视|湖南电视台", "|", "|", "湖南卫视"},
      {"yxd://45|湖南卫视[HD]|", "|", "|", "湖南卫视[HD]"},
      {"HTTP://a/b|name|g", "http://", "|", "a/b"},
      {"abc", "x", "c", ""},     // start missing
      {"abc|def", "|", "|", ""},  // end missing after start
      {"http://x", "http://", "|", ""},
      {"<A>v</a>", "<a>", "</A>", "v"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextBetween(c.text, c.start, c.end), c.expected) << c.text;
}

TEST(MarkerCutters, TextBetweenExactIsCaseSensitive) {
  EXPECT_EQ(TextBetweenExact("x</ul></DIV>block<DIVclass=t_border>", "</ul></DIV>", "<DIVclass=t_border>"), "block");
  EXPECT_EQ(TextBetweenExact("x</ul></DIV>block<divclass=t_border>", "</ul></DIV>", "<DIVclass=t_border>"), "");
  EXPECT_EQ(TextBetweenExact("abc", "x", "c"), "");
  EXPECT_EQ(TextBetweenExact("AAhttp://a/b.mp3ZZ", "AA", "ZZ"), "http://a/b.mp3");
}

TEST(MarkerCutters, SplitCutTakesEachSegmentUpToItsEnd) {
  struct Case {
    const char* text;
    const char* start;
    const char* end;
    std::vector<std::string> expected;
  };
  // Text before the first start marker is never taken, as with "head" in the first row and "a" in
  // the last. In the third row the empty piece between the two "<a>" adds nothing, while "</a>"
  // alone yields an empty string.
  const Case cases[] = {
      {"head<a>one</a>x<a>two</a><a>three", "<a>", "</a>", {"one", "two", "three"}},
      {"no markers", "<a>", "</a>", {}},
      {"<a><a>x</a>", "<a>", "</a>", {"x"}},  // the empty segment adds nothing
      {"<a></a>", "<a>", "</a>", {""}},        // a segment that starts with end gives ""
      {"a=1;b=2", "=", "", {"1;b", "2"}},      // empty end: whole segments
  };
  for (const auto& c : cases) {
    // The list starts with "kept" to show that SplitCut appends and does not clear.
    std::vector<std::string> list{"kept"};
    SplitCut(c.text, c.start, c.end, list);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(list, expected) << c.text;
  }
}

TEST(MarkerCutters, CutBetweenRulesForEmptyMarkers) {
  // An empty left marker means the start of the text and an empty right one its end. "abc" with an
  // empty left marker still gives "" because ";" is missing.
  const CutCase cases[] = {
      {"Set-Cookie: a=1; path=/", "Set-Cookie:", ";", " a=1"},
      {"a=1", "=", ";", ""},  // right missing
      {"a=1;", "x", ";", ""},  // left missing
      {"abc;def", "", ";", "abc"},
      {"abc", "", ";", ""},
      {"abc;def", "c;", "", "def"},
      {"abc", "x", "", ""},
      {"aBc", "b", "c", ""},  // case-sensitive
  };
  for (const auto& c : cases) EXPECT_EQ(CutBetween(c.text, c.start, c.end), c.expected) << c.text;
}

}  // namespace
}  // namespace lumelo
