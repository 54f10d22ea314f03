// The signature of a live-stream address request: the query fields
// "Name=<key>&TIme=<seconds>&Auto=<check>".
//
// seconds = whole seconds from the deployment's base date to the current
//           local date and time, in decimal (negative before the base date);
// key     = EncodeZevoBody(first 8 characters of Md5Hex(prefix + date + seconds));
// check   = Md5Hex(EncodeZevoBody(seconds + key + number)),
// where prefix, base date and number are deployment constants and date is
// today's date in the fixed short form SignDateText gives ("2006-12-8").
// The clock is injectable so tests and the loopback service sign for a
// chosen moment. All functions are pure apart from the system clock and
// safe from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text/deployment.h"

namespace lumelo {

// A local wall-clock date and time, as the system shows it (no time zone).
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

using LocalClock = std::function<LocalDateTime()>;

// The system's local date and time now.
LocalDateTime SystemLocalClock();

// The short date form signed into the key: year, month and day in decimal
// without leading zeros, joined by "-" (8 December 2006 is "2006-12-8"), the
// short date form of a Chinese-language system. It never depends on the locale.
std::string SignDateText(const LocalDateTime& when);

// Whole seconds from `from` to `to` on the wall clock (days of 86400 seconds,
// the proleptic Gregorian calendar; daylight saving is not applied).
std::int64_t WallClockSecondsBetween(const LocalDateTime& from, const LocalDateTime& to);

// Reads "YYYY-MM-DD hh:mm:ss" (the form of Deployment::signBaseDate).
std::optional<LocalDateTime> ParseSignBaseDate(std::string_view text);

// The MD5 digest (RFC 1321) of the bytes as 32 upper-case hex digits; empty
// when the digest cannot be computed.
std::string Md5Hex(std::string_view bytes);

// The query fields for a request made at `now`. Empty when the deployment's
// base date cannot be read or MD5 is unavailable.
std::string SignQueryAt(const Deployment& deployment, const LocalDateTime& now);

// The query fields for given date text and seconds; what a service that
// checks signatures recomputes from a request's "TIme" and its own date.
std::string SignQueryFor(const Deployment& deployment, std::string_view dateText, std::int64_t seconds);

// The query fields for a request made now by `clock`.
std::string SignQuery(const Deployment& deployment, const LocalClock& clock = SystemLocalClock);

}  // namespace lumelo
