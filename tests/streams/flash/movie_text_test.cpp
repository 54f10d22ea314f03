/*
 * Tests the pure text helpers behind the Flash player movie. They cover time texts, the invoke XML
 * used for callbacks and its answers, leading-integer parsing, and how FlashPlayerState combines a
 * movie state with a stream status and the position and duration texts. Every case is a table row
 * or a direct equality, so no player or media is involved.
 */
#include "streams/flash/movie_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "streams/flash/flash_movie_player.h"

namespace lumelo {
namespace {

TEST(MovieText, TimeTextsKeepMinutesUnwrapped) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "00:00"},     {9.99, "00:09"},     {70, "01:10"},   {4500, "75:00"},
               {3720, "62:00"},  {6000.5, "100:00"}, {-1, "00:00"},
               // Beyond 2^53 seconds the time stops there: never a negative text.
               {1e300, "150119987579016:32"}, {std::numeric_limits<double>::infinity(), "00:00"},
               {std::numeric_limits<double>::quiet_NaN(), "NaN:NaN"}};
  for (const auto& c : cases) EXPECT_EQ(MovieTimeText(c.seconds), c.text) << c.seconds;
}

// InvokeName accepts single or double quotes but needs an invoke element whose name quote is
// closed; otherwise it gives empty. InvokeAnswer escapes &, < and > inside a string element, and
// AnswerText undoes that, matching the tag in any case. A missing or non-string element gives
// empty.
TEST(MovieText, InvokeRequestsAndAnswers) {
  EXPECT_EQ(InvokeRequest("qbfzt"), "<invoke name='qbfzt' returntype='xml'></invoke>");
  EXPECT_EQ(InvokeName("<invoke name='qbfzt' returntype='xml'></invoke>"), "qbfzt");
  EXPECT_EQ(InvokeName("<invoke name=\"qurl\" returntype=\"xml\"><arguments></arguments></invoke>"), "qurl");
  EXPECT_EQ(InvokeName("<call name='qurl'/>"), "");
  EXPECT_EQ(InvokeName("<invoke name='qurl"), "");
  EXPECT_EQ(InvokeAnswer("1.0"), "<string>1.0</string>");
  EXPECT_EQ(InvokeAnswer("http://h/a.flv?x=1&y=<2>"), "<string>http://h/a.flv?x=1&amp;y=&lt;2&gt;</string>");
  EXPECT_EQ(AnswerText(InvokeAnswer("http://h/a.flv?x=1&y=<2>")), "http://h/a.flv?x=1&y=<2>");
  EXPECT_EQ(AnswerText("<STRING>1.0</STRING>"), "1.0");
  EXPECT_EQ(AnswerText(""), "");
  EXPECT_EQ(AnswerText("<number>1</number>"), "");
}

// Only an optional sign and the digits at the very start count; reading stops at the first other
// character, and no digits at all gives 0, as for ".5" and "NaN.0".
TEST(MovieText, LeadingIntegers) {
  const struct {
    const char* text;
    long long value;
  } cases[] = {{"1.0", 1}, {"", 0}, {"NaN.0", 0}, {"4537.0", 4537}, {"-3", -3}, {"12abc", 12}, {".5", 0}};
  for (const auto& c : cases) EXPECT_EQ(LeadingInteger(c.text), c.value) << c.text;
}

// Rows show movie state 1 becoming 5 on Buffer.Empty, 3 on Seek.Notify and 0 on Play.Stop. State 3
// with Buffer.Empty gives 0 only when the position text equals the duration text. Movie states 0
// and 7 give 0.
TEST(FlashPlayerState, RefinesTheMoviesStateByTheStreamStatus) {
  const struct {
    int movie;
    const char* status;
    const char* position;
    const char* duration;
    int state;
  } cases[] = {
      {1, "NetStream.Buffer.Full", "00:01", "00:04", 1},
      {1, "NetStream.Play.Start", "00:04", "00:04", 1},
      {1, "NetStream.Buffer.Empty", "00:01", "00:04", 5},
      {1, "NetStream.Seek.Notify", "00:01", "00:04", 3},
      {1, "NetStream.Play.Stop", "00:04", "00:04", 0},
      {2, "NetStream.Buffer.Full", "00:01", "00:04", 2},
      {3, "NetStream.Buffer.Empty", "00:04", "00:04", 0},
      {3, "NetStream.Buffer.Empty", "00:02", "00:04", 3},
      {4, "NetStream.Play.StreamNotFound", "", "", 4},
      {0, "NetStream.Buffer.Full", "00:01", "00:04", 0},
      {7, "", "", "", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FlashPlayerState(c.movie, c.status, c.position, c.duration), c.state) << c.movie << " " << c.status;
}

}  // namespace
}  // namespace lumelo
