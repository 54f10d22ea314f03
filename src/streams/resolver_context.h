// ResolverContext: how the site resolvers reach their services.
#pragma once

#include <string>

#include "online/http/fetch_page.h"
#include "streams/sign_query.h"
#include "text/deployment.h"

namespace lumelo {

struct ResolverContext {
  // Hosts of the services and the constants shared with them.
  Deployment deployment = Deployment::defaults();
  // The request object every resolver request goes through (its time limits
  // bound how long one request can block); null falls back to ReadUrl.
  const PageRequestObject* requests = SharedPageRequestObject();
  // The clock that signs live-stream address requests.
  LocalClock clock = SystemLocalClock;

  // A dry run: when set, fetch() asks nothing, answers empty and sets it
  // to true, so a caller learns whether an item needs the services at all.
  bool* servicesWanted = nullptr;

  // A plain GET of `address`: the body text, empty when nothing came back.
  // Blocks the calling thread for at most the request object's limits.
  std::string fetch(const std::string& address) const {
    if (servicesWanted) {
      *servicesWanted = true;
      return {};
    }
    return FetchPage(requests, address, std::string(), std::string(), std::string(), std::string());
  }
};

}  // namespace lumelo
