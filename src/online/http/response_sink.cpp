/*
 * Collects libcurl's header lines and decoded body into a ResponseSink under their caps; the two C
 * callbacks turn libcurl's size and count into one length and turn a refused piece into a short
 * count, which stops the transfer.
 */
#include "response_sink.h"

namespace lumelo {

bool ResponseSink::takeHeaderLine(std::string_view line) noexcept {
  if (dropped()) return false;
  // Counted before the cap check, so the stall clock sees every byte that arrived, refused ones
  // too.
  received += line.size();
  try {
    if (line.starts_with("HTTP/")) {
      // A new response (after 100 Continue, a 401 challenge or a proxy's
      // CONNECT answer): only the last one counts.
      rawHeaders.clear();
      body.clear();
      responded = true;
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // The +2 is the CR LF appended below, so the stored block never passes maxHeaderBytes.
    if (rawHeaders.size() + line.size() + 2 > maxHeaderBytes) {
      tooLarge = true;
      return false;
    }
    rawHeaders.append(line).append("\r\n");
    return true;
  } catch (...) {
    failed = true;
    return false;
  }
}

bool ResponseSink::takeBody(std::string_view bytes) noexcept {
  if (dropped()) return false;
  received += bytes.size();
  // Compared by subtracting from the cap, which cannot overflow as body.size() + bytes.size()
  // could; body never passes maxBodyBytes, so the difference is never negative.
  if (bytes.size() > maxBodyBytes - body.size()) {
    tooLarge = true;
    return false;
  }
  try {
    body.append(bytes);
    return true;
  } catch (...) {
    failed = true;
    return false;
  }
}

std::size_t ResponseSinkHeader(char* data, std::size_t size, std::size_t count, void* sink) noexcept {
  const std::size_t n = size * count;
  // Any count but n makes libcurl stop the transfer.
  return static_cast<ResponseSink*>(sink)->takeHeaderLine(std::string_view(data, n)) ? n : 0;
}

std::size_t ResponseSinkBody(char* data, std::size_t size, std::size_t count, void* sink) noexcept {
  const std::size_t n = size * count;
  if (n == 0) return 0;
  return static_cast<ResponseSink*>(sink)->takeBody(std::string_view(data, n)) ? n : 0;
}

}  // namespace lumelo
