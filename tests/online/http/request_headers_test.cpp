#include "online/http/request_headers.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

const std::string kAccept = "Accept: " + std::string(kDefaultAccept) + "\r\n";

TEST(CompleteHeadersTest, AppendsTheMissingDefaultsInTableOrder) {
  struct Case {
    std::string given;
    std::string expected;
  } cases[] = {
      {"", kAccept + "Referer: http://h/p\r\nAccept-Language: zh-cn\r\n"},
      // A lower-case key still counts; only the Accept line is left out.
      {"accept: text/html\r\n", "accept: text/html\r\nReferer: http://h/p\r\nAccept-Language: zh-cn\r\n"},
      {"REFERER: http://other/\r\nX-A: 1\r\n", "REFERER: http://other/\r\nX-A: 1\r\n" + kAccept + "Accept-Language: zh-cn\r\n"},
      {"Accept-Language: en\r\n", "Accept-Language: en\r\n" + kAccept + "Referer: http://h/p\r\n"},
      // A key is "Key: " with its space; without it the default still comes.
      {"Accept:x\r\n", "Accept:x\r\n" + kAccept + "Referer: http://h/p\r\nAccept-Language: zh-cn\r\n"},
      // A last line without a line break is kept apart from the defaults.
      {"X-A: 1", "X-A: 1\r\n" + kAccept + "Referer: http://h/p\r\nAccept-Language: zh-cn\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompleteHeaders(c.given, "http://h/p"), c.expected) << c.given;
}

TEST(HeaderLinesTest, SplitsAtEveryLineBreakAndDropsEmptyLines) {
  EXPECT_EQ(HeaderLines("A: 1\r\nB: 2\r\n"), (std::vector<std::string>{"A: 1", "B: 2"}));
  EXPECT_EQ(HeaderLines("A: 1\nB: 2\r\n\r\nC: 3"), (std::vector<std::string>{"A: 1", "B: 2", "C: 3"}));
  // A lone CR can never hide a second line inside the first.
  EXPECT_EQ(HeaderLines("A: 1\rEvil: 2"), (std::vector<std::string>{"A: 1", "Evil: 2"}));
  EXPECT_TRUE(HeaderLines("").empty());
}

}  // namespace
}  // namespace lumelo
