// PageFetcher: the requests the web page view's link handling makes.
//
// Blocking: the calls return once the answer is in (or the request gave
// up), on the caller's thread. The program calls them on a worker thread
// (NewWindowRequest::start), so an implementation must be thread-safe.
#pragma once

#include <string>

#include "text/deployment.h"

namespace lumelo {

class PageFetcher {
 public:
  virtual ~PageFetcher() = default;

  // The body of a GET of `address` (GBK), or empty when the request fails.
  virtual std::string readPage(const std::string& address) = 0;
  // The stream address of the music video `key`, as the music-video
  // service answers it (see ResolveMusicVideoId).
  virtual std::string musicVideoAddress(const std::string& key) = 0;
};

// ReadUrl and ResolveMusicVideoId on the caller's thread. Only "http://"
// and "https://" addresses are read; any other gives an empty body without
// a request, so a page's link can never make it read a local file.
class BlockingPageFetcher : public PageFetcher {
 public:
  explicit BlockingPageFetcher(Deployment deployment) : deployment_(std::move(deployment)) {}

  std::string readPage(const std::string& address) override;
  std::string musicVideoAddress(const std::string& key) override;

 private:
  const Deployment deployment_;
};

}  // namespace lumelo
