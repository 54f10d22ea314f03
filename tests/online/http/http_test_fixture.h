// What every network test of the HTTP client shares: the system cookie
// store in a temporary folder, the loopback services running, and no
// pending-events handler left behind.
#pragma once

#include "online/http/cookie_store.h"
#include "online/http/pending_events.h"
#include "online/http/request_headers.h"
#include "services/service_host.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace lumelo::test {

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemCookieStore().setFile(dir_.path() / "cookies.txt");
    services_.start();
  }
  void TearDown() override { SetPendingEventsHandler({}); }

  TempDir dir_;
  services::ServiceHost services_;
};

// Percent-encodes everything but letters and digits, for query values.
std::string QueryValue(std::string_view text);

// A request head as the requesters put it on the wire: the request line,
// Host, User-Agent, then `lines`, each ending with CR LF, then CR LF.
std::string WireHead(std::string_view requestLine, std::string_view host, const std::vector<std::string>& lines);

// The default lines that complete an empty header text for `address`.
std::vector<std::string> DefaultLines(std::string_view address);

// Seconds since `start`.
double SecondsSince(std::chrono::steady_clock::time_point start);

}  // namespace lumelo::test
