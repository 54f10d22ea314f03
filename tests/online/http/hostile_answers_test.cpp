// Answers a hostile server can give, checked on every requester: bombs,
// floods, trickles, redirects off the web and cookies planted elsewhere.
#include "http_test_fixture.h"
#include "online/http/direct_request.h"
#include "online/http/fetch_page.h"
#include "online/http/guarded_request.h"
#include "online/http/read_url.h"
#include "services/raw_tcp_server.h"
#include "services/wire_recorder.h"

#include <sys/inotify.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <functional>

namespace lumelo {
namespace {

using services::HttpReply;
using services::RawConnection;
using services::RawReply;
using services::RawRequest;
using services::RawTcpServer;
using services::WireRecorder;

// 16u << 20 is 16 MiB, 16,777,216 bytes; the tests treat it as the body limit each requester keeps
// when the caller sets none, so one byte more gives empty and exactly this many comes whole.
constexpr std::size_t kDefaultBodyCap = 16u << 20;

struct Requester {
  const char* name;
  std::function<std::string(const std::string&)> get;
};

// Every requester with its own default limits.
std::vector<Requester> requesters() {
  return {
      {"FetchPage", [](const std::string& a) { return FetchPage(a); }},
      {"DirectRequest", [](const std::string& a) { return DirectRequest({.address = a}); }},
      {"GuardedRequest", [](const std::string& a) { return GuardedRequest({.address = a, .timeLimitSeconds = 20}); }},
      {"ReadUrl", [](const std::string& a) { return ReadUrl(a); }},
  };
}

// Every requester held to one whole-call limit of `seconds`, with connect
// and stall limits well above it.
std::vector<Requester> requestersLimitedTo(int seconds) {
  return {
      {"FetchPage",
       [seconds](const std::string& a) {
         PageRequestObject object{{10, 10, seconds}};
         return FetchPage(&object, a, "", "", "", "");
       }},
      {"DirectRequest",
       [seconds](const std::string& a) { return DirectRequest({.address = a, .limitSeconds = 10, .totalLimitSeconds = seconds}); }},
      {"GuardedRequest", [seconds](const std::string& a) { return GuardedRequest({.address = a, .timeLimitSeconds = seconds}); }},
      {"ReadUrl", [seconds](const std::string& a) { return ReadUrl(a, {10, seconds}); }},
  };
}

// `plain` compressed as gzip (windowBits 31) or zlib-wrapped deflate (15).
std::string compressed(const std::string& plain, int windowBits) {
  z_stream z{};
  // Level 9 and memLevel 9 compress hardest; windowBits 31 is 15 plus 16, which makes zlib write a
  // gzip header and trailer instead of the zlib wrapper.
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound is the most the output can grow to, so one deflate call with Z_FINISH has room to
  // end the stream, hence the Z_STREAM_END expected below.
  std::string out(deflateBound(&z, plain.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

using HostileAnswersTest = test::HttpTest;

TEST_F(HostileAnswersTest, ACompressedBodyIsCappedOnItsDecodedSize) {
  const std::string bomb(2 * kDefaultBodyCap, '\0');
  const std::string small = "a page that inflates well " + std::string(1000, 'x');
  struct Case {
    const char* encoding;
    int windowBits;
  } cases[] = {{"gzip", 31}, {"deflate", 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    const std::string wire = compressed(bomb, c.windowBits);
    // Under 100 KiB on the wire, far below the 16 MiB cap, so only the decoded size of the 32 MiB
    // of zeros can trip the limit.
    ASSERT_LT(wire.size(), 100u << 10);
    const std::string header = "Content-Encoding: " + std::string(c.encoding) + "\r\n";
    WireRecorder server([&](const RawRequest& r) {
      return HttpReply("200 OK", header, r.requestLine().find("/small") != std::string::npos ? compressed(small, c.windowBits) : wire);
    });
    server.start();
    // The two readers that ask for compressed answers decode them.
    EXPECT_EQ(FetchPage(server.url("/bomb")), "");
    EXPECT_EQ(ReadUrl(server.url("/bomb")), "");
    // The small page coming back whole shows the empty answers above come from the cap, not from a
    // failure to decode.
    EXPECT_EQ(FetchPage(server.url("/small")), small);
    EXPECT_EQ(ReadUrl(server.url("/small")), small);
  }
}

TEST_F(HostileAnswersTest, ABodyPastTheCapGivesEmpty) {
  for (const Requester& r : requesters()) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.get(services_.url("/http/large?bytes=" + std::to_string(kDefaultBodyCap + 1))), "");
    EXPECT_EQ(r.get(services_.url("/http/large?bytes=" + std::to_string(kDefaultBodyCap))).size(), kDefaultBodyCap);
  }
}

TEST_F(HostileAnswersTest, EachRequesterTakesItsOwnBodyCap) {
  const std::string tooLong = services_.url("/http/large?bytes=1025");
  const std::string fits = services_.url("/http/large?bytes=1024");
  PageRequestObject object;
  object.limits.maxBodyBytes = 1024;
  EXPECT_EQ(FetchPage(&object, tooLong, "", "", "", ""), "");
  EXPECT_EQ(FetchPage(&object, fits, "", "", "", "").size(), 1024u);
  EXPECT_EQ(ReadUrl(tooLong, {.maxBodyBytes = 1024}), "");
  EXPECT_EQ(ReadUrl(fits, {.maxBodyBytes = 1024}).size(), 1024u);
  std::string raw;
  EXPECT_EQ(DirectRequest({.address = tooLong, .rawHeaders = &raw, .maxBodyBytes = 1024}), "");
  EXPECT_TRUE(raw.starts_with("HTTP/1.1 200 OK\r\n"));  // an answer came, and its head is told
  EXPECT_EQ(DirectRequest({.address = fits, .maxBodyBytes = 1024}).size(), 1024u);
  std::string cookies = "kept";
  EXPECT_EQ(GuardedRequest({.address = tooLong, .returnedCookies = &cookies, .maxBodyBytes = 1024}), "");
  EXPECT_EQ(cookies, "kept");
  EXPECT_EQ(GuardedRequest({.address = fits, .maxBodyBytes = 1024}).size(), 1024u);
}

TEST_F(HostileAnswersTest, AFloodOfHeaderLinesGivesEmpty) {
  std::string flood;
  // Lines run 111 to 115 bytes (name, colon and space, 100 'p's, CR LF), so some eighteen thousand
  // go in before the block passes 2 MiB; the body stays four bytes, so only the head's size can
  // make a requester give up.
  for (int i = 0; flood.size() < (2u << 20); ++i) flood += "X-Pad-" + std::to_string(i) + ": " + std::string(100, 'p') + "\r\n";
  WireRecorder server([&](const RawRequest&) { return HttpReply("200 OK", flood, "body"); });
  server.start();
  for (const Requester& r : requesters()) EXPECT_EQ(r.get(server.url("/")), "") << r.name;
}

// Answers each request slowly: the head of a redirect to /hop (or, for
// /body, a body of 1000 bytes) goes out a byte every 100 ms, well inside
// any stall limit, for at most 10 s a connection.
class Trickler {
 public:
  // The server starts here, so url() works at once; requests_ is declared before server_, so it is
  // built before the first handle() and destroyed only after server_.
  Trickler() : server_([this](RawConnection& c) { handle(c); }) { server_.start(); }
  std::string url(std::string_view path) const { return server_.url(path); }
  int requests() const { return requests_.load(); }

 private:
  void handle(RawConnection& c) {
    RawRequest request;
    if (!c.readRequest(request)) return;
    ++requests_;
    const bool body = request.requestLine().starts_with("GET /body");
    // The 200 head promises 1000 bytes; the 302 head stops inside its X-Slow line, so the client
    // must wait for the rest.
    const std::string head = body ? "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n"
                                  : "HTTP/1.1 302 Found\r\nLocation: /hop\r\nContent-Length: 0\r\nX-Slow: ";
    if (!c.write(head)) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The body gets at most 100 'x' bytes of the 1000 promised; a redirect gets seven 's' bytes
    // and then the blank line on the eighth write, so each hop's head ends about 800 ms in.
    for (int i = 0; i < (body ? 100 : 8) && std::chrono::steady_clock::now() < end; ++i) {
      server_.sleepUnlessStopping(std::chrono::milliseconds(100));
      if (server_.stopping() || !c.write(body ? "x" : (i == 7 ? "\r\n\r\n" : "s"))) return;
    }
  }

  std::atomic<int> requests_{0};
  RawTcpServer server_;
};

TEST_F(HostileAnswersTest, OneLimitCoversAWholeCallRedirectsIncluded) {
  Trickler trickler;
  for (const Requester& r : requestersLimitedTo(2)) {
    SCOPED_TRACE(r.name);
    const int before = trickler.requests();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(r.get(trickler.url("/hop")), "");
    EXPECT_LT(test::SecondsSince(start), 3.0);  // not a limit for each of the hops
    // /hop redirects to /hop without end; at about 800 ms a head, two seconds for the whole call
    // leave room for about three requests, and four is the most allowed.
    EXPECT_LE(trickler.requests() - before, 4);
  }
}

TEST_F(HostileAnswersTest, ABodyTrickledPastTheWholeLimitIsStopped) {
  Trickler trickler;
  for (const Requester& r : requestersLimitedTo(2)) {
    SCOPED_TRACE(r.name);
    const auto start = std::chrono::steady_clock::now();
    // One 'x' comes every 100 ms, so about 20 of the 1000 bytes are in when the 2-second limit
    // runs out.
    std::string body = r.get(trickler.url("/body"));
    EXPECT_LT(test::SecondsSince(start), 3.0);
    // DirectRequest keeps what arrived; the others give nothing.
    if (std::string(r.name) == "DirectRequest") {
      EXPECT_FALSE(body.empty());
      EXPECT_LT(body.size(), 1000u);
      EXPECT_EQ(body, std::string(body.size(), 'x'));
    } else {
      EXPECT_EQ(body, "");
    }
  }
}

TEST_F(HostileAnswersTest, RedirectsLeadOnlyToHttpAndHttps) {
  // Plays an FTP server: greets, then notes whatever the client says.
  std::atomic<int> connections{0};
  RawTcpServer ftp([&](RawConnection& c) {
    ++connections;
    c.write("220 ready\r\n");
    std::string heard;
    c.readSome(heard, std::chrono::seconds(2));
  });
  ftp.start();
  const std::string targets[] = {"ftp://127.0.0.1:" + std::to_string(ftp.port()) + "/file", "file:///etc/hostname"};
  for (const std::string& target : targets) {
    WireRecorder redirect([&](const RawRequest&) { return HttpReply("302 Found", "Location: " + target + "\r\n", ""); });
    redirect.start();
    for (const Requester& r : requesters()) EXPECT_EQ(r.get(redirect.url("/")), "") << r.name << " " << target;
    EXPECT_EQ(ReadUrl(target), "") << target;
  }
  // No connection at all: the FTP target was refused before any socket was opened, by redirect or
  // directly.
  EXPECT_EQ(connections.load(), 0);
}

TEST_F(HostileAnswersTest, EachAnswerStoresItsCookiesForItsOwnHost) {
  // localhost and 127.0.0.1 are two hosts to the cookie store.
  WireRecorder last([](const RawRequest&) { return HttpReply("200 OK", "Set-Cookie: second=2; Max-Age=3600\r\n", "landed"); });
  last.start();
  WireRecorder first([&](const RawRequest&) {
    return HttpReply("302 Found", "Set-Cookie: first=1\r\nLocation: http://localhost:" + std::to_string(last.port()) + "/\r\n", "");
  });
  first.start();
  std::string returned;
  EXPECT_EQ(GuardedRequest({.address = first.url("/"), .returnedCookies = &returned, .timeLimitSeconds = 10, .storeCookies = true}),
            "landed");
  EXPECT_EQ(returned, "second=2");
  EXPECT_EQ(SystemCookieStore().cookiesFor("http://127.0.0.1/"), "first=1");
  EXPECT_EQ(SystemCookieStore().cookiesFor("http://localhost/"), "second=2");
}

// Counts the times a file named `name` is put in place in `dir`.
class ReplaceCounter {
 public:
  // Watches the whole folder: IN_MOVED_TO catches a file renamed onto `name`, IN_CLOSE_WRITE one
  // written in place and closed, so either way of saving counts once.
  ReplaceCounter(const std::filesystem::path& dir, std::string name) : name_(std::move(name)) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~ReplaceCounter() { ::close(fd_); }
  // Adds to a running total, draining the events queued since the last call; the non-blocking read
  // returns -1 once the queue is empty, ending the loop.
  int count() {
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        // An overflow means lost events, so it adds 1000 to make any exact-count check fail
        // instead of pass on a partial view.
        if (e->mask & IN_Q_OVERFLOW) count_ += 1000;
        // Only events for a named entry carry a name; it is NUL-padded, and the comparison stops
        // at the first NUL.
        if (e->len > 0 && name_ == e->name) ++count_;
        p += sizeof(inotify_event) + e->len;
      }
    }
    return count_;
  }

 private:
  std::string name_;
  int fd_ = -1;
  int count_ = 0;
};

TEST_F(HostileAnswersTest, AFloodOfSetCookieLinesIsStoredWithinTheStoresLimits) {
  // Short names, so that 9000 lines fit in a header block.
  auto name = [](int i) {
    std::string n;
    // Base 36, most significant digit first; `n.empty()` makes 0 give "0", and 8999 gives "6xz".
    for (; i > 0 || n.empty(); i /= 36) n.insert(n.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[i % 36]);
    return n;
  };
  std::string lines;
  // Each line is 26 fixed bytes plus a one- to three-character name, 259,668 bytes in all, under
  // the 261,120 asserted next; Max-Age=9 means the echo below must come within nine seconds.
  for (int i = 0; i < 9000; ++i) lines += "Set-Cookie: " + name(i) + "=1;Max-Age=9\r\n";
  ASSERT_LT(lines.size(), 255u << 10);
  WireRecorder server([&](const RawRequest& r) {
    return r.requestLine().starts_with("GET /set") ? HttpReply("200 OK", lines, "ok") : WireRecorder::Echo(r);
  });
  server.start();
  ReplaceCounter writes(dir_.path(), "cookies.txt");

  EXPECT_EQ(GuardedRequest({.address = server.url("/set"), .timeLimitSeconds = 2, .storeCookies = true}), "ok");
  // All 9000 cookies are saved with one write of the file, not one per cookie.
  EXPECT_EQ(writes.count(), 1);

  GuardedRequest({.address = server.url("/echo"), .timeLimitSeconds = 10});
  const std::string cookieLine = server.last().header("Cookie");
  // One '=' per pair since every value is "1": the store kept 180 of the 9000 cookies for this
  // host.
  EXPECT_EQ(std::count(cookieLine.begin(), cookieLine.end(), '='), 180);
  // 9000 - 180 is 8820, named "6t0": the last 180 set are kept, oldest first through "6xz".
  EXPECT_TRUE(cookieLine.starts_with(name(9000 - 180) + "=1; ")) << cookieLine.substr(0, 40);  // the newest stay
  EXPECT_TRUE(cookieLine.ends_with("; " + name(8999) + "=1"));
}

TEST_F(HostileAnswersTest, NoCookieIsStoredOnceTheCallersLimitHasPassed) {
  // The head with its cookie arrives at once; the body never ends.
  WireRecorder server([](const RawRequest&) {
    return RawReply{"HTTP/1.1 200 OK\r\nSet-Cookie: late=1; Max-Age=3600\r\nContent-Length: 10\r\n\r\nhalf",
                    std::chrono::seconds(5)};
  });
  server.start();
  EXPECT_EQ(GuardedRequest({.address = server.url("/"), .timeLimitSeconds = 1, .storeCookies = true}), "");
  // The Set-Cookie line arrived at once, yet nothing was stored for the host after the limit ran
  // out.
  EXPECT_EQ(SystemCookieStore().cookiesFor("http://127.0.0.1/"), "");
}

}  // namespace
}  // namespace lumelo
