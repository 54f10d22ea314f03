/*
 * Turns DirectRequestArgs into one TransferRequest and runs it through RunTransfer on the calling
 * thread. DirectRequest clears the caller's header buffer first, then calls the helper inside a
 * catch-all so nothing is thrown. The helper builds the URL from the DirectUrl* split, chooses the
 * method, adds form headers for a POST body and runs pending events while the transfer waits.
 */
#include "direct_request.h"

#include "pending_events.h"
#include "request_headers.h"
#include "text/text_search.h"
#include "transfer.h"
#include "url_split.h"

namespace lumelo {

namespace {

std::string directRequest(const DirectRequestArgs& args) {
  if (HasControlBytes(args.address)) return {};
  TransferRequest req;
  req.url = RequestUrl(DirectUrlHost(args.address), DirectUrlPort(args.address), DirectUrlPath(args.address));
  if (req.url.empty()) return {};

  // Any method but POST goes out as GET; POST keeps the caller's spelling, so "post" is sent as
  // "post".
  req.method = AsciiUpper(args.method) == "POST" ? args.method : std::string("GET");
  std::string headers = CompleteHeaders(args.headers, args.address);
  if (req.method != "GET" && !args.data.empty()) {
    AppendHeaderLine(headers, "Content-Type", kFormContentType);
    AppendHeaderLine(headers, "Content-Length", std::to_string(args.data.size()));
    req.sendBody = true;
    req.body = args.data;
  }
  req.headerLines = HeaderLines(headers);
  req.readCookieStore = true;
  req.proxy = args.proxy;
  // Connect and stall share limitSeconds; a total of 0 or less becomes 120 seconds.
  req.limits = {args.limitSeconds, args.limitSeconds, args.totalLimitSeconds > 0 ? args.totalLimitSeconds : 120};
  req.maxBodyBytes = args.maxBodyBytes;
  req.keepGoing = [] {
    RunPendingEvents();
    return true;
  };

  TransferResult result = RunTransfer(req);
  if (args.rawHeaders && result.responded) *args.rawHeaders = std::move(result.rawHeaders);
  // A body past maxBodyBytes gives empty text, not the part that was read.
  return result.tooLarge ? std::string() : std::move(result.body);
}

}  // namespace

std::string DirectRequest(const DirectRequestArgs& args) {
  try {
    if (args.rawHeaders) args.rawHeaders->clear();
    return directRequest(args);
  } catch (...) {
    return {};  // out of memory before or after the exchange
  }
}

}  // namespace lumelo
