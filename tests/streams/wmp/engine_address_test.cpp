/*
 * Checks the gate in front of the playback engine and how addresses become engine targets.
 * IsEngineAddressAllowed accepts file paths, file URLs and the http(s), mms(h), rtsp and rtmp(t)
 * schemes. It refuses every other scheme in the cases, as well as a lone "-", an empty string and
 * folders. EngineTargetForPair keeps an RTMP connection and its stream apart as an application and
 * a play path, and joins any other pair into one address. EngineTargetForAddress hands GBK
 * addresses to the engine as UTF-8.
 */
#include "streams/wmp/engine_address.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace lumelo {
namespace {

struct AddressCase {
  const char* url;
  bool allowed;
};

TEST(EngineAddress, AllowsFilePathsAndThePlayersNetworkSchemes) {
  // Schemes are compared without regard to case ("HTTPS" passes). A "://" that follows a "/"
  // belongs to a path, and a drive-letter path counts as a file path rather than a scheme.
  const AddressCase cases[] = {
      {"/home/user/music/a.mp3", true},
      {"relative/clip.flv", true},
      {"C:\\music\\a.MP3", true},  // not a URL to libmpv: a (missing) file
      {"/tmp/a://b.mp3", true},    // "://" after a "/" is part of a path
      {"file:///tmp/a.mp3", true},
      {"http://host/a.mp3", true},
      {"HTTPS://host/a.mp3", true},
      {"mms://host/live", true},
      {"mmsh://host/live", true},
      {"rtsp://host:554/51", true},
      {"rtmp://host/app", true},
      {"rtmpt://host/app", true},
      {"av://lavfi:sine", false},
      {"lavfi://sine", false},
      {"edl://a.mp3,0,1", false},
      {"memory://hello", false},
      {"fd://0", false},
      {"fdclose://3", false},
      {"slice://0-10@/etc/passwd", false},
      {"null://", false},
      {"ytdl://x", false},
      {"dvd://", false},
      {"mf://*.jpg", false},
      {"ffmpeg://concat:a|b", false},
      {"gopher://host/", false},
      {"-", false},
      {"", false},
  };
  for (const AddressCase& c : cases) EXPECT_EQ(IsEngineAddressAllowed(c.url), c.allowed) << c.url;
}

TEST(EngineAddress, RefusesFolders) {
  test::TempDir dir;
  // An existing folder is refused, while a regular file written into a fresh folder passes.
  EXPECT_FALSE(IsEngineAddressAllowed(dir.path().string()));
  EXPECT_TRUE(IsEngineAddressAllowed(test::TempDir().write("a.mp3", "x").string()));
}

TEST(EngineAddress, RtmpPairConnectsToTheApplicationAndPlaysTheStream) {
  struct Case {
    const char* connection;
    const char* stream;
    const char* url;
    const char* app;
    const char* playpath;
  };
  // Trailing slashes are stripped from the url. The application is the connection's path after the
  // host and port: "app/inst" when there are two segments and empty when there are none. The
  // scheme keeps its case in the url.
  const Case cases[] = {
      {"rtmp://host/app", "live", "rtmp://host/app", "app", "live"},
      {"rtmp://host:1935/app/inst/", "folder/clip.flv", "rtmp://host:1935/app/inst", "app/inst", "folder/clip.flv"},
      {"rtmp://host/51/", "stream4", "rtmp://host/51", "51", "stream4"},
      {"RTMP://host", "s", "RTMP://host", "", "s"},
  };
  for (const Case& c : cases) {
    const EngineTarget t = EngineTargetForPair(c.connection, c.stream);
    EXPECT_EQ(t.url, c.url) << c.connection;
    EXPECT_EQ(t.rtmpApp, c.app) << c.connection;
    EXPECT_EQ(t.rtmpPlaypath, c.playpath) << c.connection;
    EXPECT_TRUE(t.isRtmpPair());
  }
}

TEST(EngineAddress, OtherPairsAreJoinedIntoOneAddress) {
  EngineTarget t = EngineTargetForPair("http://host/dir/", "clip.flv");
  EXPECT_EQ(t.url, "http://host/dir/clip.flv");
  EXPECT_FALSE(t.isRtmpPair());
  // With an empty connection, the stream alone is the address.
  t = EngineTargetForPair("", "clip.flv");
  EXPECT_EQ(t.url, "clip.flv");
}

TEST(EngineAddress, GbkAddressesReachTheEngineAsUtf8) {
  EXPECT_EQ(EngineTargetForAddress("/音乐/歌.mp3").url, reinterpret_cast<const char*>(u8"/音乐/歌.mp3"));
}

}  // namespace
}  // namespace lumelo
