// The media-control adapter on real libmpv (no audio or video output) with
// media made by ffmpeg, local and served over loopback HTTP.
#include "streams/wmp/media_control.h"

#include <QElapsedTimer>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "event_wait.h"
#include "media_server.h"
#include "rtmp_source.h"
#include "streams/wmp/cached_file_bytes.h"
#include "temp_dir.h"
#include "player_test_options.h"
#include "test_media.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

using test::TestMedia;
using test::TestMediaKind;
using test::WaitUntil;
using test::gbkPath;
using test::kQuiet;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, because
// the stream fails at once.
std::string fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every playState the control reported, in order.
struct StateLog {
  // Connects in the constructor, so every state from the first setURL onward is logged in the
  // order it was emitted.
  explicit StateLog(MediaControl& c) {
    QObject::connect(&c, &MediaControl::playStateChanged, [this](int s) { states.push_back(s); });
  }
  std::vector<int> states;
};

// Polls through WaitUntil until the control reports `state` or `ms` milliseconds pass, and returns
// whether it got there.
bool reaches(MediaControl& c, int state, int ms) {
  return WaitUntil([&] { return c.playState() == state; }, ms);
}

TEST(MediaControl, StateSequenceOpenPlayPauseResumeSeekEndStopped) {
  MediaControl c(kQuiet);
  ASSERT_TRUE(c.isValid());
  StateLog log(c);
  c.setURL(gbkPath(TestMedia(TestMediaKind::Mp3)), AddressOrigin::kLocal);
  // The state is already kTransitioning when setURL returns, before the engine has opened
  // anything.
  EXPECT_EQ(c.playState(), MediaControl::kTransitioning);
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000));
  c.controls().pause();
  EXPECT_EQ(c.playState(), MediaControl::kPaused);
  c.controls().play();
  EXPECT_EQ(c.playState(), MediaControl::kPlaying);
  c.controls().setCurrentPosition(2.6);
  // Seeks to 2.6 s in the three-second tone. The wait ends either when the position passes 2.5 or
  // when the control has left kPlaying (3) because the media ended.
  ASSERT_TRUE(WaitUntil([&] { return c.controls().currentPosition() >= 2.5 || c.playState() != 3; }, 3000));
  ASSERT_TRUE(reaches(c, MediaControl::kStopped, 5000));
  // The asserts above show that 9 is kTransitioning, 3 kPlaying, 2 kPaused and 1 kStopped. The 8
  // comes between the end of the media and kStopped, and the seek adds no state of its own.
  EXPECT_EQ(log.states, (std::vector<int>{9, 3, 2, 3, 8, 1}));
  // Once stopped at the end, the position string is empty.
  EXPECT_EQ(c.controls().currentPositionString(), "");
  EXPECT_EQ(c.currentMedia().durationString(), "00:03");  // kept after the end
}

struct PlayCase {
  TestMediaKind kind;
  bool overHttp;
  const char* fileType;
};

class MediaControlPlays : public ::testing::TestWithParam<PlayCase> {};

TEST_P(MediaControlPlays, OpensPlaysAndEnds) {
  const PlayCase& p = GetParam();
  const std::filesystem::path file = TestMedia(p.kind);
  std::unique_ptr<test::MediaServer> server;
  // Local cases pass the file's path. HTTP cases serve the file's folder on loopback and use the
  // server's address instead.
  std::string address = gbkPath(file);
  if (p.overHttp) {
    server = std::make_unique<test::MediaServer>(file.parent_path());
    address = server->url(file.filename().string());
  }
  MediaControl c(kQuiet);
  StateLog log(c);
  // The origin follows where the address points: kNetwork for the served file and kLocal for the
  // path.
  c.setURL(address, p.overHttp ? AddressOrigin::kNetwork : AddressOrigin::kLocal);
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 8000)) << address << " state " << c.playState();
  EXPECT_GT(c.currentMedia().duration(), 0.5);
  EXPECT_EQ(c.currentMedia().getItemInfo("FileType"), p.fileType);
  // SourceURL reports the address exactly as it was given.
  EXPECT_EQ(c.currentMedia().getItemInfo("SourceURL"), address);
  EXPECT_EQ(c.network().bufferingProgress(), 100);
  // Seeks to 0.3 s before the end so that the end comes quickly.
  c.controls().setCurrentPosition(c.currentMedia().duration() - 0.3);
  ASSERT_TRUE(reaches(c, MediaControl::kStopped, 8000));
  // Only the ends of the log are fixed: it starts with 9 (transitioning) and finishes with 8 and
  // then 1 (stopped), whatever came between.
  ASSERT_GE(log.states.size(), 3u);
  EXPECT_EQ(log.states.front(), 9);
  EXPECT_EQ(log.states[log.states.size() - 2], 8);
  EXPECT_EQ(log.states.back(), 1);
}

INSTANTIATE_TEST_SUITE_P(Media, MediaControlPlays,
                         ::testing::Values(PlayCase{TestMediaKind::Mp3, false, "mp3"},
                                           PlayCase{TestMediaKind::Mp3, true, "mp3"},
                                           PlayCase{TestMediaKind::MonoWav, false, "wav"},
                                           PlayCase{TestMediaKind::Flv, true, "flv"},
                                           PlayCase{TestMediaKind::Mp4, true, "mp4"},
                                           PlayCase{TestMediaKind::Wmv, false, "wmv"},
                                           PlayCase{TestMediaKind::Wmv, true, "wmv"}),
                         [](const auto& info) {
                           // Builds test names such as "3_http_flv" from the index, the transport
                           // and the file type. The index keeps two cases of the same kind and
                           // transport apart.
                           return std::to_string(info.index) + (info.param.overHttp ? "_http_" : "_file_") +
                                  info.param.fileType;
                         });

// Each address must fail to kReady within a second rather than hang. The cases are a missing file,
// an empty file, a garbage file, a folder, a port with nothing listening, refused engine schemes,
// standard input, and a peer-to-peer movie address.
TEST(MediaControl, NotPlayableAddressesReachReadyWithinASecond) {
  test::TempDir dir;
  const std::string cases[] = {
      gbkPath(dir.path() / "missing.mp3"),
      gbkPath(TestMedia(TestMediaKind::Empty)),
      gbkPath(TestMedia(TestMediaKind::Garbage)),
      gbkPath(dir.path()),
      "http://127.0.0.1:" + std::to_string(test::UnusedLoopbackPort()) + "/a.mp3",
      "av://lavfi:sine",
      "lavfi://sine",
      "edl://" + gbkPath(TestMedia(TestMediaKind::Mp3)) + ",0,1",
      "memory://ID3",
      "fd://0",
      "-",
      "http://web.test/liveurl/uus.swf?type=uuseelive&Guid={81A87E1D-0000-0000-FFFF-FFFFFFFFFF14}",
  };
  // One control is reused for every address, so each setURL starts from the previous failure.
  MediaControl c(kQuiet);
  for (const std::string& address : cases) {
    QElapsedTimer timer;
    timer.start();
    c.setURL(address, AddressOrigin::kLocal);
    EXPECT_TRUE(reaches(c, MediaControl::kReady, 1000)) << address << " state " << c.playState();
    EXPECT_LT(timer.elapsed(), 1000) << address;
  }
}

TEST(MediaControl, RefusedSchemesNeverReachTheEngine) {
  MediaControl c(kQuiet);
  // Refused addresses leave the engine inactive and set kReady before setURL returns, with no
  // waiting.
  for (const char* address : {"av://lavfi:sine", "lavfi://sine", "edl://a.mp3,0,1", "memory://x"}) {
    c.setURL(address, AddressOrigin::kLocal);
    EXPECT_FALSE(c.engine().isActive()) << address;
    EXPECT_EQ(c.playState(), MediaControl::kReady) << address;
  }
}

TEST(MediaControl, StopThenPlayStartsAgainFromTheBeginning) {
  MediaControl c(kQuiet);
  c.setURL(gbkPath(TestMedia(TestMediaKind::Mp3)), AddressOrigin::kLocal);
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000));
  // Seeks to 2.0 first, so that the restart from the beginning can be told apart from a resume.
  c.controls().setCurrentPosition(2.0);
  ASSERT_TRUE(WaitUntil([&] { return c.controls().currentPosition() >= 1.9; }, 3000));
  c.controls().stop();
  EXPECT_EQ(c.playState(), MediaControl::kStopped);
  // Pumps events for 100 ms, so any engine event queued before the stop gets its chance to move
  // the state.
  test::Pump(100);
  EXPECT_EQ(c.playState(), MediaControl::kStopped);  // no late event undoes the stop
  c.controls().play();
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000));
  // play after stop starts below 1.5 s, not from the 2.0 s where it stopped.
  EXPECT_LT(c.controls().currentPosition(), 1.5);
  // setURL with an empty address returns the control to kUndefined and clears SourceURL.
  c.setURL("");
  EXPECT_EQ(c.playState(), MediaControl::kUndefined);
  EXPECT_EQ(c.currentMedia().getItemInfo("SourceURL"), "");
}

TEST(MediaControl, VolumeIsClampedAndMuteReachesTheEngine) {
  MediaControl c(kQuiet);
  // Volume is clamped to 0..100 and reaches the engine's "volume" property. value_or(-1) makes a
  // missing property fail the check.
  const struct {
    int given, kept;
  } cases[] = {{40, 40}, {150, 100}, {-3, 0}, {100, 100}, {0, 0}};
  for (const auto& v : cases) {
    c.settings().setVolume(v.given);
    EXPECT_EQ(c.settings().volume(), v.kept);
    EXPECT_DOUBLE_EQ(c.engine().doubleProperty("volume").value_or(-1), v.kept);
  }
  c.settings().setMute(true);
  // The two checks give value_or opposite defaults, so a missing "mute" property fails one of
  // them.
  EXPECT_TRUE(c.engine().flagProperty("mute").value_or(false));
  c.settings().setMute(false);
  EXPECT_FALSE(c.engine().flagProperty("mute").value_or(true));
  // Balance is clamped to -100..100, so -250 becomes -100.
  c.settings().setBalance(-250);
  EXPECT_EQ(c.settings().balance(), -100);
}

TEST(MediaControl, TitleAndAuthorComeFromTagsOrTheFileName) {
  MediaControl c(kQuiet);
  c.setURL(gbkPath(TestMedia(TestMediaKind::Mp3)), AddressOrigin::kLocal);
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000));
  // Title and author come from the MP3's tags, and Bitrate is empty here.
  EXPECT_EQ(c.currentMedia().getItemInfo("Title"), "Tone");
  EXPECT_EQ(c.currentMedia().getItemInfo("author"), "Lumelo Test");
  EXPECT_EQ(c.currentMedia().getItemInfo("Bitrate"), "");
  const std::filesystem::path wav = TestMedia(TestMediaKind::MonoWav);
  c.setURL(gbkPath(wav), AddressOrigin::kLocal);
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000));
  // The WAV has no tags, so the title is the file name without its extension and the author is
  // empty.
  EXPECT_EQ(c.currentMedia().getItemInfo("Title"), wav.stem().string());
  EXPECT_EQ(c.currentMedia().getItemInfo("Author"), "");
  // A Chinese name whose second byte is a backslash in GBK ("乗" is 81 5C).
  test::TempDir dir;
  // Utf8FromGbk gives the file system's UTF-8 name, and gbkPath turns it back into GBK for setURL.
  // The title must come out as the whole stem, not cut at the trail byte that reads as a
  // backslash.
  const std::filesystem::path chinese = dir.path() / Utf8FromGbk("乗曲.wav");
  std::filesystem::copy_file(wav, chinese);
  c.setURL(gbkPath(chinese), AddressOrigin::kLocal);
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000));
  EXPECT_EQ(c.currentMedia().getItemInfo("Title"), "乗曲");
}

TEST(MediaControl, PlayCountPlaysTheUrlAgain) {
  MediaControl c(kQuiet);
  StateLog log(c);
  // With a play count of 2 the file plays twice, back to back. Each run ends with 8 before the
  // next 9, and only after the second run does the control stop.
  c.settings().setPlayCount(2);
  c.setURL(gbkPath(TestMedia(TestMediaKind::MonoWav)), AddressOrigin::kLocal);
  // Waits for at least six logged states and the stopped state (1). The expected log has seven
  // entries.
  ASSERT_TRUE(WaitUntil([&] { return log.states.size() >= 6 && c.playState() == 1; }, 6000));
  EXPECT_EQ(log.states, (std::vector<int>{9, 3, 8, 9, 3, 8, 1}));
}

// A player movie's address plays the stream its query names and reads as
// "swf" media; a peer-to-peer movie fails like any unplayable media.
TEST(MediaControl, PlayerMovieAddressesPlayTheirStreamAsSwf) {
  const std::filesystem::path mp3 = TestMedia(TestMediaKind::Mp3);
  test::MediaServer server(mp3.parent_path());
  // The stream's real address travels in the movie's "src" query parameter, among other parameters
  // and a trailing "&".
  const std::string movie = "http://web.test/ftv/cmpn.swf?src=" + server.url(mp3.filename().string()) +
                            "&skin=etv.jpg&auto_play=1&";
  MediaControl c(kQuiet);
  // setURL here is given no origin.
  c.setURL(movie);
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000));
  EXPECT_EQ(c.currentMedia().getItemInfo("FileType"), "swf");
  EXPECT_EQ(c.currentMedia().getItemInfo("SourceURL"), movie);
  // URL() keeps the movie's address, not the address of the stream it plays.
  EXPECT_EQ(c.URL(), movie);
  // A "liveurl" peer-to-peer movie fails to kReady before setURL returns, yet FileType still reads
  // "swf".
  c.setURL("http://web.test/liveurl/uus.swf?skin=live.swf&Guid={81A87E1D-0000-0000-FFFF-FFFFFFFFFF14}");
  EXPECT_EQ(c.playState(), MediaControl::kReady);
  EXPECT_EQ(c.currentMedia().getItemInfo("FileType"), "swf");
}

// Template C: the movie connects to its "rtmp" address and plays "src" there.
TEST(MediaControl, PlayerMovieWithAnRtmpStreamPlaysIt) {
  MediaControl c(kQuiet);
  // The engine's "protocol-list" property shows whether this libmpv can play RTMP, and ffmpeg must
  // also be able to serve RTMP for the local source.
  const std::string protocols = c.engine().stringProperty("protocol-list").value_or("");
  if (protocols.find("rtmp") == std::string::npos || !test::FfmpegHasRtmp())
    GTEST_SKIP() << "this libmpv or ffmpeg has no RTMP";
  // Serves the FLV under application "45" and stream "stream4".
  test::RtmpSource source(TestMedia(TestMediaKind::Flv), "45", "stream4");
  ASSERT_TRUE(source.start());
  // The "rtmp" parameter gives the connection with a trailing slash and "src" gives the play path.
  // The slash does not reach the application name.
  c.setURL("http://web.test/ftv/cmpn.swf?src=stream4&rtmp=" + source.connection() + "/&skins=etv.jpg&auto_play=1&");
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 8000)) << c.playState();
  EXPECT_EQ(c.currentMedia().getItemInfo("FileType"), "swf");
  // The engine's target keeps the application and the play path apart rather than joining them
  // into one url.
  EXPECT_EQ(c.engine().target().rtmpApp, "45");
  EXPECT_EQ(c.engine().target().rtmpPlaypath, "stream4");
  c.controls().stop();
}

// The movie's connection pair is split at the bar between its halves, not
// at the trail byte of "東" (96 7C) in the application's name.
TEST(MediaControl, PlayerMovieConnectionPairSplitsOnCharacterBoundaries) {
  MediaControl c(kQuiet);
  // Nothing listens on the unused port, so only the split into the engine target is checked, not
  // playback.
  c.setURL("http://web.test/ftv/cmpn.swf?src=stream4&rtmp=rtmp://127.0.0.1:" +
           std::to_string(test::UnusedLoopbackPort()) + "/東/&auto_play=1&");
  // The application name reaches the engine converted from GBK to UTF-8.
  EXPECT_EQ(c.engine().target().rtmpApp, Utf8FromGbk("東"));
  EXPECT_EQ(c.engine().target().rtmpPlaypath, "stream4");
  c.controls().stop();
}

// --- ASX ----------------------------------------------------------------------

std::string asxOf(const std::vector<std::string>& refs) {
  // Builds an ASX document with one entry per ref, titled from 1 upward. Each ref is inserted into
  // the HREF without escaping.
  std::string doc = "<ASX version=\"3.0\">\r\n";
  for (std::size_t i = 0; i < refs.size(); ++i)
    doc += "<ENTRY><TITLE>第" + std::to_string(i + 1) + "首</TITLE><REF HREF=\"" + refs[i] + "\"/></ENTRY>\r\n";
  return doc + "</ASX>\r\n";
}

TEST(MediaControl, AsxEntriesPlayInOrder) {
  test::TempDir dir;
  const std::string first = gbkPath(TestMedia(TestMediaKind::MonoWav));
  const std::string second = gbkPath(TestMedia(TestMediaKind::StereoWav));
  const std::filesystem::path list = dir.write("list.asx", asxOf({first, second}));
  MediaControl c(kQuiet);
  std::vector<std::string> played;
  // Records the source and title each time playback starts, so the order in which the entries
  // played can be checked.
  QObject::connect(&c, &MediaControl::playStateChanged, [&](int s) {
    if (s == MediaControl::kPlaying) played.push_back(c.currentMedia().getItemInfo("SourceURL") + " " +
                                                      c.currentMedia().getItemInfo("Title"));
  });
  c.setURL(gbkPath(list), AddressOrigin::kLocal);
  // Done when both entries have played and the list has ended in kStopped.
  ASSERT_TRUE(WaitUntil([&] { return played.size() == 2 && c.playState() == MediaControl::kStopped; }, 6000));
  EXPECT_EQ(played, (std::vector<std::string>{first + " 第1首", second + " 第2首"}));
  // URL() stays the list's address while its entries play.
  EXPECT_EQ(c.URL(), gbkPath(list));
}

TEST(MediaControl, NextAndPreviousMoveBetweenAsxEntries) {
  test::TempDir dir;
  const std::string first = gbkPath(TestMedia(TestMediaKind::Mp3));
  const std::string second = gbkPath(TestMedia(TestMediaKind::Wmv));
  MediaControl c(kQuiet);
  // A list named ".wax" is read as ASX too.
  c.setURL(gbkPath(dir.write("list.wax", asxOf({first, second}))), AddressOrigin::kLocal);
  const auto playing = [&](const std::string& source) {
    // 3 is kPlaying; the wait also requires the entry named by `source` to be the one playing.
    return WaitUntil([&] { return c.playState() == 3 && c.currentMedia().getItemInfo("SourceURL") == source; }, 5000);
  };
  ASSERT_TRUE(playing(first));
  // previous at the first entry changes nothing, and playback goes on.
  c.controls().previous();  // nothing before the first entry
  EXPECT_EQ(c.playState(), MediaControl::kPlaying);
  c.controls().next();
  ASSERT_TRUE(playing(second));
  // next at the last entry keeps the second entry.
  c.controls().next();  // nothing after the last
  EXPECT_EQ(c.currentMedia().getItemInfo("SourceURL"), second);
  c.controls().previous();
  ASSERT_TRUE(playing(first));
}

TEST(MediaControl, AsxOverHttpWithRelativeRefsAndAnEntryThatFails) {
  const std::filesystem::path mp3 = TestMedia(TestMediaKind::Mp3);
  test::TempDir dir;
  std::filesystem::copy_file(mp3, dir.path() / "tone.mp3");
  // A script page that answers with a playlist: recognised by its content.
  dir.write("list.php", asxOf({"missing.mp3", "tone.mp3"}));
  test::MediaServer server(dir.path());
  MediaControl c(kQuiet);
  // The page is named ".php", so it is recognised by its content. Its relative refs resolve
  // against the server's address. "missing.mp3" gets no file from the server and is passed over,
  // and the second entry plays.
  c.setURL(server.url("list.php"));
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 6000)) << c.playState();
  EXPECT_EQ(c.currentMedia().getItemInfo("SourceURL"), server.url("tone.mp3"));
  // The title comes from the ASX entry, not from the MP3's "Tone" tag.
  EXPECT_EQ(c.currentMedia().getItemInfo("Title"), "第2首");
}

// --- where addresses came from ------------------------------------------------------

// An address from the network that names a local file fails as an address
// that cannot be opened, without reaching the engine and without being kept.
TEST(MediaControl, NetworkAddressesNeverOpenLocalFiles) {
  const std::string mp3 = gbkPath(TestMedia(TestMediaKind::Mp3));
  // Every case names a local file: a plain path, a file URL with the scheme in either case,
  // "http:" followed by the absolute path, a relative path and a drive-letter path.
  const std::string cases[] = {mp3, "file://" + mp3, "FILE://" + mp3, "http:" + mp3, "./a.mp3", "C:\\a.mp3"};
  MediaControl c(kQuiet);
  for (const std::string& address : cases) {
    c.setURL(address, AddressOrigin::kNetwork);
    // The refusal happens before setURL returns: the state is kReady, the engine is idle, and
    // URL() does not keep the address.
    EXPECT_EQ(c.playState(), MediaControl::kReady) << address;
    EXPECT_FALSE(c.engine().isActive()) << address;
    EXPECT_EQ(c.URL(), "") << address;
    // After pumping events for 50 ms, the state has still not moved.
    test::Pump(50);
    EXPECT_EQ(c.playState(), MediaControl::kReady) << address;
  }
  // Picked on this machine, the same file plays.
  c.setURL("file://" + mp3, AddressOrigin::kLocal);
  EXPECT_TRUE(reaches(c, MediaControl::kPlaying, 5000)) << c.playState();
}

TEST(MediaControl, FileFoldersAreRefusedLikeBareFolders) {
  test::TempDir dir;
  std::filesystem::copy_file(TestMedia(TestMediaKind::MonoWav), dir.path() / "a.wav");
  MediaControl c(kQuiet);
  for (const std::string& address : {"file://" + gbkPath(dir.path()), "file://" + gbkPath(dir.path()) + "/",
                                     "file://" + ReplaceAll(gbkPath(dir.path()), "/", "%2F")}) {
    // Tries the same folder three ways: plain, with a trailing slash, and with its slashes
    // percent-encoded as "%2F". Each one must be refused like a bare folder.
    c.setURL(address, AddressOrigin::kLocal);
    EXPECT_FALSE(c.engine().isActive()) << address;
    EXPECT_EQ(c.playState(), MediaControl::kReady) << address;
  }
}

// The REFs of an ASX document fetched over HTTP are the network's, whoever
// gave the document's address: a local file among them is skipped like a
// REF that fails. The same document read from a local file plays it.
TEST(MediaControl, AsxOverHttpNeverOpensLocalFiles) {
  const std::filesystem::path mp3 = TestMedia(TestMediaKind::Mp3);
  test::TempDir dir;
  std::filesystem::copy_file(mp3, dir.path() / "tone.mp3");
  const std::string local = gbkPath(dir.path() / "tone.mp3");
  // Both lists name only the local copy, once as a file URL and once as a path.
  dir.write("local.asx", asxOf({"file://" + local, local}));
  dir.write("local.php", asxOf({"file://" + local, local}));  // found by its content
  // The mixed list has two local refs followed by a relative one, all in a single entry.
  dir.write("mixed.asx", "<asx><entry><ref href=\"file://" + local + "\"/><ref href=\"" + local +
                             "\"/><ref href=\"tone.mp3\"/></entry></asx>");
  test::MediaServer server(dir.path());
  // Fetched over HTTP, each list's refs count as the network's whichever origin setURL was given.
  // Nothing plays, and the control ends in kReady.
  for (const std::string name : {"local.asx", "local.php"}) {
    for (AddressOrigin origin : {AddressOrigin::kLocal, AddressOrigin::kNetwork}) {
      MediaControl c(kQuiet);
      StateLog log(c);
      c.setURL(server.url(name), origin);
      EXPECT_TRUE(reaches(c, MediaControl::kReady, 5000)) << name << " state " << c.playState();
      // Pumps events for 200 ms after kReady, so a late attempt at another REF would still show up
      // in the log.
      test::Pump(200);
      EXPECT_EQ(std::count(log.states.begin(), log.states.end(), MediaControl::kPlaying), 0) << name;
    }
  }
  MediaControl c(kQuiet);
  c.setURL(server.url("mixed.asx"), AddressOrigin::kLocal);
  // Both local refs are skipped, and the relative "tone.mp3" resolves against the server's address
  // and plays.
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000)) << c.playState();
  EXPECT_EQ(c.currentMedia().getItemInfo("SourceURL"), server.url("tone.mp3"));
  // Read from the disk with a local origin, the same list plays its first REF, the file URL.
  c.setURL(gbkPath(dir.path() / "local.asx"), AddressOrigin::kLocal);
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000)) << c.playState();
  EXPECT_EQ(c.currentMedia().getItemInfo("SourceURL"), "file://" + local);
}

// A player movie named by the network plays only a network stream.
TEST(MediaControl, NetworkPlayerMovieNeverOpensALocalStream) {
  const std::string mp3 = gbkPath(TestMedia(TestMediaKind::Mp3));
  MediaControl c(kQuiet);
  // "src" names a local file. With a network origin it is refused, and the engine never starts.
  c.setURL("http://web.test/ftv/cmpn.swf?src=file://" + mp3 + "&auto_play=1&", AddressOrigin::kNetwork);
  EXPECT_TRUE(reaches(c, MediaControl::kReady, 2000)) << c.playState();
  EXPECT_FALSE(c.engine().isActive());
}

// --- HLS ------------------------------------------------------------------------------

// Four one-second segments of a tone, made by ffmpeg's HLS muxer into
// `folder`: "vod.m3u8" ends its list, "live.m3u8" does not (a live stream).
bool makeHls(const std::filesystem::path& folder) {
  // Four seconds of a 440 Hz sine from lavfi, encoded as mp2 and cut into one-second segments.
  const std::string tone = "-f lavfi -i sine=frequency=440:duration=4 -c:a mp2 -f hls -hls_time 1 ";
  // The on-demand list ends with its end marker. The live list keeps every segment (list size 0)
  // but leaves the end marker out.
  return test::RunFfmpeg(tone + "-hls_playlist_type vod -hls_segment_filename \"" + (folder / "vod%d.ts").string() +
                         "\" \"" + (folder / "vod.m3u8").string() + "\"") &&
         test::RunFfmpeg(tone + "-hls_list_size 0 -hls_flags omit_endlist -hls_segment_filename \"" +
                         (folder / "live%d.ts").string() + "\" \"" + (folder / "live.m3u8").string() + "\"");
}

TEST(MediaControl, HlsOverHttpPlaysOnDemandAndLive) {
  test::TempDir dir;
  ASSERT_TRUE(makeHls(dir.path()));
  test::MediaServer server(dir.path());
  for (const char* list : {"vod.m3u8", "live.m3u8"}) {
    MediaControl c(kQuiet);
    // Both lists must reach kPlaying over HTTP, and the position must then pass 0.3 s.
    c.setURL(server.url(list));
    EXPECT_TRUE(reaches(c, MediaControl::kPlaying, 8000)) << list << " state " << c.playState();
    EXPECT_TRUE(WaitUntil([&] { return c.controls().currentPosition() > 0.3; }, 5000)) << list;
    c.controls().stop();
  }
}

// An HLS list fetched over HTTP names its segments for the engine to open:
// a "file://" segment is refused, and a bare path is the server's path.
// Plain playlists over HTTP open no local file either.
TEST(MediaControl, HlsOverHttpNeverOpensLocalSegments) {
  test::TempDir dir;
  ASSERT_TRUE(makeHls(dir.path()));
  const std::string segment = (dir.path() / "vod0.ts").string();
  std::mutex mutex;
  std::vector<std::string> paths;
  test::LoopbackServer server;
  // Builds a finished on-demand list that names the same segment twice.
  const auto list = [](const std::string& uri) {
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n"
           "#EXT-X-PLAYLIST-TYPE:VOD\n#EXTINF:1.0,\n" + uri + "\n#EXTINF:1.0,\n" + uri + "\n#EXT-X-ENDLIST\n";
  };
  // Records every requested path under a mutex, because the handler runs on the server's own
  // threads while the test reads `paths` later.
  server.http().Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      paths.push_back(req.path);
    }
    // file.m3u8 names its segment by a file URL, and bare.m3u8 by the absolute path on disk. The
    // three plain playlists name the same segment as a path or a file URL. Any other path gets a
    // 404.
    if (req.path == "/file.m3u8") res.set_content(list("file://" + segment), "application/vnd.apple.mpegurl");
    else if (req.path == "/bare.m3u8") res.set_content(list(segment), "application/vnd.apple.mpegurl");
    // Plain playlists, which the engine reads itself.
    else if (req.path == "/plain.m3u") res.set_content(segment + "\n", "audio/x-mpegurl");
    else if (req.path == "/url.m3u") res.set_content("file://" + segment + "\n", "audio/x-mpegurl");
    else if (req.path == "/list.pls")
      res.set_content("[playlist]\nFile1=" + segment + "\nNumberOfEntries=1\n", "audio/x-scpls");
    else res.status = 404;
  });
  server.start();
  // Every list is fetched with a local origin, yet none may reach kPlaying: content that came over
  // HTTP opens no local file.
  for (const char* name : {"/file.m3u8", "/bare.m3u8", "/plain.m3u", "/url.m3u", "/list.pls"}) {
    MediaControl c(kQuiet);
    StateLog log(c);
    c.setURL(server.url(name), AddressOrigin::kLocal);
    EXPECT_TRUE(reaches(c, MediaControl::kReady, 8000)) << name << " state " << c.playState();
    EXPECT_EQ(std::count(log.states.begin(), log.states.end(), MediaControl::kPlaying), 0) << name;
  }
  server.stop();
  // The bare path was asked of the server, never read from the disk.
  EXPECT_NE(std::find(paths.begin(), paths.end(), segment), paths.end());
}

// --- balance on the decoded samples ------------------------------------------------

struct ChannelLevels {
  // The mean absolute sample value of each channel.
  double left = 0, right = 0;
};

// Plays `file` through the PCM writer (16-bit stereo, as fast as it decodes)
// with the given balance and measures each channel.
ChannelLevels playWithBalance(const std::filesystem::path& file, int balance) {
  test::TempDir dir;
  const std::filesystem::path pcm = dir.path() / "out.pcm";
  {
    // These options make the engine write raw signed 16-bit stereo PCM to a file, with no WAV
    // header. Each frame is therefore four bytes: left, then right.
    MediaControl c({{"ao", "pcm"},
                    {"ao-pcm-file", pcm.string()},
                    {"ao-pcm-waveheader", "no"},
                    {"audio-format", "s16"},
                    {"audio-channels", "stereo"}});
    c.settings().setBalance(balance);
    c.setURL(gbkPath(file), AddressOrigin::kLocal);
    // Waits for the end of the media. The control's scope ends right after, and with it the engine
    // and its writer.
    EXPECT_TRUE(reaches(c, MediaControl::kStopped, 5000));
  }  // the writer closes its file with the engine
  const std::string bytes = fileBytes(pcm);
  ChannelLevels levels;
  // Four bytes make one frame, and a trailing partial frame is ignored.
  const std::size_t frames = bytes.size() / 4;
  for (std::size_t i = 0; i < frames; ++i) {
    const auto sample = [&](std::size_t at) {
      // Assembles a little-endian sample, low byte first, and casts it to a signed 16-bit value,
      // so that 0xFFFF becomes -1 before abs.
      return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    levels.left += std::abs(sample(i * 4));
    levels.right += std::abs(sample(i * 4 + 2));
  }
  // The frame count shows that the audio was really written. The averaging below is skipped when
  // there are no frames, to avoid dividing by zero.
  EXPECT_GT(frames, 40000u) << file;
  if (frames) {
    levels.left /= frames;
    levels.right /= frames;
  }
  return levels;
}

TEST(MediaControl, BalanceSilencesAChannelForMonoAndStereoSources) {
  for (TestMediaKind kind : {TestMediaKind::MonoWav, TestMediaKind::StereoWav}) {
    const std::filesystem::path file = TestMedia(kind);
    const ChannelLevels both = playWithBalance(file, 0);
    const ChannelLevels left = playWithBalance(file, -100);
    const ChannelLevels right = playWithBalance(file, 100);
    // At balance 0 both channels carry sound, even for the mono file. At -100 the right channel's
    // mean must fall below 1, and at 100 the left channel's.
    EXPECT_GT(both.left, 500) << file;
    EXPECT_GT(both.right, 500) << file;
    EXPECT_GT(left.left, 500) << file;
    EXPECT_LT(left.right, 1) << file;
    EXPECT_LT(right.left, 1) << file;
    EXPECT_GT(right.right, 500) << file;
  }
}

// --- downloaded bytes ----------------------------------------------------------------

TEST(MediaControl, DownloadedBytesOfALocalFileAndOfAWholeHttpStream) {
  const std::filesystem::path mp3 = TestMedia(TestMediaKind::Mp3);
  MediaControl c(kQuiet);
  c.setURL(gbkPath(mp3), AddressOrigin::kLocal);
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000));
  // A local file reads as fully downloaded at once, and its cached bytes are the file's bytes. An
  // address other than the one playing gives no bytes.
  EXPECT_EQ(c.network().downloadProgress(), 100);
  EXPECT_EQ(CachedFileBytes(c.engine(), gbkPath(mp3)), fileBytes(mp3));
  EXPECT_EQ(CachedFileBytes(c.engine(), "/some/other.mp3"), "");

  test::MediaServer server(mp3.parent_path());
  const std::string address = server.url(mp3.filename().string());
  // The same control switches to the HTTP copy of the file.
  c.setURL(address);
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000));
  // The bytes are asked for only after the whole stream has downloaded.
  ASSERT_TRUE(WaitUntil([&] { return c.network().downloadProgress() == 100; }, 5000));
  const std::string bytes = CachedFileBytes(c.engine(), address);
  // The cache is written out as an MP3 again: about the file's size.
  EXPECT_GT(bytes.size(), fileBytes(mp3).size() * 9 / 10);
  EXPECT_LT(bytes.size(), fileBytes(mp3).size() * 11 / 10);
}

// The cache is written out where no one else can place a link first: links
// planted at every name a dump could once be given lead nowhere.
TEST(MediaControl, CacheDumpGoesThroughNoPlantedLink) {
  const std::filesystem::path mp3 = TestMedia(TestMediaKind::Mp3);
  test::TempDir dir;
  const std::filesystem::path victim = dir.write("victim.txt", "keep me");
  std::vector<std::filesystem::path> planted;
  for (int n = 0; n < 64; ++n) {
    // Builds the names from this process's id and the counters 0 to 63, each pointing at the
    // victim file.
    const std::string name = "lumelo-cache-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".mp3";
    const std::filesystem::path link = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    // A link that cannot be made, for example because the name already exists, is skipped through
    // the error code.
    std::filesystem::create_symlink(victim, link, ec);
    if (!ec) planted.push_back(link);
  }
  test::MediaServer server(mp3.parent_path());
  const std::string address = server.url(mp3.filename().string());
  MediaControl c(kQuiet);
  c.setURL(address);
  ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000));
  ASSERT_TRUE(WaitUntil([&] { return c.network().downloadProgress() == 100; }, 5000));
  const std::string bytes = CachedFileBytes(c.engine(), address);
  EXPECT_GT(bytes.size(), fileBytes(mp3).size() * 9 / 10);
  // The victim's unchanged text shows that the dump was written through none of the planted links.
  EXPECT_TRUE(fileBytes(victim) == "keep me") << "the dump went through a planted link";
  for (const auto& link : planted) {
    std::error_code ec;
    std::filesystem::remove(link, ec);
  }
}

TEST(MediaControl, NoDownloadedBytesWhileTheStreamIsIncomplete) {
  const std::string mp3 = fileBytes(TestMedia(TestMediaKind::Mp3));
  test::LoopbackServer server;
  std::atomic<bool> release{false};
  // Sends the first half at once and holds the rest back.
  server.http().Get("/slow.mp3", [&](const httplib::Request&, httplib::Response& res) {
    // The provider sends everything up to half the file at once. After that it waits up to 5 s
    // (500 times 10 ms) for `release` and then returns false, which ends the response, so the
    // stream never completes.
    res.set_content_provider(mp3.size(), "audio/mpeg", [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      if (offset < mp3.size() / 2) return sink.write(mp3.data() + offset, mp3.size() / 2 - offset);
      for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return false;
    });
  });
  server.start();
  {
    MediaControl c(kQuiet);
    c.setURL(server.url("/slow.mp3"));
    ASSERT_TRUE(reaches(c, MediaControl::kPlaying, 5000));
    test::Pump(200);
    // After 200 ms the progress must lie strictly between 0 and 100, and no cached bytes are given
    // for the incomplete stream.
    const int progress = c.network().downloadProgress();
    EXPECT_GT(progress, 0);
    EXPECT_LT(progress, 100);
    EXPECT_EQ(CachedFileBytes(c.engine(), server.url("/slow.mp3")), "");
  }
  // Set only after the control is gone, so the held handler stops waiting early instead of
  // sleeping out its five seconds.
  release = true;
}

}  // namespace
}  // namespace lumelo
