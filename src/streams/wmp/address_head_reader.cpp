/*
 * Reads up to a byte limit from the start of a local file or of an HTTP(S) body, either blocking
 * or on a worker thread. ReadAddressHead chooses the reader by the address's scheme. The HTTP
 * reader passes libcurl's write callback into a Sink that cuts the transfer once it is full, and
 * the file reader reads at most the limit. The async form runs the blocking read in Qt's global
 * thread pool and posts the result to the application object's thread.
 */
#include "streams/wmp/address_head_reader.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include <curl/curl.h>

#include <fstream>
#include <memory>

#include "online/http/curl_global.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// Deleter for the unique_ptr, so the easy handle is cleaned up on every return path of
// readHttpHead.
struct CurlCleanup {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// Collects the body. maxBytes is the cap, and it is above zero because ReadAddressHead refuses
// zero before any reader runs.
struct Sink {
  std::string bytes;
  std::size_t maxBytes = 0;
};

// Example: with maxBytes 10 and 8 bytes held, a 6-byte chunk appends 2 bytes and returns 0, which
// libcurl reports as CURLE_WRITE_ERROR.
std::size_t appendUpToLimit(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  const std::size_t room = sink->maxBytes - sink->bytes.size();
  sink->bytes.append(data, n < room ? n : room);
  // Returning less than n ends the transfer once enough bytes are in.
  return sink->bytes.size() >= sink->maxBytes ? 0 : n;
}

std::string readHttpHead(const std::string& address, const HeadReadLimits& limits) {
  if (!CurlReady()) return {};
  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (!curl) return {};
  Sink sink{{}, limits.maxBytes};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  // The empty proxy turns proxy use off, including proxies named by environment variables.
  curl_easy_setopt(c, CURLOPT_PROXY, "");
  // libcurl sends no signals here, since this runs on pool threads; the timeouts below still
  // apply.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, limits.totalSeconds);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendUpToLimit);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  const CURLcode result = curl_easy_perform(c);
  // The write error is the cut made by appendUpToLimit, so the bytes collected so far are kept.
  if (result != CURLE_OK && result != CURLE_WRITE_ERROR) return {};
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // A 4xx or 5xx status means the body is an error page and not the document.
  if (status >= 400) return {};
  return std::move(sink.bytes);
}

std::string readFileHead(const std::string& path, std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // Reads into a buffer of full size, then shrinks it to what gcount reports, so a file shorter
  // than the limit gives its whole content.
  std::string bytes(maxBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace

std::string ReadAddressHead(const std::string& utf8Address, const HeadReadLimits& limits) {
  if (utf8Address.empty() || limits.maxBytes == 0) return {};
  const std::string lower = AsciiLower(utf8Address.substr(0, 8));
  if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) return readHttpHead(utf8Address, limits);
  if (lower.rfind("file://", 0) == 0) return readFileHead(utf8Address.substr(7), limits.maxBytes);
  // Any other scheme gives empty; text without "://" is read as a plain path.
  if (utf8Address.find("://") != std::string::npos) return {};
  return readFileHead(utf8Address, limits.maxBytes);
}

void ReadAddressHeadAsync(QObject* receiver, std::string utf8Address, HeadReadLimits limits,
                          std::function<void(std::string bytes)> done) {
  // Becomes null when the receiver is destroyed; it is copied into both lambdas.
  QPointer<QObject> guard(receiver);
  QThreadPool::globalInstance()->start([guard, address = std::move(utf8Address), limits, done = std::move(done)] {
    std::string bytes = ReadAddressHead(address, limits);
    // The receiver is checked on the Qt thread, where it is destroyed.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, done, bytes = std::move(bytes)] {
          if (guard) done(bytes);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace lumelo
