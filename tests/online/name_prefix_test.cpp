#include <gtest/gtest.h>

#include "online/name_prefix.h"

namespace lumelo {
namespace {

TEST(NamePrefixTest, TheNameUpToTheFirstDash) {
  const struct {
    const char* answer;
    const char* prefix;
  } cases[] = {
      {"<N>让子弹飞-第1段<P><N>让子弹飞-第2段<P>", "让子弹飞"},
      {"x<n>ab01-c", "ab01"},  // the marker in any case
      {"<N>无横线<P>", ""},
      {"-<N>a", ""},
      {"no marker - at all", ""},
      {"<N>-x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(NamePrefix(c.answer), c.prefix);
  }
}

TEST(NamePrefixTest, WhereThePrefixOccurs) {
  const struct {
    const char* text;
    const char* prefix;
    bool carries;
  } cases[] = {
      {"让子弹飞-第1段", "让子弹飞", true},
      {"大话西游-第1段", "让子弹飞", false},
      {"Abc", "abc", false},
      {"x", "", true},
      {"", "", false},
      {"", "a", false},
      // "N" here is the second byte of a double-byte character, not a letter.
      {"\x81N", "N", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.prefix);
    EXPECT_EQ(CarriesNamePrefix(c.text, c.prefix), c.carries);
  }
}

}  // namespace
}  // namespace lumelo
