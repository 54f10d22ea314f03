#include "streams/flash/player_movie.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "streams/flash/flv_metadata.h"
#include "streams/flash/movie_text.h"
#include "streams/wmp/address_head_reader.h"
#include "streams/wmp/engine_address.h"
#include "streams/wmp/media_time_text.h"
#include "streams/wmp/mpv_property_names.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// The movie shows video in a 4:3 video object that fills its 4:3 stage,
// and the stage keeps its shape inside the window. Stream times are the
// stream's own, so a server-side seek shows the time it jumped to.
MpvOptions movieEngineOptions(const MpvOptions& extra) {
  MpvOptions options = {{"video-aspect-override", "4:3"}, {"rebase-start-time", "no"}};
  options.insert(options.end(), extra.begin(), extra.end());
  return options;
}

std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  return std::to_string(WholeNonNegative(value));
}

bool isLocal(std::string_view url) {
  return url.find("://") == std::string_view::npos || AsciiLower(url.substr(0, 7)) == "file://";
}

bool isHttp(std::string_view address) {
  const std::string lower = AsciiLower(address.substr(0, 8));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// "|" is also the second byte of GBK characters (東 is 96 7C): only a bar
// between characters splits.
std::vector<std::string> splitAtBars(const std::string& value) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = FindText(value, "|", start);
    parts.push_back(value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

constexpr HeadReadLimits kMetadataLimits{1 << 20, 5, 10};

}  // namespace

PlayerMovie::PlayerMovie(const MpvOptions& engineOptions, QObject* parent)
    : QObject(parent), engine_(movieEngineOptions(engineOptions)) {
  connect(&engine_, &MpvPlayer::fileLoaded, this, &PlayerMovie::onFileLoaded);
  connect(&engine_, &MpvPlayer::playbackRestarted, this, [this] { onStatus("NetStream.Buffer.Full"); });
  connect(&engine_, &MpvPlayer::seekStarted, this, [this] { onStatus("NetStream.Seek.Notify"); });
  connect(&engine_, &MpvPlayer::pausedForCacheChanged, this, [this](bool waiting) {
    if (engine_.isLoaded()) onStatus(waiting ? "NetStream.Buffer.Empty" : "NetStream.Buffer.Full");
  });
  connect(&engine_, &MpvPlayer::fileEnded, this, &PlayerMovie::onFileEnded);
}

// --- host to movie --------------------------------------------------------------

void PlayerMovie::setVariable(const std::string& name, const std::string& value) {
  if (name == "flvurl" || name == "playkz" || name == "playvolume" || name == "playkj") {
    actionValues_[name] = value;
    if (name == "flvurl") load(value);
    else if (name == "playkz") control(value);
    else if (name == "playvolume") setVolume(value);
    else seekTo(value);
    return;
  }
  static const char* const kState[] = {"playzt", "filename", "t4", "t3", "znow", "playnow",
                                       "nowtext", "zttext", "flvkeysz", "playhcjd", "kuaijinsz"};
  for (const char* state : kState)
    if (name == state) return;
  plainVariables_[name] = value;
}

void PlayerMovie::load(const std::string& value) {
  const std::vector<std::string> parts = splitAtBars(value);
  if (parts.size() == 2) start(parts[0], parts[1]);
  else start(parts[0], std::nullopt);
}

void PlayerMovie::start(const std::string& address, const std::optional<std::string>& stream) {
  playzt_ = 0;
  closeStream();
  // A connection pair of a server (RTMP) connects and plays the stream; for
  // any other pair the two halves are one address, played as a whole, and
  // that address is the movie's file name, so that a reload or a seek over
  // HTTP asks for the file and not for its folder.
  const bool rtmpPair = stream && IsRtmpFamilyAddress(address);
  EngineTarget target;
  if (stream) {
    target = EngineTargetForPair(address, *stream);
    filename_ = rtmpPair ? address : address + *stream;
  } else {
    target = EngineTargetForAddress(address);
    filename_ = address;
  }
  stream_ = rtmpPair ? stream : std::nullopt;
  playzt_ = 1;
  streamOpen_ = true;
  timeUpdate_ = true;
  playhcjd_ = 0;
  ++loadGeneration_;
  if (!engine_.load(target)) onStatus("NetStream.Play.StreamNotFound");
}

void PlayerMovie::closeStream() {
  ++loadGeneration_;
  engine_.stop();
  streamOpen_ = false;
  t3_ = 0;
}

void PlayerMovie::control(const std::string& value) {
  if (value != "play") {
    playzt_ = 0;
    closeStream();
    return;
  }
  switch (playzt_) {
    case 1:
      playzt_ = 2;
      engine_.setPause(true);
      break;
    case 2:
      playzt_ = 1;
      engine_.setPause(false);
      break;
    case 0:
      // From the beginning again; a connection pair keeps its stream.
      if (stream_) start(filename_, stream_);
      else start(filename_, std::nullopt);
      break;
    default:
      break;
  }
}

void PlayerMovie::setVolume(const std::string& value) {
  const long long volume = std::clamp<long long>(LeadingInteger(value), 0, 100);
  engine_.setDoubleProperty(mpv::kVolume, static_cast<double>(volume));
}

void PlayerMovie::seekTo(const std::string& value) {
  if (value.empty() || !(value[0] == '-' || (value[0] >= '0' && value[0] <= '9'))) return;
  const long long n = std::max(0LL, LeadingInteger(value));
  if (!StartsWithNoCase(filename_, "http://")) {
    engine_.seek(static_cast<double>(n));
    return;
  }
  if (!znow_ || *znow_ == "00:00" || *znow_ == "NaN:NaN") return;
  if (flvkeysz_.empty() || !t4_ || !(*t4_ > 0)) {
    engine_.seek(static_cast<double>(n));
    return;
  }
  // Key frames are taken as evenly spread over the duration. A position at
  // or past the end takes the last key frame.
  const double count = static_cast<double>(flvkeysz_.size());
  const auto index = static_cast<std::size_t>(std::clamp(std::floor(count * n / *t4_), 0.0, count - 1));
  kuaijinsz_ = WholeNonNegative(flvkeysz_[index]);
  playzt_ = 2;
  engine_.setPause(true);
  // The server-side seek of HTTP pseudo-streaming; a file name that has a
  // query already gets the parameter added to it.
  const std::string seekAddress =
      filename_ + (filename_.find('?') == std::string::npos ? "?" : "&") + "start=" + std::to_string(kuaijinsz_);
  ++loadGeneration_;
  if (!engine_.load(EngineTargetForAddress(seekAddress))) onStatus("NetStream.Play.StreamNotFound");
}

// --- engine events --------------------------------------------------------------

void PlayerMovie::onFileLoaded() {
  onStatus("NetStream.Play.Start");
  const std::string url = engine_.target().url;
  const std::string format = engine_.stringProperty(mpv::kFileFormat).value_or("");
  if (format == "flv" && (isLocal(url) || isHttp(url))) {
    // The key frames' byte positions are in the file's onMetaData tag, which
    // libmpv does not hand out: read the file's head.
    const std::uint64_t generation = loadGeneration_;
    ReadAddressHeadAsync(this, url, kMetadataLimits, [this, generation](std::string head) {
      if (generation != loadGeneration_) return;
      if (const auto meta = ReadFlvMetadata(head)) onMetadata(meta->duration, meta->keyframePositions);
    });
    return;
  }
  if (const auto d = engine_.duration(); d && *d > 0) onMetadata(*d, {});
}

void PlayerMovie::onMetadata(double duration, std::vector<double> keyframes) {
  t4_ = std::isnan(duration) ? std::numeric_limits<double>::quiet_NaN()
                             : static_cast<double>(WholeNonNegative(duration));
  flvkeysz_ = std::move(keyframes);
  znow_ = MovieTimeText(*t4_);
}

void PlayerMovie::onFileEnded(MpvEndReason reason) {
  switch (reason) {
    case MpvEndReason::EndOfFile:
      // At its end the stream's time is its duration.
      updateTime();
      if (t4_ && !std::isnan(*t4_)) t3_ = WholeNonNegative(*t4_);
      playhcjd_ = 100;
      onStatus("NetStream.Play.Stop");
      onStatus("NetStream.Buffer.Flush");
      onStatus("NetStream.Buffer.Empty");
      break;
    case MpvEndReason::Failed:
      onStatus("NetStream.Play.StreamNotFound");
      break;
    case MpvEndReason::Stopped:
      onStatus("NetStream.Play.Stop");
      break;
  }
}

void PlayerMovie::onStatus(const char* code) {
  updateTime();
  zttext_ = code;
  const std::string_view c = code;
  if (c == "NetStream.Buffer.Empty") {
    playzt_ = (t4_ && static_cast<double>(t3_) == *t4_) ? 0 : 3;
  } else if (c == "NetStream.Buffer.Full") {
    // A paused stream stays paused when its buffer fills (after a seek).
    if (playzt_ != 2) playzt_ = 1;
  } else if (c == "NetStream.Play.Start") {
    playzt_ = 1;
    if (znow_ && playnow_ == *znow_) playzt_ = 0;
  } else if (c == "NetStream.Play.Stop") {
    if (znow_ && playnow_ == *znow_) playzt_ = 0;
  } else if (c == "NetStream.Play.StreamNotFound") {
    playzt_ = 4;
  }
  emit status(QString::fromLatin1(code));
}

// --- the movie's own updates, done when asked ----------------------------------------

void PlayerMovie::updateTime() {
  if (!timeUpdate_) return;
  if (engine_.isLoaded())
    if (const auto pos = engine_.position()) t3_ = WholeNonNegative(*pos);
  playnow_ = MovieTimeText(static_cast<double>(t3_));
  const bool known = znow_ && *znow_ != "NaN:NaN";
  nowtext_ = playnow_ + "/" + (known ? *znow_ : std::string("00:00"));
}

void PlayerMovie::updateLoaded() {
  if (!streamOpen_ || !engine_.isLoaded()) return;
  const std::string& url = engine_.target().url;
  if (isLocal(url)) {
    playhcjd_ = 100;
    return;
  }
  const MpvCacheState cache = engine_.cacheState();
  const double d = engine_.duration().value_or(0);
  if (cache.wholeStream || cache.reachedEnd) playhcjd_ = 100;
  else if (d > 0) playhcjd_ = PercentOf(cache.cachedUntil, d, 100);
  else playhcjd_ = 0;  // a live stream has no total
}

// --- movie to host ------------------------------------------------------------------

std::string PlayerMovie::variable(const std::string& name) {
  updateTime();
  updateLoaded();
  if (name == "playzt") return std::to_string(playzt_);
  if (name == "filename") return filename_;
  if (name == "t4") return t4_ ? numberText(*t4_) : std::string();
  if (name == "t3") return timeUpdate_ ? std::to_string(t3_) : std::string();
  if (name == "znow") return znow_.value_or("");
  if (name == "playnow") return playnow_;
  if (name == "nowtext") return nowtext_;
  if (name == "zttext") return zttext_;
  if (name == "flvkeysz") {
    std::string list;
    for (double k : flvkeysz_) list += (list.empty() ? "" : ",") + numberText(k);
    return list;
  }
  if (name == "playhcjd") return std::to_string(playhcjd_);
  if (name == "kuaijinsz") return std::to_string(kuaijinsz_);
  if (const auto it = actionValues_.find(name); it != actionValues_.end()) return it->second;
  if (const auto it = plainVariables_.find(name); it != plainVariables_.end()) return it->second;
  return {};
}

std::string PlayerMovie::answer(const std::string& callback) {
  struct Callback {
    const char* name;
    const char* variable;
    bool number;  // answered with ".0" after it
  };
  static constexpr Callback kCallbacks[] = {
      {"qurl", "filename", false},   {"qbfzt", "playzt", true},  {"qbfzsj", "znow", false},
      {"qbfsj", "playnow", false},   {"qbfsjwb", "nowtext", false}, {"flvbfzt", "zttext", false},
      {"zsj", "t4", true},           {"bfsj", "t3", true},       {"bfhc", "playhcjd", true},
  };
  for (const Callback& c : kCallbacks) {
    if (callback != c.name) continue;
    std::string value = variable(c.variable);
    if (c.number) value = (value.empty() ? "0" : value) + ".0";
    return value;
  }
  return {};
}

std::string PlayerMovie::callFunction(const std::string& request) {
  const std::string name = InvokeName(request);
  static const char* const kRegistered[] = {"qurl", "qbfzt", "qbfzsj", "qbfsj", "qbfsjwb", "flvbfzt", "zsj", "bfsj", "bfhc"};
  for (const char* registered : kRegistered)
    if (name == registered) return InvokeAnswer(answer(name));
  return {};
}

}  // namespace lumelo
