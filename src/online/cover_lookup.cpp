#include "online/cover_lookup.h"

#include "online/cover_page.h"
#include "online/http/guarded_request.h"

namespace lumelo {

std::string CoverLookup(const std::string& searchText, const std::string& catalogueHost,
                        const std::atomic<bool>* cancel) {
  // The cookies are asked for, as the site's own pages are, and then dropped.
  std::string droppedCookies;
  const std::string page = GuardedRequest({.address = CoverSearchAddress(catalogueHost, searchText),
                                           .returnedCookies = &droppedCookies,
                                           .cancel = cancel,
                                           .userName = CoverHeaderBlock(catalogueHost)});
  const std::string picture = CoverPictureAddress(page);
  if (picture.empty()) return {};
  return GuardedRequest({.address = picture, .cancel = cancel});
}

}  // namespace lumelo
