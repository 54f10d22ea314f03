/*
 * Tests ClassifyAddress, which picks the Flash or the WMP player for an address and may rewrite
 * the address in place into a connection pair, the part up to the last path separator and the rest
 * joined by a "|". Each table row gives an input address, the flashByDefault flag, the player
 * expected back and the text the address must hold afterwards. The rows pin down which of
 * extension, scheme and flag wins, where the bar goes, that an address already holding a bar or
 * using "rtmp:" is left whole, and that double-byte GBK characters are never cut.
 */
#include "streams/address_classifier.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

// Short names keep each table row on one line.
constexpr PlayerKind kFlash = PlayerKind::kFlash;
constexpr PlayerKind kWmp = PlayerKind::kWmp;

struct Case {
  const char* address;
  bool flashByDefault;
  PlayerKind kind;
  // The address as ClassifyAddress left it, since the call takes the string by reference and may
  // rewrite it.
  const char* result;  // the address after the call
};

// Each row's address is copied into its own string because the call can change it; failure
// messages name the input and the flag.
void expectCases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    std::string address = c.address;
    EXPECT_EQ(ClassifyAddress(address, c.flashByDefault), c.kind) << c.address << " " << c.flashByDefault;
    EXPECT_EQ(address, c.result) << c.address << " " << c.flashByDefault;
  }
}

TEST(ClassifyAddress, ChoosesThePlayer) {
  expectCases({
      {"C:\\music\\a.MP3", false, kWmp, "C:\\music\\a.MP3"},
      {"C:\\music\\a.MP3", true, kWmp, "C:\\music\\a.MP3"},
      {"http://host/live", false, kWmp, "http://host/live"},
      {"http://host/live", true, kFlash, "http://host/|live"},
      {"http://host/a.flv?start=0", false, kFlash, "http://host/|a.flv?start=0"},
      {"http://host/a.flv?start=0", true, kFlash, "http://host/|a.flv?start=0"},
      {"http://host/A.FLV", false, kFlash, "http://host/|A.FLV"},
      {"http://host/a.php?f=b.flv", false, kFlash, "http://host/|a.php?f=b.flv"},  // last "." decides
      {"http://host/a.flv?x=1.2", false, kWmp, "http://host/a.flv?x=1.2"},
      {"http://host/a.php?f=b", true, kWmp, "http://host/a.php?f=b"},
      {"mms://host/live", true, kWmp, "mms://host/live"},  // by its scheme
      {"mms://host/live", false, kWmp, "mms://host/live"},  // by the default
      {"MMS://host/a.flv", true, kWmp, "MMS://host/a.flv"},
      {"rtsp://host/a.flv", true, kWmp, "rtsp://host/a.flv"},
      {"rtsp://host/a.flv", false, kFlash, "rtsp://host/|a.flv"},
      {"http://host/page.html", true, kFlash, "http://host/|page.html"},
      {"", false, kWmp, ""},
  });
}

// The address is built afresh before the second call because a Flash answer has already split it;
// for WMP extensions the test checks that the text is untouched.
TEST(ClassifyAddress, EveryListedExtensionInBothModes) {
  for (const char* ext : {"mp4", "flv", "flvx", "f4v", "hlv"}) {
    std::string address = std::string("http://h/v.") + ext;
    EXPECT_EQ(ClassifyAddress(address, false), kFlash) << ext;
    address = std::string("http://h/v.") + ext;
    EXPECT_EQ(ClassifyAddress(address, true), kFlash) << ext;
  }
  for (const char* ext : {"mp3", "wmv", "wma", "asx", "asf", "avi", "mpg", "wav", "mpeg", "jpeg", "jpg", "mp2",
                          "vcd", "dat", "dvd", "vob", "asp", "php", "aspx", "shtml", "rm", "rmvb", "mkv"}) {
    std::string address = std::string("http://h/v.") + ext;
    EXPECT_EQ(ClassifyAddress(address, true), kWmp) << ext;
    EXPECT_EQ(address, std::string("http://h/v.") + ext);
    EXPECT_EQ(ClassifyAddress(address, false), kWmp) << ext;
  }
}

// The bar goes after whichever of "/" and backslash comes later, or at the very start when there
// is neither. A trailing separator leaves an empty file part.
TEST(ClassifyAddress, RewritesFlashAddressesIntoConnectionPairs) {
  expectCases({
      {"http://host/dir/clip.flv", false, kFlash, "http://host/dir/|clip.flv"},
      {"http://host/x.flv", false, kFlash, "http://host/|x.flv"},
      {"clip.flv", false, kFlash, "|clip.flv"},
      {"C:\\video\\clip.flv", false, kFlash, "C:\\video\\|clip.flv"},
      {"C:\\video/sub\\clip.flv", false, kFlash, "C:\\video/sub\\|clip.flv"},  // the later of "/" and backslash
      {"http://host/d\\a/clip.flv", false, kFlash, "http://host/d\\a/|clip.flv"},
      {"http://host/dir/", true, kFlash, "http://host/dir/|"},
      // "$" and "@" do not make a pair: only the bar does.
      {"http://host/a$user@example.com", true, kFlash, "http://host/|a$user@example.com"},
      {"http://host/a$b.flv", false, kFlash, "http://host/|a$b.flv"},
      // The "rtmp:" scheme is kept whole, with or without a bar.
      {"rtmp://host/app|stream", false, kFlash, "rtmp://host/app|stream"},
      {"rtmp://host/app|stream", true, kFlash, "rtmp://host/app|stream"},
      {"rtmp://host/app/live", false, kFlash, "rtmp://host/app/live"},
      {"RTMP://host/app/live.mp3", false, kFlash, "RTMP://host/app/live.mp3"},
  });
}

// Classifying an address that already holds a bar returns Flash and changes nothing, so replaying
// a stored row never adds a second bar. The loop checks that a second call on the rewritten text
// is a no-op in both modes.
TEST(ClassifyAddress, AConnectionPairIsNotSplitAgain) {
  // The shell keeps the rewritten text in its row and plays it again later.
  expectCases({
      {"http://host/dir/|clip.flv", false, kFlash, "http://host/dir/|clip.flv"},
      {"http://host/|live", true, kFlash, "http://host/|live"},
      {"http://host/a|b$c@d.flv", false, kFlash, "http://host/a|b$c@d.flv"},
  });
  for (bool flashByDefault : {false, true}) {
    std::string address = "http://host/dir/clip.flv";
    ClassifyAddress(address, flashByDefault);
    const std::string once = address;
    EXPECT_EQ(ClassifyAddress(address, flashByDefault), kFlash);
    EXPECT_EQ(address, once);
  }
}

// The search for a backslash has to step over whole double-byte characters; otherwise a trail byte
// equal to a backslash would be taken for a separator and the bar would land inside the character.
TEST(ClassifyAddress, BackslashTrailBytesDoNotCutACharacter) {
  // "乗" is 81 5C: its trail byte is a backslash.
  expectCases({
      {"D:\\a乗b.flv", false, kFlash, "D:\\|a乗b.flv"},
      {"乗.flv", false, kFlash, "|乗.flv"},
      {"D:\\视频\\湖南卫视.flv", false, kFlash, "D:\\视频\\|湖南卫视.flv"},
  });
}

}  // namespace
}  // namespace lumelo
