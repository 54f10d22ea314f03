/*
 * Tests the signing query that live-address requests carry: the MD5 helper on known vectors, one
 * signature computed by other means, the makeup of its Name, TIme and Auto fields, and the date
 * text and second count beneath them. A base date that cannot be parsed signs nothing, and moments
 * before the base give negative seconds.
 */
#include "streams/sign_query.h"

#include <gtest/gtest.h>

#include "streams/base64_codec.h"
#include "test_deployment.h"

namespace lumelo {
namespace {

using test::StreamsTestDeployment;

TEST(Md5Hex, Rfc1321Vectors) {
  // Md5Hex answers in upper-case hex of 32 characters.
  EXPECT_EQ(Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
            "57EDF4A22BE3C955AC49DA2E2107B67A");
}

TEST(SignQuery, MatchesAnIndependentlyComputedSignature) {
  // Worked out with another MD5 and base64 implementation for 2024-03-05
  // 14:07:09 and the constants of StreamsTestDeployment:
  //   t     = 544111629 seconds after 2006-12-08 00:00:00
  //   key   = base64'(escape(MD5("LmTv8" "2024-3-5" t)[0..8)))
  //   check = MD5(base64'(escape(t key "200612080")))
  const Deployment d = StreamsTestDeployment();
  const LocalDateTime now{2024, 3, 5, 14, 7, 9};
  const std::string expected = "Name=DoOM/GjO/lz=&TIme=544111629&Auto=AC011C777555CDA4276EE612B115192B";
  // The three entry points (by moment, by clock, and by date text with seconds) agree on the same
  // query.
  EXPECT_EQ(SignQueryAt(d, now), expected);
  EXPECT_EQ(SignQuery(d, [&] { return now; }), expected);
  EXPECT_EQ(SignQueryFor(d, "2024-3-5", 544111629), expected);
}

TEST(SignQuery, FieldsFollowTheirDefinition) {
  Deployment d = StreamsTestDeployment();
  d.signPrefix = "ABCDE";
  d.signNumber = "123456789";
  const LocalDateTime now{2010, 1, 2, 3, 4, 5};
  const std::string t = std::to_string(WallClockSecondsBetween(*ParseSignBaseDate(d.signBaseDate), now));
  // The key encodes only the first 8 hex digits of the MD5. The check hashes the encoded seconds,
  // key and number taken together.
  const std::string key = EncodeZevoBody(Md5Hex("ABCDE2010-1-2" + t).substr(0, 8), d);
  const std::string check = Md5Hex(EncodeZevoBody(t + key + "123456789", d));
  EXPECT_EQ(SignQueryAt(d, now), "Name=" + key + "&TIme=" + t + "&Auto=" + check);
}

TEST(SignQuery, DateFormAndWallClockSeconds) {
  // Month and day carry no leading zero, and the time of day is dropped.
  EXPECT_EQ(SignDateText({2006, 12, 8, 23, 59, 59}), "2006-12-8");
  EXPECT_EQ(SignDateText({2024, 3, 5, 0, 0, 0}), "2024-3-5");
  EXPECT_EQ(SignDateText({2024, 10, 15, 0, 0, 0}), "2024-10-15");

  const LocalDateTime base{2006, 12, 8, 0, 0, 0};
  EXPECT_EQ(WallClockSecondsBetween(base, base), 0);
  // One day and one second later: 86400 + 1 = 86401.
  EXPECT_EQ(WallClockSecondsBetween(base, {2006, 12, 9, 0, 0, 1}), 86401);
  EXPECT_EQ(WallClockSecondsBetween(base, {2006, 12, 7, 23, 59, 59}), -1);
  EXPECT_EQ(WallClockSecondsBetween({2008, 2, 28, 0, 0, 0}, {2008, 3, 1, 0, 0, 0}), 2 * 86400);  // leap year
  // A century year not divisible by 400 has no leap day, so the two dates are one day apart.
  EXPECT_EQ(WallClockSecondsBetween({2100, 2, 28, 0, 0, 0}, {2100, 3, 1, 0, 0, 0}), 86400);      // not one
  // Thirty years holding seven leap days: 10957 days × 86400 = 946684800.
  EXPECT_EQ(WallClockSecondsBetween({1970, 1, 1, 0, 0, 0}, {2000, 1, 1, 0, 0, 0}), 946684800);
}

TEST(SignQuery, BeforeTheBaseDateTheSecondsAreNegative) {
  const Deployment d = StreamsTestDeployment();
  const std::string q = SignQueryAt(d, {2006, 12, 7, 23, 59, 0});
  EXPECT_NE(q.find("&TIme=-60&"), std::string::npos) << q;
}

TEST(SignQuery, ABaseDateThatCannotBeReadSignsNothing) {
  // Each of these lacks the full date-and-time form that the last line accepts, and an unparsed
  // base makes SignQueryAt return an empty query.
  for (const char* bad : {"", "2006-12-08", "2006-12-08T00:00:00", "2006-1a-08 00:00:00", "06-12-08 00:00:00x"}) {
    Deployment d = StreamsTestDeployment();
    d.signBaseDate = bad;
    EXPECT_FALSE(ParseSignBaseDate(bad)) << bad;
    EXPECT_EQ(SignQueryAt(d, {2024, 1, 1, 0, 0, 0}), "") << bad;
  }
  EXPECT_TRUE(ParseSignBaseDate("2006-12-08 00:00:00"));
}

TEST(SignQuery, TheSystemClockSigns) {
  const std::string q = SignQuery(StreamsTestDeployment());
  EXPECT_EQ(q.rfind("Name=", 0), 0u) << q;
  EXPECT_NE(q.find("&TIme="), std::string::npos);
  // Six is the length of "&Auto=", so the check is the 32 characters after it.
  EXPECT_EQ(q.size() - q.find("&Auto=") - 6, 32u);
  const LocalDateTime now = SystemLocalClock();
  EXPECT_GE(now.year, 2020);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
}

}  // namespace
}  // namespace lumelo
