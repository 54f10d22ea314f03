/*
 * Resolves 56 and QQ video texts to addresses. A page address is first reduced to its ids; each
 * id, or a bare id, is looked up at the site's info host, and the resolver_pages cutters read the
 * answer. Each outer function then drops results below its own length threshold.
 */
#include "video_site_address.h"

#include "streams/item_string.h"
#include "streams/resolver_pages.h"
#include "streams/split_text.h"
#include "text/gbk.h"
#include "text/marker_cutters.h"

namespace lumelo {
namespace {

// Keeps a record only when it is exactly a subject and an address.
std::string rejoined(const std::string& record) {
  // A subject or address that itself holds "$$$" gives three or more parts, and so an empty
  // record.
  auto parts = SplitInTwo(record, "$$$");
  return parts ? parts->first + "$$$" + parts->second : std::string();
}

}  // namespace

std::string Video56Address(std::string_view text, const ResolverContext& context) {
  std::string r;
  if (IsVideo56PageAddress(text, context.deployment)) {
    // Each id overwrites r, so the last id's record decides the result.
    for (const std::string& id : Video56PageIds(text)) r = rejoined(Video56Info(id, context));
  } else {
    // A bare id's record is not passed through rejoined.
    r = Video56Info(text, context);
  }
  return r.size() > 11 ? r : std::string();
}

std::string Video56Info(std::string_view id, const ResolverContext& context) {
  const std::string host = context.deployment.video56InfoHost;
  return Video56Record(context.fetch("http://" + host + "/json/" + std::string(id) + "/"));
}

std::string QqVideoAddress(std::string_view text, const ResolverContext& context) {
  std::string r;
  if (IsQqPageAddress(text, context.deployment)) {
    // A page without an id leaves r empty, so the result is empty.
    if (auto id = QqPageVideoId(text)) r = QqVideoInfo(*id, context);
  } else {
    r = QqVideoInfo(text, context);
  }
  // The record cutter already drops addresses of 11 characters or fewer; this also drops a
  // 12-character one.
  return r.size() >= 13 ? r : std::string();
}

std::string QqVideoInfo(std::string_view id, const ResolverContext& context) {
  const std::string host = context.deployment.qqAddressHost;
  return QqVideoRecordAddress(context.fetch("http://" + host + "/geturl?vid=" + std::string(id)));
}

}  // namespace lumelo
