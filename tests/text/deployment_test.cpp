/*
 * Checks Deployment's constants by shape only, their sizes and character sets, and checks that
 * loopback() sends every host to one local port while keeping the default constants.
 */
#include "text/deployment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace lumelo {
namespace {

TEST(Deployment, ConstantsHaveTheirFixedShapes) {
  const Deployment d = Deployment::defaults();
  std::string sorted = d.base64Alphabet;
  // Sorting turns the check that base64Alphabet is a reordering of the 64 standard Base64
  // characters, each used once, into a plain string compare.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, "+/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(d.hexTag.size(), 16u);
  EXPECT_TRUE(std::all_of(d.hexTag.begin(), d.hexTag.end(), [](char c) { return isxdigit(c) && !islower(c); }));
  EXPECT_EQ(d.signPrefix.size(), 5u);
  EXPECT_EQ(d.signNumber.size(), 9u);
  EXPECT_EQ(d.tvAccountCode.size(), 10u);
  EXPECT_EQ(d.video56WwwHost.size(), 10u);
  EXPECT_EQ(d.video56Domain.size(), 6u);
  EXPECT_EQ(d.qqPageHost.size(), 16u);
}

TEST(Deployment, LoopbackPointsEveryServiceAtThisMachine) {
  const Deployment d = Deployment::loopback(8123);
  EXPECT_EQ(d.liveAddressHost, "127.0.0.1:8123");
  EXPECT_EQ(d.catalogueHost, "127.0.0.1:8123");
  // The RTSP server takes no port, unlike the HTTP hosts.
  EXPECT_EQ(d.rtspStreamServer, "127.0.0.1");
  EXPECT_EQ(d.base64Alphabet, Deployment::defaults().base64Alphabet);
}

}  // namespace
}  // namespace lumelo
