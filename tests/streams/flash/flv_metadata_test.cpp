#include "streams/flash/flv_metadata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

#include "streams/flash/amf0_reader.h"
#include "test_media.h"

namespace lumelo {
namespace {

std::string fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The byte positions of the video key frames as ffprobe sees them.
std::vector<double> probedKeyframes(const std::filesystem::path& file) {
  const std::string command = "ffprobe -v error -select_streams v -show_entries packet=pos,flags -of csv=p=0 \"" +
                              file.string() + "\"";
  std::vector<double> positions;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return positions;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) {
    long long pos = 0;
    char flags[16] = {};
    if (std::sscanf(line, "%lld,%15s", &pos, flags) == 2 && flags[0] == 'K') positions.push_back(static_cast<double>(pos));
  }
  pclose(pipe);
  return positions;
}

// An FLV head written by hand: the header, then one script tag with `amf`.
std::string flvWithScript(const std::string& amf) {
  std::string out("FLV\x01\x05\x00\x00\x00\x09\x00\x00\x00\x00", 13);
  const auto n = amf.size();
  out += '\x12';
  out += {static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 8 & 0xFF), static_cast<char>(n & 0xFF)};
  out += std::string(7, '\0');  // time stamp and stream id
  return out + amf + std::string(4, '\0');
}
std::string amfNumber(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  std::string out(1, '\x00');
  for (int i = 7; i >= 0; --i) out.push_back(static_cast<char>(bits >> (i * 8) & 0xFF));
  return out;
}
std::string amfKey(const std::string& k) { return std::string{'\0', static_cast<char>(k.size())} + k; }
std::string amfU32(std::uint32_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 8 & 0xFF),
          static_cast<char>(n & 0xFF)};
}
std::string amfNumbers(const std::vector<double>& values) {
  std::string out = "\x0A" + amfU32(static_cast<std::uint32_t>(values.size()));
  for (double v : values) out += amfNumber(v);
  return out;
}
const std::string kAmfEnd("\x00\x00\x09", 3);

TEST(FlvMetadata, ReadsDurationAndKeyFramesOfAnFfmpegFile) {
  const std::filesystem::path flv = test::TestMedia(test::TestMediaKind::Flv);
  const std::string bytes = fileBytes(flv);
  const auto meta = ReadFlvMetadata(bytes);
  ASSERT_TRUE(meta);
  EXPECT_NEAR(meta->duration, 4.0, 0.1);
  const std::vector<double> probed = probedKeyframes(flv);
  ASSERT_GE(probed.size(), 4u);
  EXPECT_EQ(meta->keyframePositions, probed);
  ASSERT_EQ(meta->keyframeTimes.size(), probed.size());
  // Only the head is needed: the tag is at the start.
  EXPECT_TRUE(ReadFlvMetadata(bytes.substr(0, 4096)));
}

TEST(FlvMetadata, NothingForOtherBytes) {
  const std::string flv = fileBytes(test::TestMedia(test::TestMediaKind::Flv));
  EXPECT_FALSE(ReadFlvMetadata(""));
  EXPECT_FALSE(ReadFlvMetadata(fileBytes(test::TestMedia(test::TestMediaKind::Mp3))));
  EXPECT_FALSE(ReadFlvMetadata(flv.substr(0, 40)));  // ends inside the tag
  // A header followed straight by media, as a server-side seek sends it.
  const std::string header("FLV\x01\x05\x00\x00\x00\x09\x00\x00\x00\x00", 13);
  const auto meta = ReadFlvMetadata(flv);
  ASSERT_TRUE(meta);
  const std::vector<double>& keys = meta->keyframePositions;
  ASSERT_GE(keys.size(), 2u);
  EXPECT_FALSE(ReadFlvMetadata(header + flv.substr(static_cast<std::size_t>(keys[1]))));
  // A header that claims to be huge.
  EXPECT_FALSE(ReadFlvMetadata(std::string("FLV\x01\x05\xFF\xFF\xFF\xFF", 9) + flv.substr(9)));
}

// Numbers no time or byte position can be are left out: they would become
// integers outside every integer's range.
TEST(FlvMetadata, DropsNumbersThatAreNoTimeOrPosition) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::string amf = "\x02" + amfKey("onMetaData") + "\x08" + amfU32(2) +
                          amfKey("duration") + amfNumber(1e300) +
                          amfKey("keyframes") + "\x03" +
                          amfKey("filepositions") + amfNumbers({13, -1, 1e300, inf, nan, 9007199254740994.0, 900}) +
                          amfKey("times") + amfNumbers({0, -inf, 2.5}) + kAmfEnd + kAmfEnd;
  const auto meta = ReadFlvMetadata(flvWithScript(amf));
  ASSERT_TRUE(meta);
  EXPECT_TRUE(std::isnan(meta->duration));
  EXPECT_EQ(meta->keyframePositions, (std::vector<double>{13, 900}));
  EXPECT_EQ(meta->keyframeTimes, (std::vector<double>{0, 2.5}));
  for (double d : {-4.0, inf, nan, 9007199254740994.0}) {
    const std::string amfOf = "\x02" + amfKey("onMetaData") + "\x03" + amfKey("duration") + amfNumber(d) + kAmfEnd;
    const auto m = ReadFlvMetadata(flvWithScript(amfOf));
    ASSERT_TRUE(m);
    EXPECT_TRUE(std::isnan(m->duration)) << d;
  }
}

// A megabyte of one-byte values in the tag is stepped over, not built; the
// generic reader refuses to build more than its limit of values.
TEST(FlvMetadata, AHeadOfOneByteValuesIsSteppedOver) {
  const std::size_t count = 1 << 20;
  const std::string nulls = "\x0A" + amfU32(count) + std::string(count, '\x05');
  const std::string amf = "\x02" + amfKey("onMetaData") + "\x03" + amfKey("padding") + nulls +
                          amfKey("duration") + amfNumber(4) +
                          amfKey("keyframes") + "\x03" + amfKey("filepositions") + amfNumbers({13, 900}) + kAmfEnd +
                          kAmfEnd;
  const auto meta = ReadFlvMetadata(flvWithScript(amf));
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->duration, 4);
  EXPECT_EQ(meta->keyframePositions, (std::vector<double>{13, 900}));
  Amf0Reader reader(nulls);
  EXPECT_FALSE(reader.readValue());
  Amf0Reader skipper(nulls);
  EXPECT_TRUE(skipper.skipValue());
  EXPECT_EQ(skipper.position(), nulls.size());
}

}  // namespace
}  // namespace lumelo
