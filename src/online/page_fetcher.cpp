/*
 * readPage refuses anything but http and https addresses before calling ReadUrl; musicVideoAddress
 * resolves the key with the stored deployment.
 */
#include "online/page_fetcher.h"

#include "online/http/read_url.h"
#include "shell/list_file_reader.h"
#include "text/text_search.h"

namespace lumelo {

std::string BlockingPageFetcher::readPage(const std::string& address) {
  if (!StartsWithNoCase(address, "http://") && !StartsWithNoCase(address, "https://")) return {};
  return ReadUrl(address);
}

std::string BlockingPageFetcher::musicVideoAddress(const std::string& key) {
  return ResolveMusicVideoId(key, deployment_);
}

}  // namespace lumelo
