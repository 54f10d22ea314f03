// HttpSearchFetcher: the search flows' network, over the HTTP client.
#pragma once

#include "online/http/fetch_page.h"
#include "online/http/read_url.h"
#include "online/search_ports.h"

namespace lumelo {

class HttpSearchFetcher : public SearchFetcher {
 public:
  // How long each kind of request may block. The program uses the shared
  // request object and the requesters' own limits; tests shorten them.
  struct Limits {
    const PageRequestObject* requests = SharedPageRequestObject();
    ReadUrlLimits readUrl{};
    long directSeconds = 18;
  };

  HttpSearchFetcher() = default;
  explicit HttpSearchFetcher(Limits limits) : limits_(limits) {}

  std::string fetchPage(const std::string& address) override;
  std::string readUrl(const std::string& address) override;
  std::string directGet(const std::string& address) override;

 private:
  Limits limits_;
};

}  // namespace lumelo
