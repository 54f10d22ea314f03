/*
 * Tests HexTag and HexUntag with the streams test deployment: text is written as hex digits
 * followed by the deployment's tag, and untagging reverses that or gives empty.
 */
#include "streams/hex_tag.h"

#include <gtest/gtest.h>

#include "test_deployment.h"

namespace lumelo {
namespace {

using test::StreamsTestDeployment;

// Each character becomes two uppercase hex digits; "中" keeps only the low byte 2D of its code
// point.
TEST(HexTag, TwoDigitsPerCharacterThenTheTag) {
  const Deployment d = StreamsTestDeployment();
  EXPECT_EQ(HexTag("[chn]", d), "5B63686E5D" + d.hexTag);
  EXPECT_EQ(HexTag("", d), d.hexTag);
  EXPECT_EQ(HexTag("\n", d), "0A" + d.hexTag);
  EXPECT_EQ(HexTag("中", d), "2D" + d.hexTag);  // U+4E2D: only the low byte
}

TEST(HexTag, UntagUndoesTag) {
  const Deployment d = StreamsTestDeployment();
  const std::string descriptor = "[chn]LM20061208|123|1|2000|LIVE.LUMELO.CN|zevo|flv[/chn]";
  EXPECT_EQ(HexUntag(HexTag(descriptor, d), d), descriptor);
  // Lowercase hex is accepted, the tag is matched in any case, and a missing tag is allowed.
  EXPECT_EQ(HexUntag("5b63686e5d" + std::string("4c554d454c4f5456"), d), "[chn]");  // tag in any case
  EXPECT_EQ(HexUntag("5B63686E5D", d), "[chn]");  // no tag
  EXPECT_EQ(HexUntag("", d), "");
}

// An odd digit count, a non-hex digit or non-ASCII input makes the whole result empty.
TEST(HexTag, UntagOfMalformedHexGivesTheEmptyText) {
  const Deployment d = StreamsTestDeployment();
  EXPECT_EQ(HexUntag("5B6", d), "");
  EXPECT_EQ(HexUntag("5G" + d.hexTag, d), "");
  EXPECT_EQ(HexUntag("中文", d), "");
  EXPECT_EQ(HexUntag("5" + d.hexTag, d), "");
}

}  // namespace
}  // namespace lumelo
