// PageRegex: PCRE2 over GBK text, all matches left to right, within a
// work budget.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "online/page_regex.h"

namespace lumelo {
namespace {

using Groups = std::vector<std::string>;

std::vector<Groups> AllGroups(const PageMatches& found) {
  std::vector<Groups> out;
  for (const PageMatch& m : found.matches) out.push_back(m.groups);
  return out;
}

TEST(PageRegexTest, MatchesLeftToRightWithoutOverlap) {
  const struct {
    const char* pattern;
    std::string text;
    std::vector<Groups> matches;
  } cases[] = {
      {"<N>(.*?)<P>", "<N>a<P><N>b<P>", {{"<N>a<P>", "a"}, {"<N>b<P>", "b"}}},
      // Lazy: the nearest end marker.
      {"<N>(.*?)<P>", "<N>a<P>x<P>", {{"<N>a<P>", "a"}}},
      // "." takes line breaks.
      {"<N>(.*?)<P>", "<N>a\r\nb<P>", {{"<N>a\r\nb<P>", "a\r\nb"}}},
      // Case-sensitive.
      {"<N>(.*?)<P>", "<n>a<p>", {}},
      {"<N>(.*?)<P>", "", {}},
      // Double-byte text comes back as the same GBK bytes.
      {"<N>(.*?)<P>", "前<N>中文-第1段<P>后", {{"<N>中文-第1段<P>", "中文-第1段"}}},
      {"aa", "aaaaa", {{"aa"}, {"aa"}}},
      // A group that takes no part is empty.
      {"(a)|(b)", "ba", {{"b", "", "b"}, {"a", "a", ""}}},
      // Empty matches move on by one character, a double-byte one whole.
      {"x*", "a中", {{""}, {""}, {""}}},
      // The episode links and labels of a series page.
      {"href=(.*?)http(.*?).html(.*?)_pos=",
       "<a href=\"http://h/v_1.html?src=s&_pos=1\">第1集</a><a href='http://h/v_2.html#_pos=2'>",
       {{"href=\"http://h/v_1.html?src=s&_pos=", "\"", "://h/v_1", "?src=s&"},
        {"href='http://h/v_2.html#_pos=", "'", "://h/v_2", "#"}}},
      {"pos=(.*?)>(.*?)</a>", "_pos=1\" title=\"x\">第1集</a>_pos=2\"></a>",
       {{"pos=1\" title=\"x\">第1集</a>", "1\" title=\"x\"", "第1集"}, {"pos=2\"></a>", "2\"", ""}}},
      {"http(.*?).f4v", "src=\"http://h/a.f4v\" src=\"https://h/b.f4v\"",
       {{"http://h/a.f4v", "://h/a"}, {"https://h/b.f4v", "s://h/b"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on " + c.text);
    const PageMatches found = PageRegex(c.pattern).FindAll(c.text);
    EXPECT_TRUE(found.complete);
    EXPECT_EQ(AllGroups(found), c.matches);
  }
}

TEST(PageRegexTest, NeverMatchesInsideADoubleByteCharacter) {
  // 0x81 0x4E is one GBK character whose second byte is the letter "N".
  const std::string text = "\x81N<P>a<P>";
  EXPECT_TRUE(PageRegex("N(.*?)<P>").FindAll(text).matches.empty());
  // A byte that starts no GBK character is no character: the search goes on after it.
  EXPECT_EQ(AllGroups(PageRegex("<N>(.*?)<P>").FindAll("\xFF<N>a<P>\x80")), (std::vector<Groups>{{"<N>a<P>", "a"}}));
}

TEST(PageRegexTest, GroupBeyondTheLastIsEmpty) {
  const PageMatches found = PageRegex("<U>(.*?)<C>").FindAll("<U>x<C>");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].group(1), "x");
  EXPECT_EQ(found[0].group(2), "");
}

TEST(PageRegexTest, APatternThatDoesNotCompileThrows) {
  EXPECT_THROW(PageRegex("<N>(.*?<P>"), std::invalid_argument);
}

TEST(PageRegexTest, ATextBuiltToBacktrackEndsTheScanIncomplete) {
  // Every "<N>" starts a match that runs to the end without finding "<P>":
  // quadratic work, which the budget cuts off.
  std::string hostile;
  for (int i = 0; i < 200000; ++i) hostile += "<N>";
  const PageMatches found = PageRegex("<N>(.*?)<P>").FindAll(hostile + "<P");
  EXPECT_FALSE(found.complete);
  EXPECT_TRUE(found.matches.empty());

  // Three lazy groups over links that never close.
  std::string links;
  for (int i = 0; i < 20000; ++i) links += "href=http.html";
  EXPECT_FALSE(PageRegex("href=(.*?)http(.*?).html(.*?)_pos=").FindAll("_pos=" + links).complete);
}

TEST(PageRegexTest, ALargeOrdinaryPageFitsTheBudget) {
  std::string page;
  for (int i = 0; i < 50000; ++i) page += "<V>" + std::to_string(i) + "<N>第" + std::to_string(i) + "段<P><U>http://h/" + std::to_string(i) + ".mp4<C>\r\n";
  const PageMatches names = PageRegex("<N>(.*?)<P>").FindAll(page);
  EXPECT_TRUE(names.complete);
  ASSERT_EQ(names.size(), 50000u);
  EXPECT_EQ(names[49999].group(1), "第49999段");
  EXPECT_EQ(PageRegex("<U>(.*?)<C>").FindAll(page).size(), 50000u);
}

TEST(PageRegexTest, TheBudgetIsTheCallersToSet) {
  const PageRegex tight("<N>(.*?)<P>", PageRegex::Budget{20, 0});
  EXPECT_TRUE(tight.FindAll("<N>a<P>").complete);
  EXPECT_FALSE(tight.FindAll("<N>abcdefghijklmnopqrstuvwxyz<P>").complete);
}

}  // namespace
}  // namespace lumelo
