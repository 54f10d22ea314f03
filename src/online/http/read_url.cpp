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

// libcurl calls it about once a second while the transfer waits; a
// non-zero answer abandons the transfer.
int abandonWhenCancelled(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(flag)->load(std::memory_order_relaxed) ? 1 : 0;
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
  if (const std::atomic<bool>* cancel = CurrentTransferCancelFlag()) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, abandonWhenCancelled);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  if (curl_easy_perform(c) != CURLE_OK || sink.dropped()) return {};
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
