/*
 * Checks the built-in channel list against a deployment whose four stream servers have distinct
 * test names. It checks the CRLF framing, that no placeholder is left and that every line has
 * three bar-separated fields. It also checks that each stream line begins with its own scheme's
 * server and that each line survives a GBK round trip. It counts lines per scheme, then feeds the
 * text to the list reader to count the entries it yields.
 */
#include "data/builtin_channel_list.h"

#include <gtest/gtest.h>

#include <map>

#include "shell/list_file_reader.h"
#include "shell/playlist_store.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

TEST(BuiltInChannelList, HasTheExpectedLinesOnTheDeploymentServers) {
  // Distinct server names let each stream line be matched to its own scheme's server.
  Deployment d = Deployment::defaults();
  d.mmsStreamServer = "mms.test";
  d.rtmpStreamServer = "rtmp.test";
  d.httpStreamServer = "http.test";
  d.rtspStreamServer = "rtsp.test";
  const std::string text = BuiltInChannelList(d);
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(FindText(text, "%"), std::string::npos) << "a placeholder was left";

  std::map<std::string, int> schemes;
  int lines = 0;
  // Splits on CRLF; a final line without its terminator would fail the `ASSERT_NE`.
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(pos, end - pos);
    pos = end + 2;
    ++lines;
    ASSERT_EQ(line.find('\n'), std::string::npos);
    // The key is the text before "://"; a line without one is keyed by its whole text, which would
    // break the map comparison below.
    ++schemes[line.substr(0, line.find("://"))];
    // Three fields; the stream lines name the deployment's servers.
    int bars = 0;
    for (char c : line) bars += c == '|';
    EXPECT_EQ(bars, 2) << line;
    for (const char* scheme : {"mms", "rtmp", "http", "rtsp"}) {
      // `rfind` from position 0 is a starts-with test.
      if (line.rfind(std::string(scheme) + "://", 0) == 0) {
        EXPECT_EQ(line.find(std::string(scheme) + "://" + scheme + ".test"), 0u) << line;
      }
    }
    // A line that changes when converted to UTF-8 and back is not valid GBK.
    EXPECT_EQ(GbkFromUtf8(Utf8FromGbk(line)), line) << "not clean GBK";
  }
  EXPECT_EQ(lines, 265);
  EXPECT_EQ(schemes, (std::map<std::string, int>{{"wty", 40}, {"yxd", 32}, {"cmp", 2}, {"uus", 3}, {"mms", 76},
                                                   {"rtmp", 60}, {"http", 37}, {"rtsp", 15}}));

  // Every line but the rtsp ones gives one entry, each with a name.
  PlaylistStore store;
  ReadListText(store, text, d);
  // The reader yields no entry for the 15 rtsp lines.
  EXPECT_EQ(store.size(), 265 - 15);
  for (const auto& e : store.entries()) EXPECT_FALSE(e.title.empty()) << e.address;
  EXPECT_EQ(store.at(0).detail, "天翼电视");
}

}  // namespace
}  // namespace lumelo
