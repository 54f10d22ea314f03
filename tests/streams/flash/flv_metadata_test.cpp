#include "streams/flash/flv_metadata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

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

}  // namespace
}  // namespace lumelo
