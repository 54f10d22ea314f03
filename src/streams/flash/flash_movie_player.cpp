/*
 * Drives the Flash player movie hosted in a FlashControl. Commands go out as movie variables
 * through setVariable, and readings come back as answers to CallFunction invoke requests, which
 * query() builds and unwraps. Numeric answers are read by their leading integer, so "1.0" gives 1
 * and an empty answer gives 0. state() gathers four such readings and passes them to
 * FlashPlayerState, which settles the reported state. create() loads the movie that the other
 * calls address.
 */
#include "streams/flash/flash_movie_player.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

#include "streams/flash/movie_text.h"
#include "streams/flash/player_movie.h"
#include "streams/wmp/cached_file_bytes.h"
#include "streams/wmp/engine_address.h"
#include "text/gbk.h"
#include "text/marker_cutters.h"

namespace lumelo {

// A playing movie (1) is refined by the stream status: a full buffer or a fresh start stays
// playing, and an empty buffer reads as waiting (5). Otherwise a position text equal to the
// duration text counts as stopped: "03:20" with "03:20" gives 0, while "01:10" with "03:20" gives
// 3.
int FlashPlayerState(int movieState, const std::string& status, const std::string& position,
                     const std::string& duration) {
  switch (movieState) {
    case 1:
      if (status == "NetStream.Buffer.Full" || status == "NetStream.Play.Start") return 1;
      if (status == "NetStream.Buffer.Empty") return 5;
      return position == duration ? 0 : 3;
    case 2:
      return 2;
    case 3:
      // Buffering also ends as stopped once the position text has reached the duration text.
      return position == duration ? 0 : 3;
    case 4:
      return 4;
    default:
      return 0;
  }
}

FlashMoviePlayer::FlashMoviePlayer(MpvOptions engineOptions) : control_(std::move(engineOptions)) {}

void FlashMoviePlayer::create(QWidget* parent, int left, int top, int width, int height, RightClickHandler onRightClick) {
  // The program's folder is converted to GBK, because the control takes GBK texts, and then the
  // movie's file name is appended.
  moviePath_ = GbkFromUtf8(QCoreApplication::applicationDirPath().toStdString()) + "/" + kPlayerMovieFileName;
  control_.create(parent, left, top, width, height, std::move(onRightClick));
  control_.AllowFullScreen("true");
  control_.Movie(moviePath_);
  setVolume(100);
}

void FlashMoviePlayer::play() { control_.setVariable("playkz", "play"); }

void FlashMoviePlayer::stop() { control_.setVariable("playkz", "stop"); }

void FlashMoviePlayer::load(const std::string& address, AddressOrigin origin) {
  // A refused address loads nothing: the movie reports the stream not found
  // and its file name stays empty.
  control_.setVariable("flvurl", IsOpenableFrom(address, origin) ? address : std::string());
}

void FlashMoviePlayer::setVolume(int volume) { control_.setVariable("playvolume", std::to_string(volume)); }

std::string FlashMoviePlayer::textBetween(const std::string& text, const std::string& start, const std::string& end) const {
  return TextBetween(text, start, end);
}

std::string FlashMoviePlayer::query(const char* callback) {
  // The answer is XML text: its escapes are undone, so that an address with
  // "&" in it comes back as it went in.
  return AnswerText(control_.CallFunction(InvokeRequest(callback)));
}

// The movie answers numbers with ".0" after them, and LeadingInt stops at the dot, so "2.0" reads
// as 2.
int FlashMoviePlayer::movieState() { return LeadingInt(query("qbfzt")); }

std::string FlashMoviePlayer::url() { return query("qurl"); }

std::string FlashMoviePlayer::durationText() { return query("qbfzsj"); }

std::string FlashMoviePlayer::positionText() { return query("qbfsj"); }

std::string FlashMoviePlayer::timeText() { return query("qbfsjwb"); }

void FlashMoviePlayer::seek(int seconds) { control_.setVariable("playkj", std::to_string(seconds)); }

int FlashMoviePlayer::duration() { return LeadingInt(query("zsj")); }

// Reads the position text as minutes:seconds, so "75:30" gives 75 * 60 + 30 = 4530. A text with no
// colon, or with two colons such as "1:02:03", gives 0.
int FlashMoviePlayer::position() {
  const std::string text = positionText();
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) return 0;
  // Limited first, so that the sum cannot overflow; then to int's range.
  constexpr long long kLimit = 1LL << 40;
  // With both parts held to ±2^40, the total is at most 61 * 2^40, about 6.7e13, which stays well
  // inside long long.
  const long long total = std::clamp(LeadingInteger(text.substr(0, colon)), -kLimit, kLimit) * 60 +
                          std::clamp(LeadingInteger(text.substr(colon + 1)), -kLimit, kLimit);
  return static_cast<int>(
      std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string FlashMoviePlayer::streamStatus() { return query("flvbfzt"); }

// Each reading is a separate query into the movie, and FlashPlayerState combines them without
// making any further calls.
int FlashMoviePlayer::state() {
  const int a = movieState();
  const std::string s = streamStatus();
  const std::string p = positionText();
  const std::string d = durationText();
  return FlashPlayerState(a, s, p, d);
}

int FlashMoviePlayer::playSeconds() { return LeadingInt(query("bfsj")); }

std::string FlashMoviePlayer::cachedBytes() {
  PlayerMovie* movie = control_.movie();
  // With no movie in the control there is no engine to ask, so the answer is empty. Otherwise the
  // cached bytes are looked up by the file name that the movie reports for its url.
  return movie ? CachedFileBytes(movie->engine(), url()) : std::string();
}

// Read like the other numeric answers, so "100.0" gives 100.
int FlashMoviePlayer::bufferPercent() { return LeadingInt(query("bfhc")); }

}  // namespace lumelo
