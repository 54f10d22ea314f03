/*
 * Sends a request through a PageRequestObject, whose limits set the time and size caps of one
 * RunTransfer. The short FetchPage uses the shared object made at first use; the object overload
 * calls the helper inside a catch-all, and the helper falls back to ReadUrl when the object is
 * null. wireMethod sets the method's letter case before it goes out.
 */
#include "fetch_page.h"

#include "curl_global.h"
#include "read_url.h"
#include "request_headers.h"
#include "text/text_search.h"
#include "transfer.h"

namespace lumelo {
namespace {

// The object is opened with the method lower-cased; like any request object
// it sends the standard methods in upper case again.
std::string wireMethod(const std::string& method) {
  // Lower-casing and then upper-casing the copy: "Post" gives "post" and then "POST", which is a
  // standard method and is sent as "POST"; "Patch" goes out as "patch".
  std::string lower = AsciiLower(method.empty() ? std::string("GET") : method);
  std::string upper = AsciiUpper(lower);
  for (const char* standard : {"GET", "POST", "HEAD", "PUT", "DELETE", "OPTIONS"})
    if (upper == standard) return upper;
  return lower;
}

std::string fetchPage(const PageRequestObject* object, const std::string& address, const std::string& method,
                      const std::string& data, const std::string& userName, const std::string& password) {
  if (!object) return ReadUrl(method.empty() ? address : address + "?" + data);
  if (address.empty() || HasControlBytes(address)) return {};

  TransferRequest req;
  req.url = EncodeUnsafeUrlBytes(address);
  req.method = wireMethod(method);
  req.headerLines = {"Accept: */*", "Accept-Language: zh-cn"};
  // The threshold is 2 characters: data "a" sends no body, "ab" does.
  if (data.size() >= 2) {
    req.headerLines.push_back("Content-Type: " + std::string(kFormContentType));
    req.headerLines.push_back("Content-Length: " + std::to_string(data.size()));
    req.sendBody = true;
    req.body = data;
  }
  // Credentials are set only when both reach 2 characters; otherwise neither is set.
  if (userName.size() >= 2 && password.size() >= 2) {
    req.userName = userName;
    req.password = password;
  }
  req.readCookieStore = true;
  req.acceptEncoding = "gzip, deflate";
  req.limits = {object->limits.connectSeconds, object->limits.stallSeconds, object->limits.totalSeconds};
  req.maxBodyBytes = object->limits.maxBodyBytes;

  TransferResult result = RunTransfer(req);
  // Only a complete transfer counts: unlike DirectRequest, a broken-off body gives empty text.
  return result.complete ? std::move(result.body) : std::string();
}

}  // namespace

PageRequestObject* SharedPageRequestObject() {
  // Made once as a function-local static and never freed; null when libcurl could not be
  // initialised.
  static PageRequestObject* object = CurlReady() ? new PageRequestObject() : nullptr;
  return object;
}

std::string FetchPage(const std::string& address, const std::string& method, const std::string& data,
                      const std::string& userName, const std::string& password) {
  return FetchPage(SharedPageRequestObject(), address, method, data, userName, password);
}

std::string FetchPage(const PageRequestObject* object, const std::string& address, const std::string& method,
                      const std::string& data, const std::string& userName, const std::string& password) {
  try {
    return fetchPage(object, address, method, data, userName, password);
  } catch (...) {
    return {};  // out of memory before or after the exchange
  }
}

}  // namespace lumelo
