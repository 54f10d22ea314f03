#include "read_url.h"

#include "curl_global.h"
#include "response_sink.h"
#include "transfer_cancel.h"

#include <curl/curl.h>

#include <memory>

namespace lumelo {
namespace {

struct CurlCleanup {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

struct MultiCleanup {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// Runs the transfer in steps of at most 20 ms, so that a cancel flag that
// turns true abandons it at once; true when it ended without error.
bool performCancellable(CURL* c, const std::atomic<bool>& cancel) {
  std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
  if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) return false;
  bool ok = false;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) {
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
        if (msg->msg == CURLMSG_DONE) ok = msg->data.result == CURLE_OK;
      break;
    }
    if (cancel.load(std::memory_order_relaxed)) break;
    curl_multi_poll(multi.get(), nullptr, 0, 20, nullptr);
  }
  curl_multi_remove_handle(multi.get(), c);
  return ok;
}

std::string readUrl(const std::string& address, const ReadUrlLimits& limits) {
  if (!CurlReady() || address.empty()) return {};
  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (!curl) return {};
  ResponseSink sink;
  sink.maxBodyBytes = limits.maxBodyBytes;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  // The web only: an address from an answer must never reach a local file
  // or another protocol's server, directly or through a redirect.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_PROXY, "");  // direct: ignore http_proxy and friends
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, limits.totalSeconds);  // the whole call, redirects included
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // take every encoding, hand back plain bytes
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, ResponseSinkHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &sink);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, ResponseSinkBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  const std::atomic<bool>* cancel = CurrentTransferCancelFlag();
  const bool ok = cancel ? performCancellable(c, *cancel) : curl_easy_perform(c) == CURLE_OK;
  if (!ok || sink.dropped()) return {};
  return std::move(sink.body);
}

}  // namespace

std::string ReadUrl(const std::string& address, const ReadUrlLimits& limits) {
  try {
    return readUrl(address, limits);
  } catch (...) {
    return {};  // out of memory outside libcurl's callbacks
  }
}

}  // namespace lumelo
