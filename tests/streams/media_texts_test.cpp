/*
 * Tables the text helpers that turn a media URL into a display name and type, and a channel mode
 * or buffering percentage into display text.
 */
#include "streams/media_texts.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

// The name is the part after the last "/" or "\", read by double-byte character, up to its first
// dot. With no dot after the last separator, the name is empty.
TEST(MediaTexts, MediaNameIsTheFileNameBeforeItsFirstDot) {
  struct Case {
    const char* url;
    const char* name;
  } cases[] = {
      {"http://h/dir/clip.flv", "clip"},
      {"http://h/dir/|clip.flv", "|clip"},  // a connection pair keeps its bar
      {"C:\\music\\a.b.mp3", "a"},
      {"/home/u/歌曲.mp3", "歌曲"},
      {"http://h/live", ""},  // no dot
      {"http://h/dir/", ""},
      {"rtmp://h/app|live1", ""},
      {"clip.flv", "clip"},
      {"", ""},
      // A backslash byte inside a double-byte character is not a separator.
      {"http://h/\x95\x5C.mp3", "\x95\x5C"},
  };
  for (const auto& c : cases) EXPECT_EQ(MediaNameFromUrl(c.url), c.name) << c.url;
}

// The type is the text after the last dot, cut at "?" and lower-cased. So in "a.php?f=b.mp4" the
// last dot lies past the "?" and gives "mp4".
TEST(MediaTexts, MediaTypeIsTheLowerCasedExtensionBeforeAQuery) {
  struct Case {
    const char* url;
    const char* type;
  } cases[] = {
      {"http://h/a.FLV", "flv"},
      {"http://h/a.flv?start=0", "flv"},
      {"http://h/a.php?f=b.mp4", "mp4"},
      {"http://h/live", "http://h/live"},  // no dot: all of it
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MediaTypeFromUrl(c.url), c.type) << c.url;
}

// Modes outside 0 to 2 give empty text; buffering is the number followed by a percent sign.
TEST(MediaTexts, ChannelModeAndBufferingTexts) {
  EXPECT_EQ(ChannelModeText(0), "立体音");
  EXPECT_EQ(ChannelModeText(1), "左声道");
  EXPECT_EQ(ChannelModeText(2), "右声道");
  EXPECT_EQ(ChannelModeText(3), "");
  EXPECT_EQ(ChannelModeText(-1), "");
  EXPECT_EQ(BufferingText(0), "0%");
  EXPECT_EQ(BufferingText(100), "100%");
}

}  // namespace
}  // namespace lumelo
