/*
 * Runs one HTTP exchange and follows its redirects hop by hop itself. runTransfer keeps one
 * deadline for the whole exchange and calls runHop per hop; runHop builds a fresh easy handle on a
 * multi handle, sends the hop's header lines with cookies and proxy settings, and drives the
 * transfer in 20 ms ticks, checking cancellation, the deadline and a stall clock. Each hop's
 * answer lands in its own ResponseSink; redirect answers move into result.redirects and the last
 * answer fills the result. The helpers below parse addresses with libcurl's URL API and screen
 * bytes before they reach a request.
 */
#include "transfer.h"

#include "cookie_store.h"
#include "curl_global.h"
#include "request_headers.h"
#include "text/text_search.h"
#include "transfer_cancel.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace lumelo {
namespace {

constexpr int kMaxRedirects = 10;
constexpr int kTickMs = 20;

struct EasyFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiFree {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct SlistFree {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct UrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using Slist = std::unique_ptr<curl_slist, SlistFree>;

bool append(Slist& list, const std::string& line) {
  curl_slist* next = curl_slist_append(list.get(), line.c_str());
  // On failure the list keeps its old nodes and stays owned.
  if (!next) return false;
  // curl_slist_append returns the same head when the list was not empty, so release comes first:
  // reset alone would free the nodes it just got back.
  list.release();
  list.reset(next);
  return true;
}

bool hasKey(const std::vector<std::string>& lines, std::string_view key) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    // Matches "Key:" at the very start in any case; "Accept-Language: x" is no Accept line, as its
    // byte after "Accept" is '-'.
    return line.size() > key.size() && line[key.size()] == ':' && StartsWithNoCase(line, key);
  });
}

void dropKey(std::vector<std::string>& lines, std::string_view key) {
  // The same match as hasKey, so exactly the lines hasKey would find are removed.
  std::erase_if(lines, [&](const std::string& line) {
    return line.size() > key.size() && line[key.size()] == ':' && StartsWithNoCase(line, key);
  });
}

// "scheme://host:port" of an address, for telling hosts apart; empty when it
// does not parse.
std::string originOf(const std::string& url) {
  std::unique_ptr<CURLU, UrlFree> u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  std::string origin;
  for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
    char* text = nullptr;
    if (curl_url_get(u.get(), part, &text, part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0) != CURLUE_OK) return {};
    origin += AsciiLower(text);
    origin += '|';
    curl_free(text);
  }
  return origin;
}

// One request of the redirect chain: what runTransfer changes between hops, and whether the
// address is still on the first origin, which decides whether the caller's cookies and credentials
// go out.
struct Hop {
  std::string url;
  std::string method;
  bool sendBody = false;
  std::vector<std::string> headerLines;
  bool firstHost = true;
};

const std::string& userAgent() {
  // Built once from kUserAgent for the C string that CURLOPT_USERAGENT takes.
  static const std::string ua(kUserAgent);
  return ua;
}

// finished and code come from libcurl's DONE message; abandoned marks a stop by keepGoing or the
// cancel check; location is the target libcurl resolved, which runTransfer follows itself.
struct HopOutcome {
  bool finished = false;
  bool abandoned = false;
  CURLcode code = CURLE_FAILED_INIT;
  long status = 0;
  std::string location;
};

using Clock = std::chrono::steady_clock;

// `deadline` is Clock::time_point::max() when the exchange has no total limit.
HopOutcome runHop(const TransferRequest& req, const Hop& hop, ResponseSink& sink, Clock::time_point deadline) {
  // Returned unchanged whenever setup fails, so runTransfer sees an unfinished hop and an
  // incomplete exchange.
  HopOutcome out;
  std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiFree> multi(curl_multi_init());
  if (!easy || !multi) return out;
  CURL* e = easy.get();

  std::vector<std::string> lines = hop.headerLines;
  // Empty "Key:" entries remove libcurl's own lines of that key.
  if (!hasKey(lines, "Accept")) lines.emplace_back("Accept:");
  // Without the Expect entry libcurl could hold a POST body back waiting for 100 Continue; without
  // the Content-Type entry it would label a body the caller left unlabelled.
  if (!hasKey(lines, "Expect")) lines.emplace_back("Expect:");
  if (hop.sendBody && !hasKey(lines, "Content-Type")) lines.emplace_back("Content-Type:");
  // The caller's cookies go only to the first origin; the store's cookies for each hop's own
  // address follow them. Example: caller "a=1", store "b=2" gives "Cookie: a=1; b=2".
  std::string cookies = hop.firstHost ? req.callerCookies : std::string();
  if (req.readCookieStore) {
    std::string stored = SystemCookieStore().cookiesFor(hop.url);
    if (!stored.empty()) cookies += (cookies.empty() ? "" : "; ") + stored;
  }
  if (!cookies.empty()) lines.push_back("Cookie: " + cookies);
  Slist headers;
  Slist proxyHeaders;
  // Any allocation failure ends the hop before the handle is configured.
  for (const std::string& line : lines)
    if (!append(headers, line)) return out;
  // The empty entry removes the Proxy-Connection line libcurl would send to a proxy.
  if (!append(proxyHeaders, "Proxy-Connection:")) return out;

  curl_easy_setopt(e, CURLOPT_URL, hop.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);  // an abandoned name lookup must not hold us up
  curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  // The method text goes out exactly as given; a body, if any, comes only from POSTFIELDS below.
  curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, hop.method.c_str());
  // HEAD also needs NOBODY, or libcurl would wait for a body that never comes.
  if (AsciiUpper(hop.method) == "HEAD") curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  if (hop.sendBody) {
    // With the size given, data holding NUL bytes goes out whole; req.body is used in place, so
    // req must outlive the transfer, as it does here.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, req.body.data());
  }
  curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent().c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(e, CURLOPT_PROXYHEADER, proxyHeaders.get());
  // An empty proxy turns off http_proxy and friends from the environment; a
  // named proxy is used for every host, whatever no_proxy says.
  curl_easy_setopt(e, CURLOPT_PROXY, req.proxy.c_str());
  if (!req.proxy.empty()) curl_easy_setopt(e, CURLOPT_NOPROXY, "");
  // Credentials go only to the first origin, never to another host a redirect leads to.
  if (hop.firstHost && !req.userName.empty()) {
    curl_easy_setopt(e, CURLOPT_USERNAME, req.userName.c_str());
    curl_easy_setopt(e, CURLOPT_PASSWORD, req.password.c_str());
    // Two methods make libcurl ask first and answer only a challenge. A name
    // with line breaks can only go out base64-encoded, so Basic alone then.
    bool plain = !HasControlBytes(req.userName) && !HasControlBytes(req.password);
    curl_easy_setopt(e, CURLOPT_HTTPAUTH, plain ? (CURLAUTH_BASIC | CURLAUTH_DIGEST) : (CURLAUTH_BASIC | CURLAUTH_ONLY));
  }
  // When empty, libcurl neither asks for nor decodes a compressed body.
  if (!req.acceptEncoding.empty()) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, req.acceptEncoding.c_str());
  // Zero or less keeps libcurl's own connect timeout.
  if (req.limits.connectSeconds > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, req.limits.connectSeconds);
  if (deadline != Clock::time_point::max()) {
    // What is left of the exchange's one limit; 0 would mean none to libcurl.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return out;
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
  }
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, ResponseSinkHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &sink);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, ResponseSinkBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);

  CURLM* m = multi.get();
  if (curl_multi_add_handle(m, e) != CURLM_OK) return out;
  // The stall clock runs from the moment the connection stands and restarts
  // whenever a byte goes out or comes in: a receive or send time-out, not
  // libcurl's speed average, which lets a stalled body run on for seconds.
  const auto stallLimit = std::chrono::seconds(req.limits.stallSeconds);
  auto lastProgress = Clock::now();
  curl_off_t lastSent = 0;
  std::size_t lastReceived = 0;
  bool connected = false;
  // Each pass advances the transfer, then checks in order completion, cancellation, the deadline
  // and the stall clock, then waits up to 20 ms for socket activity.
  for (;;) {
    int running = 0;
    if (curl_multi_perform(m, &running) != CURLM_OK) break;
    if (running == 0) {
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
        if (msg->msg == CURLMSG_DONE) {
          out.finished = true;
          // With the one easy handle added, this is its result.
          out.code = msg->data.result;
        }
      }
      break;
    }
    if ((req.keepGoing && !req.keepGoing()) || TransferCancelled()) {
      // Marked abandoned rather than merely unfinished, so the result tells a stop from the caller
      // side apart from a failed exchange.
      out.abandoned = true;
      break;
    }
    if (Clock::now() >= deadline) break;  // not finished: the caller sees a failed exchange
    // A stallSeconds of zero or less turns the stall clock off.
    if (stallLimit.count() > 0) {
      const auto now = Clock::now();
      curl_off_t connectTime = 0;
      curl_off_t sent = 0;
      curl_easy_getinfo(e, CURLINFO_CONNECT_TIME_T, &connectTime);
      curl_easy_getinfo(e, CURLINFO_SIZE_UPLOAD_T, &sent);
      // Progress is any change: the connection coming up, more bytes sent, or more taken by the
      // sink. Example: stallSeconds 15, connected, and neither count moves for 15 s, so the hop
      // ends unfinished; before connecting only the connect and total limits apply.
      if ((connectTime > 0) != connected || sent != lastSent || sink.received != lastReceived) {
        connected = connectTime > 0;
        lastSent = sent;
        lastReceived = sink.received;
        lastProgress = now;
      } else if (connected && now - lastProgress >= stallLimit) {
        break;  // not finished: the caller sees a failed exchange
      }
    }
    curl_multi_poll(m, nullptr, 0, kTickMs, nullptr);
  }
  // Read after an unfinished loop too, so status and location reflect whatever arrived.
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &out.status);
  char* location = nullptr;
  // CURLINFO_REDIRECT_URL gives the Location target resolved against the hop's address even though
  // libcurl does not follow it here.
  if (curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) out.location = location;
  // Removed before the smart pointers clean up; multi was declared after easy, so it is destroyed
  // first.
  curl_multi_remove_handle(m, e);
  return out;
}

TransferResult runTransfer(const TransferRequest& request) {
  TransferResult result;
  if (!CurlReady() || request.url.empty()) return result;
  // Zero or less gives no limit; otherwise one deadline covers every hop, so a chain of redirects
  // shares, say, 30 s rather than getting 30 s each.
  const Clock::time_point deadline = request.limits.totalSeconds > 0
                                         ? Clock::now() + std::chrono::seconds(request.limits.totalSeconds)
                                         : Clock::time_point::max();
  Hop hop{request.url, request.method, request.sendBody, request.headerLines, true};
  const std::string firstOrigin = originOf(request.url);
  for (int redirects = 0;; ++redirects) {
    // A fresh sink per hop: the caps count each answer, not the chain.
    ResponseSink sink;
    sink.maxBodyBytes = request.maxBodyBytes;
    HopOutcome out = runHop(request, hop, sink, deadline);
    result.responded = sink.responded;
    result.abandoned = out.abandoned;
    result.tooLarge = sink.tooLarge;
    // Complete needs libcurl's OK and a sink that kept everything; a dropped answer keeps its
    // headers but gives no body.
    result.complete = out.finished && out.code == CURLE_OK && !sink.dropped();
    result.status = out.status;
    result.url = hop.url;
    result.rawHeaders = std::move(sink.rawHeaders);
    if (!sink.dropped()) result.body = std::move(sink.body);

    const long s = out.status;
    // Only these codes redirect; any other status, 300 and 304 included, is returned as the final
    // answer.
    bool redirect = s == 301 || s == 302 || s == 303 || s == 307 || s == 308;
    // An incomplete hop, a missing Location or the hop at redirects 10 ends the chain with that
    // answer, so at most 10 redirects are followed and the eleventh 3xx itself is returned.
    if (!result.complete || !redirect || out.location.empty() || redirects >= kMaxRedirects) return result;
    // Spaces and high bytes after the host are percent-encoded, and a target still holding control
    // bytes ends the chain, so no CR or LF reaches a request line.
    std::string next = EncodeUnsafeUrlBytes(out.location);
    if (HasControlBytes(next)) return result;
    // The redirect's address and header block are kept in order, so each answer of the chain stays
    // visible in the result.
    result.redirects.push_back({std::move(hop.url), std::move(result.rawHeaders)});
    result.rawHeaders.clear();
    result.body.clear();
    hop.url = std::move(next);
    // Once the chain leaves the first origin, firstHost stays false even if a later hop returns
    // there.
    hop.firstHost = hop.firstHost && originOf(hop.url) == firstOrigin;
    const std::string upper = AsciiUpper(hop.method);
    // Example: POST answered 302 becomes GET without body, Content-Type or Content-Length lines;
    // PUT answered 302 keeps its method and body; 307 and 308 never change either.
    if ((s == 303 && upper != "HEAD") || ((s == 301 || s == 302) && upper == "POST")) {
      hop.method = "GET";
      hop.sendBody = false;
      dropKey(hop.headerLines, "Content-Type");
      dropKey(hop.headerLines, "Content-Length");
    }
  }
}

}  // namespace

TransferResult RunTransfer(const TransferRequest& request) {
  try {
    return runTransfer(request);
  } catch (...) {
    // Out of memory outside libcurl's callbacks: the exchange failed.
    return {};
  }
}

std::string CookieOrigin(std::string_view url) {
  std::unique_ptr<CURLU, UrlFree> u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return {};
  std::string origin;
  for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST}) {
    char* text = nullptr;
    if (curl_url_get(u.get(), part, &text, 0) != CURLUE_OK) return {};
    origin += AsciiLower(text);
    origin += part == CURLUPART_SCHEME ? "://" : "/";
    curl_free(text);
  }
  return origin;
}

// C0 controls and DEL only; bytes from 0x80 up pass, so GBK text is not refused.
bool HasControlBytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7f;
  });
}

std::string EncodeUnsafeUrlBytes(std::string_view address) {
  std::size_t scheme = address.find("://");
  std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  std::size_t from = address.find_first_of("/?#", hostStart);
  if (from == std::string_view::npos) return std::string(address);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(address.substr(0, from));
  for (char c : address.substr(from)) {
    auto b = static_cast<unsigned char>(c);
    // Other bytes, control bytes and '%' included, pass unchanged; RequestUrl checks control bytes
    // before and runTransfer after.
    if (b == ' ' || b >= 0x80) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string RequestUrl(std::string_view host, int port, std::string_view path) {
  // Only letters, digits, '.', '-' and '_' pass, so the host cannot hold a "@", ":" or "/" that
  // would change which host or port is reached.
  bool hostOk = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
  });
  if (!hostOk || HasControlBytes(path)) return {};
  return EncodeUnsafeUrlBytes("http://" + std::string(host) + ":" + std::to_string(port) + std::string(path));
}

}  // namespace lumelo
