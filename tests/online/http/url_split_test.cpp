/*
 * Checks two sets of address splitters against tables of the same SplitCase shape: the guarded
 * form (UrlHost, UrlPort, UrlPath, plus UrlHost with its port) and the direct form; each case
 * gives the expected host, host with port, port and path.
 */
#include "online/http/url_split.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

struct SplitCase {
  const char* address;
  const char* host;
  const char* hostWithPort;
  int port;
  const char* path;
};

class GuardedFormTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(GuardedFormTest, SplitsHostPortAndPath) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(UrlHost(c.address), c.host);
  EXPECT_EQ(UrlHost(c.address, true), c.hostWithPort);
  EXPECT_EQ(UrlPort(c.address), c.port);
  EXPECT_EQ(UrlPath(c.address), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, GuardedFormTest,
    ::testing::Values(SplitCase{"http://WWW.Example.COM:8080/a/b?c=1", "www.example.com", "www.example.com:8080", 8080, "/a/b?c=1"},
                      SplitCase{"http://example.com", "example.com", "example.com", 80, "/"},
                      SplitCase{"http://example.com/x/y", "example.com", "example.com", 80, "/x/y"},
                      SplitCase{"example.com/x", "example.com", "example.com", 80, "/x"},
                      // A host that also occurs in "http" is looked for after the scheme.
                      SplitCase{"http://t/x", "t", "t", 80, "/x"},
                      SplitCase{"http://h:81/p", "h", "h:81", 81, "/p"},
                      // The scheme is found anywhere, in its own letter case only.
                      SplitCase{"go http://Music.cn/s?q=1", "music.cn", "music.cn", 80, "/s?q=1"},
                      SplitCase{"HTTP://Music.cn/s", "http", "http:", 0, "//Music.cn/s"},
                      SplitCase{"http://h:8a/p", "h", "h:8a", 8, "/p"},
                      SplitCase{"", "", "", 80, "/"}));

class DirectFormTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DirectFormTest, SplitsHostPortAndPath) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(DirectUrlHost(c.address), c.host);
  EXPECT_EQ(DirectUrlPort(c.address), c.port);
  EXPECT_EQ(DirectUrlPath(c.address), c.path);
}

// The direct form lower-cases the scheme and host alike and takes a port even with no scheme;
// hostWithPort is empty because it is never checked here.
INSTANTIATE_TEST_SUITE_P(
    Addresses, DirectFormTest,
    ::testing::Values(SplitCase{"http://WWW.Example.COM:8080/a/b?c=1", "www.example.com", "", 8080, "/a/b?c=1"},
                      SplitCase{"HTTP://Example.com", "example.com", "", 80, "/"},
                      SplitCase{"Example.com:81/x", "example.com", "", 81, "/x"},
                      SplitCase{"http://t/x", "t", "", 80, "/x"},
                      SplitCase{"http://h/", "h", "", 80, "/"}));

}  // namespace
}  // namespace lumelo
