/*
 * Checks IsNetworkAddress against a table. Http, https, mms, rtsp and rtmp addresses with a host
 * count as network addresses in any letter case, including an rtmpe scheme, a non-ASCII host and a
 * "|" in the path. Empty hosts, one slash, local paths, other schemes, control characters and a
 * leading space do not.
 */
#include <gtest/gtest.h>

#include "streams/network_address.h"

namespace lumelo {
namespace {

TEST(NetworkAddressTest, OnlyStreamsOnTheNetwork) {
  const struct {
    const char* address;
    bool network;
  } cases[] = {
      {"http://h/a.mp4", true},
      {"HTTPS://h:8080/a.flv?x=1", true},
      {"mms://h/live", true},
      {"rtsp://h:554/51", true},
      {"rtmp://h/app/stream", true},
      {"RtmpE://h/app", true},
      {"http://中文.cn/视频.flv", true},
      {"http://127.0.0.1:8/|clip.flv", true},
      {"", false},
      {"http://", false},
      {"http:///etc/passwd", false},
      {"http:/h/a.mp4", false},
      {"httpfoo.f4v", false},
      {"file:///etc/passwd", false},
      {"/etc/passwd", false},
      {"C:\\a.mp4", false},
      {"C:/a.mp4", false},
      {"a.mp4", false},
      {"mp3://song", false},
      {"zevo://hd@5/", false},
      {"mtv://a/b", false},
      {"101", false},
      {"ftp://h/a.mp4", false},
      {"smb://h/share/a.mp4", false},
      {"dvd://1", false},
      {"http://h/a\r\n.mp4", false},
      {"http://h/a\n#EXTINF", false},
      {"http://h/a\x7f.mp4", false},
      {" http://h/a.mp4", false},
  };
  for (const auto& c : cases) {
    // The trace names the failing address, since each expectation alone shows only two booleans.
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsNetworkAddress(c.address), c.network);
  }
}

}  // namespace
}  // namespace lumelo
