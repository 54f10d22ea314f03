/*
 * Runs one request on a worker thread while the calling thread waits up to a deadline, running UI
 * events or polling a cancel source. GuardedRequest copies its arguments into a RequestRecord that
 * only the worker fills: the worker builds a TransferRequest, runs it, gathers returned and stored
 * cookies and marks the record Done. The caller reads the record only after joining the worker.
 * The shared stop flag makes the transfer's keepGoing return false, so the join ends soon.
 */
#include "guarded_request.h"

#include "cookie_store.h"
#include "curl_global.h"
#include "pending_events.h"
#include "request_headers.h"
#include "request_record.h"
#include "response_cookies.h"
#include "text/text_search.h"
#include "transfer.h"
#include "transfer_cancel.h"
#include "url_split.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

namespace lumelo {
namespace {

// How long each wait lasts before the cancel source is checked again and events are run.
constexpr auto kKeepAliveSlice = std::chrono::milliseconds(20);

std::string withoutSpaces(std::string_view s) {
  std::string out;
  std::copy_if(s.begin(), s.end(), std::back_inserter(out), [](char c) { return c != ' '; });
  return out;
}

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void runWorker(RequestRecord& record, const std::atomic<bool>& stop, std::chrono::steady_clock::time_point deadline,
               std::size_t maxBodyBytes) {
  const std::string host = UrlHost(record.address);
  TransferRequest req;
  if (!HasControlBytes(record.address))
    req.url = RequestUrl(host, UrlPort(record.address), UrlPath(record.address));
  if (req.url.empty()) return;  // nothing could be opened: the caller yields empty

  // Spaces anywhere in the proxy are dropped: " host : 80" becomes "host:80".
  req.proxy = withoutSpaces(record.proxy);
  // Credentials are handed on only when they are more than spaces.
  if (!withoutSpaces(record.userName).empty()) req.userName = record.userName;
  if (!withoutSpaces(record.password).empty()) req.password = record.password;

  const bool haveCookies = !trimSpaces(record.cookies).empty();
  // The store is read when the caller gave no cookies, or when it gave some and also asked to
  // store cookies.
  req.readCookieStore = !haveCookies || record.storeCookies;
  if (haveCookies) {
    // The text goes out as it is, but a line break inside it must not start
    // a header line of its own.
    std::erase_if(record.cookies, [](char c) { return c == '\r' || c == '\n'; });
    req.callerCookies = record.cookies;
  }

  std::string headers = CompleteHeaders(record.headers, record.address);
  const std::string upper = AsciiUpper(record.method);
  req.method = record.method.empty() ? std::string("GET") : record.method;
  const bool post = upper == "POST";

  record.stage = RequestRecord::Stage::UnderWay;
  record.ok = false;
  // Stage is already UnderWay with ok false, so a method such as PUT returns with the record not
  // Done and the caller gets empty.
  if (!post && !record.method.empty() && upper != "GET") return;  // only GET and POST
  if (post && !record.data.empty()) {
    // A Content-Type already in the caller's header text is kept; Content-Length is always added.
    if (!ContainsTextNoCase(record.headers, "Content-Type: "))
      AppendHeaderLine(headers, "Content-Type", kFormContentType);
    AppendHeaderLine(headers, "Content-Length", std::to_string(record.data.size()));
    req.sendBody = true;
    req.body = record.data;
  }
  req.headerLines = HeaderLines(headers);
  req.keepGoing = [&stop] { return !stop.load(std::memory_order_relaxed); };
  req.maxBodyBytes = maxBodyBytes;

  TransferResult result = RunTransfer(req);
  // A transfer stopped through keepGoing, one with no response, or one past the body cap leaves
  // the record not Done.
  if (result.abandoned || !result.responded || result.tooLarge) return;

  if (record.wantCookies) record.returnedCookies = ReturnedCookies(result.rawHeaders);
  if (record.storeCookies) {
    std::vector<SetCookieLine> lines;
    // Set-Cookie lines of each redirect answer come before the final answer's, each tied to the
    // address that sent it, so the store takes them in the order the answers came.
    for (const RedirectAnswer& answer : result.redirects) CollectSetCookieLines(answer.rawHeaders, CookieOrigin(answer.url), lines);
    CollectSetCookieLines(result.rawHeaders, CookieOrigin(result.url), lines);
    // The same deadline as the wait: when it passes first, none of the lines is stored.
    SystemCookieStore().setCookies(lines, deadline);
  }
  if (record.wantHeaders) record.rawHeaders = std::move(result.rawHeaders);
  record.body = std::move(result.body);
  record.stage = RequestRecord::Stage::Done;
  record.ok = true;
}

// The caller's own flag, or the cancel scope of the thread that calls.
bool cancelled(const GuardedRequestArgs& args) {
  return (args.cancel && args.cancel->load(std::memory_order_relaxed)) || TransferCancelled();
}

}  // namespace

std::chrono::seconds GuardedTimeLimit(int timeLimitSeconds) {
  // A limit of 0 or less means 90 seconds.
  return std::chrono::seconds(timeLimitSeconds > 0 ? timeLimitSeconds : 90);
}

std::string GuardedRequest(const GuardedRequestArgs& args) {
  if (!CurlReady() || cancelled(args)) return {};
  const auto deadline = std::chrono::steady_clock::now() + GuardedTimeLimit(args.timeLimitSeconds);

  RequestRecord record;
  record.address = args.address;
  record.method = args.method;
  record.data = args.data;
  record.cookies = args.cookies;
  record.wantCookies = args.returnedCookies != nullptr;
  record.proxy = args.proxy;
  record.headers = args.headers;
  record.userName = args.userName;
  record.password = args.password;
  record.wantHeaders = args.rawHeaders != nullptr;
  record.storeCookies = args.storeCookies;

  std::atomic<bool> stop{false};
  std::promise<void> finished;
  std::future<void> done = finished.get_future();
  std::thread worker;
  // Whatever way the wait ends, even by an exception from an event handler,
  // the worker is stopped and joined before the record it uses goes away.
  struct StopAndJoin {
    std::atomic<bool>& stop;
    std::thread& worker;
    ~StopAndJoin() {
      stop.store(true, std::memory_order_relaxed);
      if (worker.joinable()) worker.join();
    }
  } stopAndJoin{stop, worker};
  try {
    worker = std::thread([&] {
      try {
        runWorker(record, stop, deadline, args.maxBodyBytes);
      } catch (...) {
        // Out of memory inside the worker: the record says not done.
      }
      // Runs even when runWorker threw, so every waiting branch sees the future ready once the
      // worker ends.
      finished.set_value();
    });
  } catch (const std::system_error&) {
    // The thread was never started, so the guard finds it not joinable and only sets the flag.
    return {};
  }

  bool timedOut = false;
  if (args.keepUiAlive) {
    for (;;) {
      auto now = std::chrono::steady_clock::now();
      if (now >= deadline) {
        // At the deadline a worker that has just finished still counts; the zero wait only checks.
        timedOut = done.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        break;
      }
      // Waits at most 20 ms and never past the deadline, then checks for cancellation and runs
      // pending events.
      if (done.wait_until(std::min(deadline, now + kKeepAliveSlice)) == std::future_status::ready) break;
      if (cancelled(args)) {
        timedOut = true;
        break;
      }
      RunPendingEvents();
    }
  } else if (args.cancel || CurrentTransferCancelFlag()) {
    for (;;) {
      const auto now = std::chrono::steady_clock::now();
      if (done.wait_until(std::min(deadline, now + kKeepAliveSlice)) == std::future_status::ready) break;
      // `now` was read before the wait, so at most one more slice passes the deadline before the
      // loop ends.
      if (now >= deadline || cancelled(args)) {
        timedOut = true;
        break;
      }
    }
  } else {
    timedOut = done.wait_until(deadline) != std::future_status::ready;
  }
  // Stops a transfer that timed out or was cancelled before the join; the guard's later join then
  // finds the thread not joinable.
  stop.store(true, std::memory_order_relaxed);
  worker.join();

  // A worker that finished right after the deadline still gives empty, because timedOut wins.
  if (timedOut || record.stage != RequestRecord::Stage::Done || !record.ok) return {};
  if (args.rawHeaders) *args.rawHeaders = std::move(record.rawHeaders);
  if (args.returnedCookies) *args.returnedCookies = std::move(record.returnedCookies);
  return std::move(record.body);
}

}  // namespace lumelo
