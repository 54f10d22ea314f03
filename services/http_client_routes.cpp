// Answers for the HTTP client's tests: cookies, slow, stalled and broken
// bodies, redirects, large bodies, status codes and authentication.
#include "services/service_host.h"

#include <algorithm>
#include <cstdlib>

namespace lumelo::services {
namespace {

// Cap for /http/large and /http/cut: 64 << 20 = 67,108,864 bytes.
constexpr long kMaxLargeBody = 64L << 20;

// strtol gives 0 for non-numeric text, which is then clamped, so chunks=abc becomes 1.
long param(const httplib::Request& req, const char* key, long fallback, long lo, long hi) {
  if (!req.has_param(key)) return fallback;
  return std::clamp(std::strtol(req.get_param_value(key).c_str(), nullptr, 10), lo, hi);
}

// Builds the expected Basic credential for /http/auth. Example: "ab" is 0x616200, which gives
// "YWI=".
std::string base64(std::string_view in) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
    if (i + 2 < in.size()) v |= static_cast<unsigned char>(in[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    // A final group of one byte gets "==", and a group of two bytes gets "=".
    out += i + 1 < in.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += i + 2 < in.size() ? kAlphabet[v & 63] : '=';
  }
  return out;
}

std::chrono::milliseconds ms(long n) { return std::chrono::milliseconds(n); }

}  // namespace

void AddHttpClientRoutes(ServiceHost& host) {
  httplib::Server& http = host.http();

  http.Get("/http/set-cookie", [](const httplib::Request& req, httplib::Response& res) {
    // Each "c" parameter becomes its own Set-Cookie header, in the order given.
    for (std::size_t i = 0; i < req.get_param_value_count("c"); ++i) res.set_header("Set-Cookie", req.get_param_value("c", i));
    res.set_content("ok", "text/plain");
  });

  http.Get("/http/cookies", [](const httplib::Request& req, httplib::Response& res) {
    std::string cookies;
    for (std::size_t i = 0; i < req.get_header_value_count("Cookie"); ++i)
      cookies += (cookies.empty() ? "" : "; ") + req.get_header_value("Cookie", i);
    res.set_content(cookies, "text/plain");
  });

  http.Get("/http/slow", [&host](const httplib::Request& req, httplib::Response& res) {
    const long chunks = param(req, "chunks", 5, 1, 1000);
    const long delay = param(req, "ms", 100, 0, 60000);
    // All lines are made up front so that the total length, and with it Content-Length, is known.
    // chunks=3 gives three 8-byte lines, 24 bytes.
    auto lines = std::make_shared<std::vector<std::string>>();
    std::size_t total = 0;
    for (long i = 0; i < chunks; ++i) {
      lines->push_back("chunk " + std::to_string(i) + "\n");
      total += lines->back().size();
    }
    // Shared counter, so the position survives between provider calls after the handler has
    // returned.
    auto next = std::make_shared<std::size_t>(0);
    res.set_content_provider(total, "text/plain", [&host, lines, next, delay](std::size_t, std::size_t, httplib::DataSink& sink) {
      // The provider sends one line per call after waiting delay. It ends the body once the lines
      // are used up or waitUnlessStopping returns false.
      if (*next >= lines->size() || !host.waitUnlessStopping(ms(delay))) return false;
      const std::string& line = (*lines)[(*next)++];
      return sink.write(line.data(), line.size());
    });
  });

  http.Get("/http/stall", [&host](const httplib::Request& req, httplib::Response& res) {
    // The wait happens before any header is sent.
    host.waitUnlessStopping(ms(param(req, "ms", 10000, 0, 600000)));
    res.set_content("late", "text/plain");
  });

  http.Get("/http/stall-body", [&host](const httplib::Request& req, httplib::Response& res) {
    const long delay = param(req, "ms", 10000, 0, 600000);
    // The declared 8 bytes are "begin" plus "end". The call at offset 0 sends 5 bytes at once, and
    // the call at offset 5 waits before sending the rest.
    res.set_content_provider(8, "text/plain", [&host, delay](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      if (offset == 0) return sink.write("begin", 5);
      return host.waitUnlessStopping(ms(delay)) && sink.write("end", 3);
    });
  });

  http.Get("/http/redirect", [](const httplib::Request& req, httplib::Response& res) {
    long code = param(req, "code", 302, 300, 399);
    // Codes other than these four become 302: code=300 gives 302, and code=999 is clamped to 399,
    // which also gives 302.
    if (code != 301 && code != 303 && code != 307 && code != 308) code = 302;
    res.set_redirect(req.get_param_value("to"), static_cast<int>(code));
  });
  // POST gets the same redirects, so the client's method handling on redirect can be tested.
  http.Post("/http/redirect", [](const httplib::Request& req, httplib::Response& res) {
    long code = param(req, "code", 302, 300, 399);
    if (code != 301 && code != 303 && code != 307 && code != 308) code = 302;
    res.set_redirect(req.get_param_value("to"), static_cast<int>(code));
  });

  http.Get("/http/large", [](const httplib::Request& req, httplib::Response& res) {
    // The default is 1 MiB. Each byte is LargeBodyByte of its absolute offset, so a reader can
    // check any byte by position. Each call writes at most 64 KiB.
    const auto bytes = static_cast<std::size_t>(param(req, "bytes", 1 << 20, 0, kMaxLargeBody));
    res.set_content_provider(bytes, "application/octet-stream", [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
      std::string block(std::min<std::size_t>(length, 1 << 16), '\0');
      for (std::size_t i = 0; i < block.size(); ++i) block[i] = LargeBodyByte(offset + i);
      return sink.write(block.data(), block.size());
    });
  });

  http.Get("/http/cut", [](const httplib::Request& req, httplib::Response& res) {
    const auto length = static_cast<std::size_t>(param(req, "length", 1000, 1, kMaxLargeBody));
    // send is at most length - 1, so the body always stops short: with length=1000 and send=100,
    // the first call writes 100 "x" and the next call, at offset 100, returns false.
    const auto send = static_cast<std::size_t>(param(req, "send", 100, 0, static_cast<long>(length) - 1));
    res.set_content_provider(length, "text/plain", [send](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      // Returning false makes the server drop the connection mid-body.
      if (offset >= send) return false;
      std::string part(send - offset, 'x');
      return sink.write(part.data(), part.size());
    });
  });

  http.Get("/http/status", [](const httplib::Request& req, httplib::Response& res) {
    // The default status is 500, clamped to 100..599.
    res.status = static_cast<int>(param(req, "code", 500, 100, 599));
    res.set_content(req.get_param_value("body"), "text/plain");
  });

  http.Get("/http/auth", [](const httplib::Request& req, httplib::Response& res) {
    const std::string user = req.get_param_value("user");
    // The expected header is built from the query's user and password; a missing or different
    // Authorization header gets 401 with a Basic challenge.
    if (req.get_header_value("Authorization") == "Basic " + base64(user + ":" + req.get_param_value("password"))) {
      res.set_content("welcome " + user, "text/plain");
      return;
    }
    res.status = 401;
    res.set_header("WWW-Authenticate", "Basic realm=\"lumelo\"");
    res.set_content("who are you", "text/plain");
  });

  http.Post("/http/form", [](const httplib::Request& req, httplib::Response& res) {
    // Echoes the Content-Type, then "|", then the raw body.
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  });
}

}  // namespace lumelo::services
