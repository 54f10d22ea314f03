/*
 * Tests command-line parsing and the services address it accepts. `Parse` adds a program name in
 * front of the arguments, the way argv starts. Each case fixes the action, exit code, files and
 * optional services address. Further tests check the help and version output and that errors are
 * one line. `ServicesAddress` checks validation of host:port text, and that `WithServices` remaps
 * the deployment's hosts the same way `Deployment::loopback` does.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "shell/services_address.h"

namespace lumelo {
namespace {

using Action = CommandLine::Action;

// Index 0 is the program name, so the parser skips it like argv[0].
CommandLine Parse(const QStringList& arguments) { return ParseCommandLine(QStringList{"lumelo"} + arguments); }

TEST(CommandLine, ReadsFilesOptionsAndMistakes) {
  struct Case {
    QStringList arguments;
    Action action;
    int exitCode;
    QStringList files;
    std::string services;  // "host:port" when given
  };
  // Rules shown by these cases: "--" makes a dash-led name a file, and help drops any files given
  // with it. An error anywhere outranks help and exits with 2. A missing, portless or zero-port
  // services value is an error.
  const Case cases[] = {
      {{}, Action::kRun, 0, {}, ""},
      {{"a.mp3", "music/", "list.xml"}, Action::kRun, 0, {"a.mp3", "music/", "list.xml"}, ""},
      {{"--services", "127.0.0.1:8080", "a.mp3"}, Action::kRun, 0, {"a.mp3"}, "127.0.0.1:8080"},
      {{"--services=svc.test:80"}, Action::kRun, 0, {}, "svc.test:80"},
      {{"--", "-odd name.mp3"}, Action::kRun, 0, {"-odd name.mp3"}, ""},
      {{QStringLiteral("歌曲 一.mp3")}, Action::kRun, 0, {QStringLiteral("歌曲 一.mp3")}, ""},
      {{"--help"}, Action::kHelp, 0, {}, ""},
      {{"-h", "a.mp3"}, Action::kHelp, 0, {}, ""},
      {{"--version"}, Action::kVersion, 0, {}, ""},
      {{"-v"}, Action::kVersion, 0, {}, ""},
      {{"--bogus"}, Action::kError, 2, {}, ""},
      {{"-x", "a.mp3"}, Action::kError, 2, {}, ""},
      {{"--services"}, Action::kError, 2, {}, ""},
      {{"--services", "no-port"}, Action::kError, 2, {}, ""},
      {{"--services", "h:0"}, Action::kError, 2, {}, ""},
      {{"--help", "--bogus"}, Action::kError, 2, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.exitCode(), c.exitCode);
    EXPECT_EQ(line.files, c.files);
    // An empty expectation means the parsed line must carry no services address.
    if (c.services.empty()) {
      EXPECT_FALSE(line.services);
    } else {
      ASSERT_TRUE(line.services);
      EXPECT_EQ(line.services->host + ":" + std::to_string(line.services->port), c.services);
    }
  }
}

TEST(CommandLine, HelpNamesTheProgramAndItsOptions) {
  const std::string help = Parse({"--help"}).output;
  // `rfind` from position 0 is a starts-with test.
  EXPECT_EQ(help.rfind("Usage: lumelo [options] [FILE...]\n", 0), 0u) << help;
  for (const char* word : {"--help", "--version", "--services <HOST:PORT>"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
  // The macro is a string literal, joined to its neighbours at compile time.
  EXPECT_EQ(Parse({"--version"}).output, "lumelo " LUMELO_TEST_VERSION "\n");
}

TEST(CommandLine, AnErrorIsOneLine) {
  // The middle argument holds a newline, so the check below proves the error text does not carry
  // it through raw.
  for (const char* bad : {"--bogus", "--odd\nname", "--services"}) {
    const std::string error = Parse({bad}).output;
    EXPECT_EQ(error.rfind("lumelo: ", 0), 0u) << error;
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.back(), '\n');
    // The only newline must be the last character.
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
  }
}

TEST(ServicesAddress, TakesOnlyAHostAndAPort) {
  struct Case {
    const char* text;
    bool valid;
    const char* host;
    int port;
  };
  // Valid ports run 1 to 65535, and IPv6 hosts need brackets. A path, user part, space or query
  // character in the host makes the text invalid.
  const Case cases[] = {
      {"127.0.0.1:8080", true, "127.0.0.1", 8080},
      {"services.test:1", true, "services.test", 1},
      {"my_host-2:65535", true, "my_host-2", 65535},
      {"[::1]:9000", true, "[::1]", 9000},
      {"localhost:65536", false, "", 0},
      {"localhost:0", false, "", 0},
      {"localhost:-1", false, "", 0},
      {"localhost:", false, "", 0},
      {":80", false, "", 0},
      {"localhost", false, "", 0},
      {"localhost:8o", false, "", 0},
      {"::1:80", false, "", 0},
      {"[::1:80", false, "", 0},
      {"evil/path:80", false, "", 0},
      {"user@host:80", false, "", 0},
      {"host name:80", false, "", 0},
      {"host?x:80", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    const auto address = ParseServicesAddress(c.text);
    EXPECT_EQ(address.has_value(), c.valid) << c.text;
    // Host and port are compared only when both sides expect a valid address.
    if (!address || !c.valid) continue;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
  }
}

// Gathers every deployment field the remap might touch, non-host values included, so a single
// comparison shows the two builds agree on all of them.
std::vector<std::string> Hosts(const Deployment& d) {
  return {d.liveAddressHost,  d.serviceTag,       d.liveTvHost,       d.tvAccountCode,     d.productWebHost,
          d.rtspStreamServer, d.rtmpStreamServer, d.mmsStreamServer,  d.httpStreamServer,  d.musicVideoHost,
          d.djSiteHost,       d.musicBoxHost,     d.musicSearchHost,  d.video56WwwHost,    d.video56Domain,
          d.video56InfoHost,  d.qqPageHost,       d.qqAddressHost,    d.videoSearchHost,   d.addressParseHost,
          d.mainVideoHost,    d.secondVideoHost,  d.thirdVideoHost,   d.addressScriptHost, d.catalogueHost,
          d.base64Alphabet,   d.hexTag,           d.signPrefix,       d.signBaseDate,      d.signNumber};
}

TEST(ServicesAddress, RemapsTheHostsAsTheLoopbackServicesDo) {
  EXPECT_EQ(Hosts(WithServices(Deployment::defaults(), "127.0.0.1", 8123)), Hosts(Deployment::loopback(8123)));

  const Deployment d = WithServices(Deployment::defaults(), "services.test", 80);
  EXPECT_EQ(d.liveAddressHost, "services.test:80");
  EXPECT_EQ(d.catalogueHost, "services.test:80");
  EXPECT_EQ(d.rtspStreamServer, "services.test");  // it adds its own port
  // Fields the remap does not cover keep their default values.
  EXPECT_EQ(d.video56WwwHost, Deployment::defaults().video56WwwHost);
  EXPECT_EQ(d.base64Alphabet, Deployment::defaults().base64Alphabet);
}

}  // namespace
}  // namespace lumelo
