/*
 * Checks the two time formatters. MediaTimeString switches from MM:SS to HH:MM:SS at one hour and
 * writes 00:00 for negative, infinite or NaN input. JoinTimeText widens a short position to hours
 * beside an hour-long duration, and treats an empty side as zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "streams/wmp/media_time_text.h"
#include "streams/wmp/wmp_control.h"

namespace lumelo {
namespace {

TEST(MediaTimeString, WritesMinutesBelowAnHourAndHoursFromOne) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "00:00"},      {70.9, "01:10"},     {270, "04:30"},       {3599.99, "59:59"}, {1.9999999, "00:02"}, {1.998, "00:01"},
               {3600, "01:00:00"}, {3720, "01:02:00"}, {36000 * 3, "30:00:00"}, {-5, "00:00"},
               {1e300, "2501999792983:36:32"}, {std::numeric_limits<double>::infinity(), "00:00"},
               {std::numeric_limits<double>::quiet_NaN(), "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(MediaTimeString(c.seconds), c.text) << c.seconds;
}

TEST(JoinTimeText, PadsAShortPositionBesideADurationWithHours) {
  const struct {
    const char* position;
    const char* duration;
    const char* text;
  } cases[] = {
      {"01:10", "04:30", "01:10/04:30"},
      {"00:00", "03:00", "00:00/03:00"},
      {"", "", "00:00/00:00"},
      {"05:00", "01:02:00", "00:05:00/01:02:00"},
      {"01:00:01", "01:02:00", "01:00:01/01:02:00"},
      {"", "01:02:00", "00:00:00/01:02:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinTimeText(c.position, c.duration), c.text);
}

}  // namespace
}  // namespace lumelo
