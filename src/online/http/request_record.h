// RequestRecord: the only channel between a GuardedRequest caller and its
// worker. The caller writes the request shape before the worker starts; the
// worker rewrites the record to "under way" once its transfer is set up and
// to "done" after the body is read. The caller reads it again only after the
// worker has ended, so no lock guards it.
#pragma once

#include <string>

namespace lumelo {

struct RequestRecord {
  enum class Stage { Request, UnderWay, Done };

  Stage stage = Stage::Request;
  bool ok = true;  // the leading flag: false while under way, true when done

  // Request shape.
  std::string address;
  std::string method;
  std::string data;
  std::string cookies;        // cookies to send
  bool wantCookies = false;   // the caller asked for the returned cookies
  std::string proxy;
  std::string headers;        // extra header text
  std::string userName;
  std::string password;
  bool wantHeaders = false;   // the caller asked for the raw headers
  bool storeCookies = false;  // store received cookies in the system store

  // Done shape. The worker owns its transfer and releases it itself, so no
  // handle travels in the record.
  std::string rawHeaders;
  std::string returnedCookies;
  std::string body;
};

}  // namespace lumelo
