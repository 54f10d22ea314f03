// The native player movie on real libmpv (no audio or video output), with
// media made by ffmpeg, local, over loopback HTTP and from a loopback RTMP
// source.
#include "streams/flash/player_movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "event_wait.h"
#include "media_server.h"
#include "rtmp_source.h"
#include "streams/flash/flv_metadata.h"
#include "streams/flash/movie_text.h"
#include "player_test_options.h"
#include "temp_dir.h"
#include "test_media.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

using test::TestMedia;
using test::TestMediaKind;
using test::WaitUntil;
using test::gbkPath;
using test::kQuiet;

// Wraps one real PlayerMovie and records, in order, every status code it emits, so tests can check
// NetStream sequences as well as variables.
class PlayerMovieTest : public ::testing::Test {
 protected:
  PlayerMovieTest() {
    // Connected in the constructor so that statuses from a test's very first load are already
    // recorded.
    QObject::connect(&movie_, &PlayerMovie::status, [this](const QString& code) { statuses_.push_back(code.toStdString()); });
  }
  std::string var(const char* name) { return movie_.variable(name); }
  // Polls until playzt equals the value or ms milliseconds pass, and returns false on timeout so
  // callers can ASSERT on it.
  bool playztIs(const char* value, int ms = 5000) {
    return WaitUntil([&] { return var("playzt") == value; }, ms);
  }
  // Playing, with the metadata in.
  bool playingWithMetadata(int ms = 5000) {
    // playzt can be 1 before the duration is known; a non-empty znow shows that the metadata has
    // been read.
    return WaitUntil([&] { return var("playzt") == "1" && !var("znow").empty(); }, ms);
  }

  PlayerMovie movie_{kQuiet};
  std::vector<std::string> statuses_;
};

// A fresh movie answers qbfzt with "0.0" in a string element, and the two time queries with an
// empty string element rather than an empty answer.
TEST_F(PlayerMovieTest, StartsEmpty) {
  EXPECT_EQ(var("playzt"), "0");
  EXPECT_EQ(var("playhcjd"), "0");
  EXPECT_EQ(var("kuaijinsz"), "0");
  EXPECT_EQ(movie_.callFunction(InvokeRequest("qbfzt")), "<string>0.0</string>");
  EXPECT_EQ(movie_.callFunction(InvokeRequest("qbfzsj")), "<string></string>");
  EXPECT_EQ(movie_.callFunction(InvokeRequest("qbfsjwb")), "<string></string>");
}

TEST_F(PlayerMovieTest, AnswersEveryQueryOfAPlayingFlv) {
  const std::string flv = gbkPath(TestMedia(TestMediaKind::Flv));
  movie_.setVariable("flvurl", flv);
  ASSERT_TRUE(playingWithMetadata());
  // Waiting for Buffer.Full lets the answers below describe steady playback rather than the
  // start-up.
  ASSERT_TRUE(WaitUntil([&] { return var("zttext") == "NetStream.Buffer.Full"; }, 3000));
  const auto ask = [&](const char* callback) { return movie_.callFunction(InvokeRequest(callback)); };
  EXPECT_EQ(ask("qurl"), "<string>" + flv + "</string>");
  EXPECT_EQ(ask("qbfzt"), "<string>1.0</string>");
  EXPECT_EQ(ask("qbfzsj"), "<string>00:04</string>");
  const std::string now = AnswerText(ask("qbfsj"));
  // Only a moment has passed, so the position may read either second.
  EXPECT_TRUE(now == "00:00" || now == "00:01") << now;
  EXPECT_EQ(AnswerText(ask("qbfsjwb")), AnswerText(ask("qbfsj")) + "/00:04");
  EXPECT_EQ(ask("flvbfzt"), "<string>NetStream.Buffer.Full</string>");
  EXPECT_EQ(ask("zsj"), "<string>4.0</string>");
  // bfsj is compared with the seconds part of the MM:SS text; for example, "00:01" gives "01"
  // after substr(3), which is 1.
  EXPECT_EQ(LeadingInteger(AnswerText(ask("bfsj"))), LeadingInteger(now.substr(3)));
  EXPECT_EQ(ask("bfhc"), "<string>100.0</string>");
  // An unknown callback, and a request not wrapped in invoke XML, both get the empty answer, not
  // an empty string element.
  EXPECT_EQ(ask("nosuch"), "");
  EXPECT_EQ(movie_.callFunction("qbfzt"), "");
  EXPECT_EQ(statuses_.front(), "NetStream.Play.Start");
  // Local key frames are known too; variables can be read by name.
  const std::string keys = var("flvkeysz");
  // The test FLV has four key frames, so the comma-separated list holds three commas.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), ',') + 1, 4) << keys;
  EXPECT_EQ(var("filename"), flv);
}

// While playing, "play" toggles between states 1 and 2. "stop" gives 0 and an inactive engine,
// "play" while stopped loads the file again, and any other value stops.
TEST_F(PlayerMovieTest, PlaykzPausesResumesStopsAndReloads) {
  movie_.setVariable("flvurl", gbkPath(TestMedia(TestMediaKind::Flv)));
  ASSERT_TRUE(playztIs("1"));
  movie_.setVariable("playkz", "play");
  EXPECT_EQ(var("playzt"), "2");
  EXPECT_TRUE(movie_.engine().isPaused());
  movie_.setVariable("playkz", "play");
  EXPECT_EQ(var("playzt"), "1");
  EXPECT_FALSE(movie_.engine().isPaused());
  movie_.setVariable("playkz", "stop");
  EXPECT_EQ(var("playzt"), "0");
  EXPECT_FALSE(movie_.engine().isActive());
  statuses_.clear();
  movie_.setVariable("playkz", "play");  // stopped: plays the file again from its start
  EXPECT_EQ(var("playzt"), "1");
  ASSERT_TRUE(WaitUntil([&] { return !statuses_.empty(); }, 5000));
  EXPECT_EQ(statuses_.front(), "NetStream.Play.Start");
  // A position under 2 s after the restart shows that playback began again from the start rather
  // than resuming where it stopped.
  EXPECT_LT(LeadingInteger(var("t3")), 2);
  movie_.setVariable("playkz", "anything");
  EXPECT_EQ(var("playzt"), "0");
}

TEST_F(PlayerMovieTest, TheEndStopsWithTheTimeAtTheDuration) {
  movie_.setVariable("flvurl", gbkPath(TestMedia(TestMediaKind::Flv)));
  ASSERT_TRUE(playingWithMetadata());
  movie_.setVariable("playkj", "3");  // not over HTTP: a plain seek
  // The seek runs the 4 s clip to its end, where playzt falls back to 0.
  ASSERT_TRUE(WaitUntil([&] { return var("playzt") == "0"; }, 5000)) << var("zttext");
  EXPECT_EQ(var("zttext"), "NetStream.Buffer.Empty");
  EXPECT_EQ(var("nowtext"), "00:04/00:04");
  EXPECT_EQ(movie_.answer("bfsj"), "4.0");
  // The end is signalled by these three statuses in this order, after the seek's own Seek.Notify.
  const std::vector<std::string> tail(statuses_.end() - 3, statuses_.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"NetStream.Play.Stop", "NetStream.Buffer.Flush", "NetStream.Buffer.Empty"}));
  EXPECT_NE(std::find(statuses_.begin(), statuses_.end(), "NetStream.Seek.Notify"), statuses_.end());
}

// Each address fails in its own way: a missing file, bytes that are not media, two lavfi forms,
// and an RTMP port nobody listens on. Each must end in state 4 with StreamNotFound within 3 s.
TEST_F(PlayerMovieTest, UnplayableStreamsAreNotFound) {
  const std::string cases[] = {"/nonexistent/clip.flv", gbkPath(TestMedia(TestMediaKind::Garbage)),
                               "lavfi://testsrc", "av://lavfi:sine", "rtmp://127.0.0.1:" + std::to_string(test::UnusedLoopbackPort()) + "/app|live"};
  for (const std::string& address : cases) {
    movie_.setVariable("flvurl", address);
    EXPECT_TRUE(playztIs("4", 3000)) << address;
    EXPECT_EQ(var("zttext"), "NetStream.Play.StreamNotFound") << address;
  }
}

TEST_F(PlayerMovieTest, LoadsPairsAndAddressesWithBars) {
  const std::filesystem::path flv = TestMedia(TestMediaKind::Flv);
  // Three parts: the first is played as a whole address.
  movie_.setVariable("flvurl", gbkPath(flv) + "|a|b");
  ASSERT_TRUE(playztIs("1"));
  EXPECT_EQ(var("filename"), gbkPath(flv));
  // filename keeps the GBK text it was given, while the engine's target holds the native path.
  EXPECT_EQ(movie_.engine().target().url, flv.string());
  // A pair of a folder and a file name is played as the file.
  test::MediaServer server(flv.parent_path());
  const std::string folder = server.url("");
  movie_.setVariable("flvurl", folder + "|" + flv.filename().string());
  // playzt is already 1 from the first file, so the wait also needs the engine to report the new
  // load.
  ASSERT_TRUE(WaitUntil([&] { return var("playzt") == "1" && movie_.engine().isLoaded(); }, 5000));
  // The folder URL and the file name are joined into one server URL.
  EXPECT_EQ(var("filename"), server.url(flv.filename().string()));
}

// "東" and "億" end in the byte of "|" (96 7C, 83 7C): only a bar between
// characters splits the value.
TEST_F(PlayerMovieTest, ABarInsideAChineseCharacterSplitsNothing) {
  const std::filesystem::path mp4 = TestMedia(TestMediaKind::Mp4);
  test::TempDir dir;
  // The literal's bytes are GBK; the file on disk is created under its UTF-8 name.
  std::filesystem::copy_file(mp4, dir.path() / Utf8FromGbk("東京.mp4"));
  // The folder ends in "/", so the pair joins as folder plus name with no added separator.
  const std::string folder = gbkPath(dir.path()) + "/";
  movie_.setVariable("flvurl", folder + "|東京.mp4");
  ASSERT_TRUE(playztIs("1"));
  EXPECT_EQ(var("filename"), folder + "東京.mp4");
  EXPECT_EQ(movie_.engine().target().url, (dir.path() / Utf8FromGbk("東京.mp4")).string());
  ASSERT_TRUE(WaitUntil([&] { return movie_.engine().isLoaded(); }, 5000));
  EXPECT_EQ(var("playzt"), "1");

  movie_.setVariable("flvurl", "http://127.0.0.1:" + std::to_string(test::UnusedLoopbackPort()) + "/media/|東億.flv");
  // The last 9 bytes are "/" plus the two 2-byte GBK characters plus ".flv". Nothing listens on
  // the port, so only the building of the name is checked.
  EXPECT_EQ(var("filename").substr(var("filename").size() - 9), "/東億.flv");
  movie_.setVariable("flvurl", "rtmp://127.0.0.1:" + std::to_string(test::UnusedLoopbackPort()) + "/app|觸質纜");
  // The part after the bar becomes the RTMP playpath, converted to UTF-8.
  EXPECT_EQ(movie_.engine().target().rtmpPlaypath, Utf8FromGbk("觸質纜"));
  movie_.setVariable("playkz", "stop");
}

TEST_F(PlayerMovieTest, VolumeIsClamped) {
  const struct {
    const char* given;
    double kept;
  } cases[] = {{"40", 40}, {"150", 100}, {"-5", 0}, {"abc", 0}, {"100", 100}};
  for (const auto& c : cases) {
    movie_.setVariable("playvolume", c.given);
    // value_or(-1) makes a missing volume property fail every row instead of matching the 0 rows.
    // Values are kept within 0..100, and text that is not a number gives 0.
    EXPECT_DOUBLE_EQ(movie_.engine().doubleProperty("volume").value_or(-1), c.kept) << c.given;
  }
}

// playzt belongs to the movie, and setting it from outside is ignored, while an unknown name such
// as "other" is stored and read back.
TEST_F(PlayerMovieTest, StateVariablesCannotBeSetByTheHost) {
  movie_.setVariable("playzt", "3");
  movie_.setVariable("other", "x");
  EXPECT_EQ(var("playzt"), "0");
  EXPECT_EQ(var("other"), "x");
}

TEST_F(PlayerMovieTest, LongMediaShowsItsDurationInMinutes) {
  movie_.setVariable("flvurl", gbkPath(TestMedia(TestMediaKind::HourWav)));
  ASSERT_TRUE(playingWithMetadata());
  // 3720 s is shown as 62:00, not in hours, and zsj answers in seconds with ".0".
  EXPECT_EQ(var("znow"), "62:00");
  EXPECT_EQ(movie_.answer("zsj"), "3720.0");
}

// --- seeking over HTTP ---------------------------------------------------------------

TEST_F(PlayerMovieTest, HttpSeekAsksForTheFileFromTheKeyFramesBytePosition) {
  const std::filesystem::path flv = TestMedia(TestMediaKind::Flv);
  std::ifstream in(flv, std::ios::binary);
  const auto meta = ReadFlvMetadata(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  ASSERT_TRUE(meta);
  const std::vector<double>& keys = meta->keyframePositions;
  // The test FLV's metadata lists exactly four key-frame byte positions, which the expectations
  // below index into.
  ASSERT_EQ(keys.size(), 4u);

  test::MediaServer server(flv.parent_path());
  const std::string name = flv.filename().string();
  // As the classifier hands HTTP FLV over: folder, bar, file name.
  movie_.setVariable("flvurl", server.url("") + "|" + name);
  movie_.setVariable("playkj", "2");  // before the metadata: nothing happens
  ASSERT_TRUE(playingWithMetadata());
  EXPECT_EQ(var("znow"), "00:04");
  // The key-frame index comes from the 4 s duration, the 2 s target and the four key frames.
  movie_.setVariable("playkj", "2");
  // Key frame floor(4 x 2 / 4) = 2 of the list.
  const std::string expected = std::to_string(static_cast<long long>(keys[2]));
  EXPECT_EQ(var("kuaijinsz"), expected);
  // The movie reports state 2 while the new request loads, and returns to 1 once the jumped-to
  // stream plays.
  EXPECT_EQ(var("playzt"), "2");
  ASSERT_TRUE(WaitUntil([&] { return var("playzt") == "1"; }, 5000));
  // The engine's request, and the movie's read of the new stream's head
  // for metadata.
  int seeks = 0;
  for (const auto& r : server.requests()) {
    // Requests without a start query are the initial full-file loads.
    if (r.start.empty()) continue;
    ++seeks;
    // Every ranged request must name the same file, starting at the key frame's byte.
    EXPECT_EQ(r.path + "?start=" + r.start, "/media/" + name + "?start=" + expected);
  }
  EXPECT_GE(seeks, 1);
  // The stream carries its own times: the position is where it jumped to.
  ASSERT_TRUE(WaitUntil([&] { return LeadingInteger(var("t3")) >= 2; }, 3000)) << var("t3");
  EXPECT_EQ(var("filename"), server.url(name));
  EXPECT_EQ(var("znow"), "00:04");  // kept: the partial stream has no metadata
  // Past the end: the last key frame.
  movie_.setVariable("playkj", "10");
  // floor(4 x 10 / 4) = 10 is past the last index, so the last key frame, index 3, is used.
  EXPECT_EQ(var("kuaijinsz"), std::to_string(static_cast<long long>(keys[3])));
}

// A key-frame position of 1e300 in the metadata is no position: it is left
// out of the list, and no seek asks for a negative or giant byte.
TEST_F(PlayerMovieTest, HttpSeekNeverAsksForAPositionOutsideTheFile) {
  const std::filesystem::path flv = TestMedia(TestMediaKind::Flv);
  std::ifstream in(flv, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
  const std::size_t list = bytes.find("filepositions");
  ASSERT_NE(list, std::string::npos);
  // The third element of the strict array: marker, count, then 9 bytes each.
  const std::size_t third = list + 13 + 1 + 4 + 2 * 9 + 1;
  const double huge = 1e300;
  std::uint64_t bits;
  std::memcpy(&bits, &huge, 8);
  // The double is written most significant byte first, as AMF0 numbers are stored.
  for (int i = 0; i < 8; ++i) bytes[third + i] = static_cast<char>(bits >> ((7 - i) * 8) & 0xFF);
  test::TempDir dir;
  dir.write("hostile.flv", bytes);
  test::MediaServer server(dir.path());
  movie_.setVariable("flvurl", server.url("") + "|hostile.flv");
  ASSERT_TRUE(playingWithMetadata());
  const std::string keys = var("flvkeysz");
  // With the bad entry dropped, three positions remain, so there are two commas.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), ','), 2) << keys;
  // Three seeks in a row, the last past the end, so every index path is used.
  for (const char* at : {"2", "3", "10"}) movie_.setVariable("playkj", at);
  ASSERT_TRUE(WaitUntil([&] { return var("playzt") == "1"; }, 5000));
  int seeks = 0;
  for (const auto& r : server.requests()) {
    if (r.start.empty()) continue;
    ++seeks;
    EXPECT_EQ(r.start.find('-'), std::string::npos) << r.start;
    // Each start must be non-negative and lie inside the file's bytes.
    EXPECT_LT(std::stoll(r.start), static_cast<long long>(bytes.size())) << r.start;
  }
  EXPECT_GE(seeks, 1);
}

// An MP4 has no key-frame list, so the seek goes through the engine. No request carries a start
// query, and kuaijinsz stays 0.
TEST_F(PlayerMovieTest, HttpSeekWithoutKeyFramesSeeksTheStream) {
  const std::filesystem::path mp4 = TestMedia(TestMediaKind::Mp4);
  test::MediaServer server(mp4.parent_path());
  movie_.setVariable("flvurl", server.url(mp4.filename().string()));
  ASSERT_TRUE(playingWithMetadata());
  EXPECT_EQ(var("znow"), "00:03");
  movie_.setVariable("playkj", "2");
  ASSERT_TRUE(WaitUntil([&] { return LeadingInteger(var("t3")) >= 2; }, 3000));
  for (const auto& r : server.requests()) EXPECT_EQ(r.start, "");
  EXPECT_EQ(var("kuaijinsz"), "0");
}

// --- RTMP -------------------------------------------------------------------------------

// Both ends need RTMP: libmpv to play, the ffmpeg CLI to serve.
bool hasRtmp(PlayerMovie& movie) {
  // protocol-list is a libmpv property; a substring match on rtmp is enough here.
  const std::string protocols = movie.engine().stringProperty("protocol-list").value_or("");
  return protocols.find("rtmp") != std::string::npos && test::FfmpegHasRtmp();
}

TEST_F(PlayerMovieTest, PlaysAStreamFromAnRtmpConnection) {
  if (!hasRtmp(movie_)) GTEST_SKIP() << "this libmpv or ffmpeg has no RTMP";
  test::RtmpSource source(TestMedia(TestMediaKind::Flv), "live", "channel");
  ASSERT_TRUE(source.start());
  const std::string connection = source.connection();
  // The pair is split into the connection address, kept as filename, and the stream name, which
  // becomes the playpath.
  movie_.setVariable("flvurl", connection + "|channel");
  const bool playing = WaitUntil([&] { return var("zttext") == "NetStream.Buffer.Full" && var("playzt") == "1"; }, 8000);
  EXPECT_TRUE(playing) << var("zttext") << " " << var("playzt");
  EXPECT_EQ(var("filename"), connection);
  EXPECT_EQ(movie_.engine().target().rtmpPlaypath, "channel");
  EXPECT_TRUE(WaitUntil([&] { return LeadingInteger(var("t3")) >= 1; }, 5000));
  movie_.setVariable("playkz", "stop");
}

}  // namespace
}  // namespace lumelo
