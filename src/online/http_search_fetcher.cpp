/*
 * Forwards each search-flow request to its HTTP client call, passing along the matching limit held
 * in limits_.
 */
#include "online/http_search_fetcher.h"

#include "online/http/direct_request.h"

namespace lumelo {

std::string HttpSearchFetcher::fetchPage(const std::string& address) {
  // The four trailing string arguments are all passed empty.
  return FetchPage(limits_.requests, address, std::string(), std::string(), std::string(), std::string());
}

std::string HttpSearchFetcher::readUrl(const std::string& address) { return ReadUrl(address, limits_.readUrl); }

std::string HttpSearchFetcher::directGet(const std::string& address) {
  DirectRequestArgs args;
  args.address = address;
  args.limitSeconds = limits_.directSeconds;
  return DirectRequest(args);
}

}  // namespace lumelo
