/*
 * Builds the signed query of a live-stream request. SignQuery takes a moment from the clock,
 * SignQueryAt counts wall-clock seconds from the deployment's base date to it, and SignQueryFor
 * hashes the date text and the seconds into key and check. The calendar helpers turn each date
 * into a day count, so the difference needs no time zone. Md5Hex supplies both digests through
 * OpenSSL's one-shot digest call.
 */
#include "sign_query.h"

#include <openssl/evp.h>

#include <charconv>
#include <ctime>

#include "base64_codec.h"

namespace lumelo {
namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian), in
// 64-bit arithmetic so that any field values stay defined.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // Counting years from March puts the leap day at a year's end, and 400-year eras of 146097 days
  // make the count exact. For 1970-01-01: y=1969, era=4, yoe=369, mp=10, doy=306, doe=135080, and
  // 4*146097+135080-719468 gives 0.
  y -= m <= 2;
  // Floors toward minus infinity, so years before 0 land in the right era.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = m > 2 ? m - 3 : m + 9;
  const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::int64_t wallClockSeconds(const LocalDateTime& t) {
  return daysFromCivil(t.year, t.month, t.day) * 86400 + std::int64_t{t.hour} * 3600 +
         std::int64_t{t.minute} * 60 + t.second;
}

bool readNumber(std::string_view text, std::size_t pos, std::size_t digits, int& value) {
  // Every digit is checked first, so from_chars always reads all of them; four digits always fit
  // an int.
  if (pos + digits > text.size()) return false;
  for (std::size_t k = pos; k < pos + digits; ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  std::from_chars(text.data() + pos, text.data() + pos + digits, value);
  return true;
}

}  // namespace

LocalDateTime SystemLocalClock() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_year counts from 1900 and tm_mon from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string SignDateText(const LocalDateTime& when) {
  return std::to_string(when.year) + "-" + std::to_string(when.month) + "-" + std::to_string(when.day);
}

std::int64_t WallClockSecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return wallClockSeconds(to) - wallClockSeconds(from);
}

std::optional<LocalDateTime> ParseSignBaseDate(std::string_view text) {
  LocalDateTime t;
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  if (!readNumber(text, 0, 4, t.year) || !readNumber(text, 5, 2, t.month) || !readNumber(text, 8, 2, t.day) ||
      !readNumber(text, 11, 2, t.hour) || !readNumber(text, 14, 2, t.minute) || !readNumber(text, 17, 2, t.second))
    return std::nullopt;
  return t;
}

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // An MD5 digest is 16 bytes; a failed call or any other length gives empty.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) return {};
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High nibble first: byte 0x3A gives "3A".
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0xF];
  }
  return hex;
}

std::string SignQueryFor(const Deployment& deployment, std::string_view dateText, std::int64_t seconds) {
  const std::string t = std::to_string(seconds);
  const std::string digest = Md5Hex(deployment.signPrefix + std::string(dateText) + t);
  if (digest.empty()) return {};
  // The key must exist before the check, because the check covers the seconds, the key and the
  // deployment number.
  const std::string key = EncodeZevoBody(digest.substr(0, 8), deployment);
  const std::string check = Md5Hex(EncodeZevoBody(t + key + deployment.signNumber, deployment));
  // An empty encoding of either part makes the whole query empty.
  if (key.empty() || check.empty()) return {};
  return "Name=" + key + "&TIme=" + t + "&Auto=" + check;
}

std::string SignQueryAt(const Deployment& deployment, const LocalDateTime& now) {
  auto base = ParseSignBaseDate(deployment.signBaseDate);
  if (!base) return {};
  // For example, base "2006-01-01 00:00:00" and a now of 2006-01-02 00:00:01 give seconds 86401
  // and date text "2006-1-2".
  return SignQueryFor(deployment, SignDateText(now), WallClockSecondsBetween(*base, now));
}

std::string SignQuery(const Deployment& deployment, const LocalClock& clock) {
  // An empty clock falls back to the system clock.
  return SignQueryAt(deployment, clock ? clock() : SystemLocalClock());
}

}  // namespace lumelo
