// The loopback resolver services. Pages of the live-stream, live TV and
// music services are GBK (they are read as they come); the 56 and QQ
// services answer UTF-8, as the resolvers expect.
#include "resolver_services.h"

#include "services/percent_decode.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "streams/escape_codec.h"
#include "streams/hex_tag.h"
#include "streams/sign_query.h"
#include "streams/split_text.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo::services {
namespace {

// Default content types: each route passes one to answer(), which uses it for the empty and
// without-markers failure bodies and for normal answers that leave their own type empty.
constexpr const char* kGbkHtml = "text/html; charset=gbk";
constexpr const char* kGbkText = "text/plain; charset=gbk";
constexpr const char* kUtf8Json = "application/json; charset=utf-8";
constexpr const char* kUtf8Xml = "text/xml; charset=utf-8";
constexpr const char* kGbkXml = "text/xml; charset=gbk";

// The endpoint's enum value indexes modes_ and requests_.
std::size_t index(ResolverEndpoint e) { return static_cast<std::size_t>(e); }

// The query exactly as it came, before any decoding: signatures and
// escaped keys hold "+", "/", "=" and "%u" that a decoder would change.
std::string rawQuery(const httplib::Request& req) {
  // Everything after the first '?' of the target; a target without one gives an empty query.
  const std::size_t q = req.target.find('?');
  return q == std::string::npos ? std::string() : req.target.substr(q + 1);
}

// The raw value of `key` in a raw query (split at "&", then at the first "=").
std::string rawParam(const std::string& query, std::string_view key) {
  // Fields without '=' are skipped and the first field whose name matches exactly, letter case
  // included, wins; in "a=1&TIme=5&a=2" the key "a" gives "1".
  for (const std::string& field : SplitText(query, "&")) {
    const std::size_t eq = field.find('=');
    if (eq != std::string::npos && std::string_view(field).substr(0, eq) == key) return field.substr(eq + 1);
  }
  return {};
}

// Accepts only a complete integer: "", "12a", " 12" and "+12" all give nullopt, as does a value
// beyond the int64 range.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The wall-clock date and time `seconds` after `base` (days of 86400 s).
LocalDateTime addSeconds(const LocalDateTime& base, std::int64_t seconds) {
  // The count is split into whole days and seconds of the day; division truncates toward zero, so
  // a total of -1 first gives days 0 and rest -1, corrected to day -1 and 86399 s, which is
  // 1969-12-31 23:59:59.
  const std::int64_t total = WallClockSecondsBetween(LocalDateTime{}, base) + seconds;
  std::int64_t days = total / 86400, rest = total % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Civil date from days since 1970-01-01 (proleptic Gregorian).
  const std::int64_t z = days + 719468;
  // Worked for day 0: z = 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, giving day 1, month
  // 1 and year 369 + 1600 + 1 = 1970.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are counted from March, so mp 0 to 9 are March to December and 10 and 11 are January
  // and February of the next year, hence the month <= 2 term added to the year.
  const std::int64_t mp = (5 * doy + 2) / 153;
  LocalDateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

// The lookup key in ASCII lower case: name, joiner and singer, or the name alone when the singer
// is empty; requests are lowered the same way before comparing.
std::string songKey(const SongRecord& song, std::string_view joiner) {
  return AsciiLower(song.singer.empty() ? song.name : song.name + std::string(joiner) + song.singer);
}

}  // namespace

const std::string& GarbageBody() {
  // Built once on first use as a function-local static and identical on every run: each byte is
  // the top eight bits of a 64-bit xorshift state advanced once per byte.
  static const std::string garbage = [] {
    std::string bytes(kGarbageBytes, '\0');
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (char& b : bytes) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      b = static_cast<char>(x >> 56);
    }
    return bytes;
  }();
  return garbage;
}

// True when the answer is already written and the normal handler must not run; kSlow only delays
// the normal answer by two seconds, while kStalled waits sixty seconds on the host before an empty
// body.
bool AnswerInFailureMode(ServiceHost& host, AnswerMode mode, httplib::Response& res, std::string_view withoutMarkers,
                         std::string_view contentType) {
  switch (mode) {
    case AnswerMode::kNormal:
      return false;
    case AnswerMode::kSlow:
      host.waitUnlessStopping(std::chrono::seconds(2));
      return false;
    case AnswerMode::kEmpty:
      res.set_content("", std::string(contentType));
      return true;
    case AnswerMode::kWithoutMarkers:
      res.set_content(std::string(withoutMarkers), std::string(contentType));
      return true;
    case AnswerMode::kGarbage:
      res.set_content(GarbageBody(), "application/octet-stream");
      return true;
    case AnswerMode::kStalled:
      host.waitUnlessStopping(std::chrono::seconds(60));
      res.set_content("", std::string(contentType));
      return true;
  }
  // Reached only for a value outside the listed modes, which is then answered normally.
  return false;
}

ResolverServices::ResolverServices(ServiceHost& host, Deployment deployment, const std::filesystem::path& mediaDir)
    : host_(host), deployment_(std::move(deployment)) {
  registerRoutes(host.http(), mediaDir);
}

// The route handlers capture this object, so the host is stopped before the catalog, mutex and
// request lists are destroyed.
ResolverServices::~ResolverServices() { host_.stop(); }

void ResolverServices::setCatalog(ResolverCatalog catalog) {
  std::lock_guard lock(mutex_);
  catalog_ = std::move(catalog);
}

ResolverCatalog ResolverServices::catalog() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so callers can read it while handlers keep using the live catalog.
  return catalog_;
}

void ResolverServices::setMode(ResolverEndpoint endpoint, AnswerMode mode) {
  std::lock_guard lock(mutex_);
  modes_[index(endpoint)] = mode;
}

void ResolverServices::setAllModes(AnswerMode mode) {
  std::lock_guard lock(mutex_);
  modes_.fill(mode);
}

void ResolverServices::setSignatureWindow(long seconds) {
  std::lock_guard lock(mutex_);
  signatureWindow_ = seconds;
}

std::vector<std::string> ResolverServices::requests(ResolverEndpoint endpoint) const {
  std::lock_guard lock(mutex_);
  // A copy of the list; entries appear only for requests that reached the normal handler, since
  // each handler calls record itself.
  return requests_[index(endpoint)];
}

std::size_t ResolverServices::requestCount() const {
  std::lock_guard lock(mutex_);
  // Counts every request answer() saw, failure modes included, unlike requests().
  return arrivals_;
}

void ResolverServices::clearRequests() {
  std::lock_guard lock(mutex_);
  for (auto& list : requests_) list.clear();
  arrivals_ = 0;
}

std::string ResolverServices::mediaUrl(const std::string& name) const { return host_.url("/media/" + name); }

std::string ResolverServices::withHost(std::string_view text) const { return ReplaceAll(text, "{host}", host_.host()); }

void ResolverServices::record(ResolverEndpoint endpoint, std::string what) {
  std::lock_guard lock(mutex_);
  requests_[index(endpoint)].push_back(std::move(what));
}

template <typename MakeNormal>
void ResolverServices::answer(ResolverEndpoint endpoint, httplib::Response& res, std::string_view withoutMarkers,
                              std::string_view contentType, MakeNormal normal) {
  AnswerMode mode;
  {
    // The mode is read and the arrival counted under the lock, which is then released: the failure
    // mode may wait for seconds, and normal() locks the same non-recursive mutex itself.
    std::lock_guard lock(mutex_);
    mode = modes_[index(endpoint)];
    ++arrivals_;
  }
  if (AnswerInFailureMode(host_, mode, res, withoutMarkers, contentType)) return;
  Answer a = normal();
  res.status = a.status;
  // An Answer with an empty contentType falls back to the endpoint's default.
  res.set_content(a.body, a.contentType.empty() ? std::string(contentType) : a.contentType);
}

void ResolverServices::registerRoutes(httplib::Server& http, const std::filesystem::path& mediaDir) {
  using E = ResolverEndpoint;
  using Req = httplib::Request;
  using Res = httplib::Response;
  // Each route names its endpoint, the body answered in kWithoutMarkers mode and its default
  // content type; the normal answer comes from the matching member below.
  http.Get("/Test/Home/Url.asp", [this](const Req& req, Res& res) {
    answer(E::kLiveAddress, res, "<html><head><title>维护中</title></head><body>服务维护中</body></html>", kGbkHtml,
           [&] { return liveAddress(req); });
  });
  http.Get("/playlive.php", [this](const Req& req, Res& res) {
    answer(E::kLiveTv, res, "<html><head><title>直播</title></head><body>暂停服务</body></html>", kGbkHtml,
           [&] { return liveTv(req); });
  });
  http.Get("/x", [this](const Req& req, Res& res) {
    answer(E::kMusicBox, res, "<?xml version=\"1.0\" encoding=\"gb2312\"?><result><error>busy</error></result>",
           kGbkXml, [&] { return musicBox(req); });
  });
  http.Get("/api/links2", [this](const Req& req, Res& res) {
    answer(E::kMusicSearchJson, res, "{\"errno\":22001,\"error_msg\":\"busy\"}", kUtf8Json,
           [&] { return musicSearchJson(req); });
  });
  http.Get("/coo/common/ajaj_getUrls.jsp", [this](const Req& req, Res& res) {
    answer(E::kMusicSearchPage, res, "{\"status\":\"busy\"}", kUtf8Json, [&] { return musicSearchPage(req); });
  });
  // The captured path segment is the 56 video id, read back from req.matches; it may be empty.
  http.Get(R"(/json/([^/]*)/)", [this](const Req& req, Res& res) {
    answer(E::kVideo56Info, res, "{\"status\":\"busy\"}", kUtf8Json, [&] { return video56Info(req); });
  });
  http.Get("/geturl", [this](const Req& req, Res& res) {
    answer(E::kQqVideoAddress, res, "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><s>f</s></root>", kUtf8Xml,
           [&] { return qqVideoAddress(req); });
  });
  http.Get("/mvplayer/get-video-info", [this](const Req& req, Res& res) {
    answer(E::kMusicVideoInfo, res, "<?xml version=\"1.0\" encoding=\"utf-8\"?><videoInfo></videoInfo>", kUtf8Xml,
           [&] { return musicVideoInfo(req); });
  });
  // Media files are served under /media only when the directory exists; every address the handlers
  // hand out points there.
  if (std::filesystem::is_directory(mediaDir)) http.set_mount_point("/media", mediaDir.string());
}

ResolverServices::Answer ResolverServices::liveAddress(const httplib::Request& req) {
  // Id is recorded before the signature check, so rejected requests are recorded too; parameter
  // names match exactly, including "TIme".
  const std::string query = rawQuery(req);
  const std::string id = rawParam(query, "Id");
  record(ResolverEndpoint::kLiveAddress, id);

  const std::string time = rawParam(query, "TIme");
  const auto base = ParseSignBaseDate(deployment_.signBaseDate);
  const auto seconds = wholeNumber(time);
  bool signedWell = false;
  // A base date that does not parse or a TIme that is not a whole number leaves signedWell false
  // and gives 403.
  if (base && seconds) {
    // The date signed into the key is the day of the signed time itself, so
    // a request made just before midnight still checks after it.
    const std::string expected = SignQueryFor(deployment_, SignDateText(addSeconds(*base, *seconds)), *seconds);
    // The query is rebuilt from the raw values in a fixed order, so the order of parameters in the
    // request does not matter but their exact escaping does.
    const std::string given =
        "Name=" + rawParam(query, "Name") + "&TIme=" + time + "&Auto=" + rawParam(query, "Auto");
    long window;
    {
      std::lock_guard lock(mutex_);
      window = signatureWindow_;
    }
    const std::int64_t now = WallClockSecondsBetween(*base, SystemLocalClock());
    // The signed time must lie within the window on either side of now: with a window of 300 and
    // TIme 1000, a now of 1250 passes and 1301 fails.
    signedWell = !expected.empty() && given == expected && std::llabs(now - *seconds) <= window;
  }
  if (!signedWell) return {403, "<html><head><title>签名错误</title></head><body>请求无效</body></html>", {}};

  LiveChannelAnswer channel;
  {
    std::lock_guard lock(mutex_);
    auto it = catalog_.liveChannels.find(id);
    if (it == catalog_.liveChannels.end())
      return {404, "<html><head><title>频道不存在</title></head><body>没有这个频道</body></html>", {}};
    // The channel is copied so the answer is built without holding the lock.
    channel = it->second;
  }
  // A zevo item is answered as GBK text, with every {host} replaced by this host's address.
  if (!channel.zevoItem.empty()) return {200, withHost(channel.zevoItem), kGbkText};
  return {200,
          "<html><head><title>你正在观看:" + channel.channelName +
              "</TItle></head><body><embed src=\"/player.swf\" width=\"400\" height=\"300\"></body></html>",
          {}};
}

ResolverServices::Answer ResolverServices::liveTv(const httplib::Request& req) {
  const std::string query = rawQuery(req);
  const std::string& tag = deployment_.hexTag;
  std::string channel;
  // A query counts as tagged when it is longer than the deployment's hex tag and ends with it,
  // letters compared in upper case.
  const bool tagged = !tag.empty() && query.size() > tag.size() &&
                      AsciiUpper(std::string_view(query).substr(query.size() - tag.size())) == AsciiUpper(tag);
  if (tagged) {
    const std::string descriptor = HexUntag(query, deployment_);
    record(ResolverEndpoint::kLiveTv, descriptor);
    const std::string open = "[chn]", close = "[/chn]";
    std::vector<std::string> fields;
    // A descriptor without the [chn] and [/chn] brackets, or with nothing between them, leaves
    // fields empty and so fails the check below with 400.
    if (descriptor.starts_with(open) && descriptor.ends_with(close) && descriptor.size() > open.size() + close.size())
      fields = SplitText(descriptor.substr(open.size(), descriptor.size() - open.size() - close.size()), "|");
    // Exactly seven '|' fields: the first at least seven characters, the second the channel, then
    // "1", "2000", the deployment's service tag in upper case, "zevo" and "flv".
    if (fields.size() != 7 || fields[0].size() < 7 || fields[2] != "1" || fields[3] != "2000" ||
        fields[4] != AsciiUpper(deployment_.serviceTag) || fields[5] != "zevo" || fields[6] != "flv")
      return {400, "<html><head><title>直播</title></head><body>参数错误</body></html>", {}};
    channel = fields[1];
  } else {
    // An untagged query is the channel itself, percent-decoded, so "playlive.php?5" asks for
    // channel "5".
    channel = PercentDecode(query);
    record(ResolverEndpoint::kLiveTv, channel);
  }
  std::string media;
  {
    std::lock_guard lock(mutex_);
    auto it = catalog_.tvChannels.find(channel);
    if (it == catalog_.tvChannels.end())
      return {404, "<html><head><title>直播</title></head><body>频道不存在</body></html>", {}};
    media = it->second;
  }
  return {200,
          "<html><head><title>直播</title></head><body><object type=\"application/x-shockwave-flash\" "
          "data=\"/player.swf\"><param name=\"flashvars\" value=\"src=zevo://" +
              host_.host() + "/media/" + media + "\" /></object></body></html>",
          {}};
}

ResolverServices::Answer ResolverServices::musicBox(const httplib::Request& req) {
  // httplib has already decoded the parameter; it is converted from UTF-8 to GBK to compare with
  // the catalog's texts.
  std::string title = GbkFromUtf8(req.get_param_value("title"));
  // One trailing "$$$$" is removed, so "name$$singer$$$$" matches a song keyed "name$$singer".
  if (title.ends_with("$$$$")) title.resize(title.size() - 4);
  record(ResolverEndpoint::kMusicBox, title);
  std::lock_guard lock(mutex_);
  // Songs are tried in catalog order and the first match answers, so of two records with the same
  // key only the earlier one is found.
  for (const SongRecord& song : catalog_.songs) {
    if (!song.viaBox || songKey(song, "$$") != AsciiLower(title)) continue;
    // The file name of the encoded address is scrambled; the decoded name is the real one.
    return {200,
            "<?xml version=\"1.0\" encoding=\"gb2312\"?><result><count>1</count><url><encode>http://" + host_.host() +
                "/media/Kx9fQ2" + song.media + "</encode><decode>" + song.media +
                "</decode><type>8</type></url></result>",
            {}};
  }
  return {200, "<?xml version=\"1.0\" encoding=\"gb2312\"?><result><count>0</count></result>", {}};
}

ResolverServices::Answer ResolverServices::musicSearchJson(const httplib::Request& req) {
  const std::string key = GbkFromUtf8(req.get_param_value("query"));
  record(ResolverEndpoint::kMusicSearchJson, key);
  std::lock_guard lock(mutex_);
  for (const SongRecord& song : catalog_.songs) {
    if (!song.viaJson || songKey(song, "-") != AsciiLower(key)) continue;
    const std::string name = Utf8FromGbk(song.name);
    const std::string host = host_.host();
    // Two entries are listed: a low.wma entry first, then the song's own mp3 with the larger size.
    return {200,
            "{\"errno\":0,\"data\":{\"songList\":[{\"songName\":\"" + name +
                "\",\"postfix\":\"wma\",\"url\":\"http://" + host + "/media/low.wma\",\"size\":1024},{\"songName\":\"" +
                name + "\",\"postfix\":\"mp3\",\"url\":\"http://" + host + "/media/" + song.media +
                "\",\"size\":40960}]}}",
            {}};
  }
  // A miss is not an error: errno 0 with an empty song list.
  return {200, "{\"errno\":0,\"data\":{\"songList\":[]}}", {}};
}

ResolverServices::Answer ResolverServices::musicSearchPage(const httplib::Request& req) {
  // The raw value goes through UnEscapeText alone, so its %u escapes reach it without httplib's
  // decoding.
  const std::string key = UnEscapeText(rawParam(rawQuery(req), "query"));
  record(ResolverEndpoint::kMusicSearchPage, key);
  std::lock_guard lock(mutex_);
  for (const SongRecord& song : catalog_.songs) {
    if (!song.viaPage || songKey(song, "-") != AsciiLower(key)) continue;
    return {200,
            "{\"url\":\"http://" + host_.host() + "/media/" + song.media + "\",\"name\":\"" + Utf8FromGbk(song.name) +
                "\"}",
            {}};
  }
  return {200, "{\"url\":\"\",\"name\":\"\"}", {}};
}

ResolverServices::Answer ResolverServices::video56Info(const httplib::Request& req) {
  const std::string id = req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
  record(ResolverEndpoint::kVideo56Info, id);
  std::lock_guard lock(mutex_);
  auto it = catalog_.videos56.find(id);
  // An unknown id is still HTTP 200; the miss shows only as status "404" in the body.
  if (it == catalog_.videos56.end()) return {200, "{\"info\":null,\"status\":\"404\"}", {}};
  return {200,
          "{\"info\":{\"vid\":\"" + id + "\",\"Subject\":\"" + it->second.subjectUtf8 + "\",\"url\":\"http://" +
              host_.host() + "/media/" + it->second.media + "\",\"img\":\"http://" + host_.host() +
              "/media/cover.jpg\"}}",
          {}};
}

ResolverServices::Answer ResolverServices::qqVideoAddress(const httplib::Request& req) {
  const std::string vid = req.get_param_value("vid");
  record(ResolverEndpoint::kQqVideoAddress, vid);
  std::lock_guard lock(mutex_);
  auto it = catalog_.qqVideos.find(vid);
  // An unknown vid gets the flag "f" with code 61; a known one gets "o" and its media address.
  if (it == catalog_.qqVideos.end())
    return {200, "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><s>f</s><em>61</em></root>", {}};
  return {200,
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><s>o</s><vl><vi><vid>" + vid + "</vid><url>http://" +
              host_.host() + "/media/" + it->second + "</url></vi></vl></root>",
          {}};
}

ResolverServices::Answer ResolverServices::musicVideoInfo(const httplib::Request& req) {
  // The id is the whole decoded value, which may contain '/', as in keys of the form name/id.
  const std::string id = req.get_param_value("videoId");
  record(ResolverEndpoint::kMusicVideoInfo, id);
  std::lock_guard lock(mutex_);
  auto it = catalog_.musicVideos.find(id);
  if (it == catalog_.musicVideos.end())
    return {200, "<?xml version=\"1.0\" encoding=\"utf-8\"?><videoInfo><error>no such video</error></videoInfo>", {}};
  return {200,
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><videoInfo><video><id>" + id + "</id><url>http://" +
              host_.host() + "/media/" + it->second + "</url></video></videoInfo>",
          {}};
}

}  // namespace lumelo::services
