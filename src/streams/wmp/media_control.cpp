/*
 * Drives one libmpv engine for a media-player style control. An address becomes a list of items,
 * each with fallback REF addresses, and engine events map to a Situation whose play state is
 * emitted. setURL builds a single item or, for an ASX playlist read off the Qt thread, one item
 * per entry. startItem and tryCurrentRef load the refs in order, itemFailed moves on, and
 * onFileEnded advances or repeats up to the play count. generation_ makes stale playlist reads
 * ignored. MediaControls, MediaSettings, MediaItem and MediaNetwork all reach the same
 * MediaControl through control_.
 */
#include "streams/wmp/media_control.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "streams/wmp/address_head_reader.h"
#include "streams/wmp/asx_playlist.h"
#include "streams/wmp/engine_address.h"
#include "streams/wmp/media_time_text.h"
#include "streams/wmp/mpv_property_names.h"
#include "streams/wmp/player_movie_address.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

using Situation = MediaControl::Situation;

// From libmpv's events and properties to the control's playState, in one
// place. The adapter moves between situations as follows:
//   setURL with an address, loadfile, start-file,
//   file-loaded until the first playback-restart   -> Opening
//   paused-for-cache while loaded                  -> WaitingForCache
//   playback-restart seen, neither of the others   -> Playing
//   pause while loaded                             -> Paused
//   end-file, reason eof                           -> ReachedEnd, then the next
//                                                     entry opens or Stopped
//   controls.stop, or end-file stopped by libmpv   -> Stopped
//   end-file with an error on every REF, or an
//   address the engine may not open               -> FailedToOpen
//   setURL with the empty text                     -> NothingLoaded
struct PlayStateRow {
  Situation situation;
  int playState;
};
// One row per Situation. A failed open reports kReady, not an error state.
constexpr PlayStateRow kPlayStateTable[] = {
    {Situation::NothingLoaded, MediaControl::kUndefined},
    {Situation::Opening, MediaControl::kTransitioning},
    {Situation::WaitingForCache, MediaControl::kBuffering},
    {Situation::Playing, MediaControl::kPlaying},
    {Situation::Paused, MediaControl::kPaused},
    {Situation::ReachedEnd, MediaControl::kMediaEnded},
    {Situation::Stopped, MediaControl::kStopped},
    {Situation::FailedToOpen, MediaControl::kReady},
};

// Looks the situation up linearly in the table; a situation without a row gives kUndefined.
int playStateOf(Situation situation) {
  for (const PlayStateRow& row : kPlayStateTable)
    if (row.situation == situation) return row.playState;
  return MediaControl::kUndefined;
}

bool isLocalAddress(std::string_view url) {
  return url.find("://") == std::string_view::npos || AsciiLower(url.substr(0, 7)) == "file://";
}

bool isReadableForSniffing(std::string_view url) {
  const std::string lower = AsciiLower(url.substr(0, 8));
  return isLocalAddress(url) || lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// The text after the last "/" or backslash of the address's path. The
// backslash is searched on character boundaries: it is also a GBK trail byte.
std::string_view fileNameOf(std::string_view address) {
  const std::string_view path = address.substr(0, FindText(address, "?"));
  const std::size_t slash = FindLastText(path, "/");
  const std::size_t backslash = FindLastText(path, "\\");
  std::size_t cut = 0;
  if (slash != std::string::npos) cut = slash + 1;
  if (backslash != std::string::npos) cut = std::max(cut, backslash + 1);
  return path.substr(cut);
}

std::string extensionOf(std::string_view address) {
  const std::string_view name = fileNameOf(address);
  // The lower-cased text after the last dot of the file name: "Clip.WMV" gives "wmv", and a name
  // without a dot gives empty.
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string() : AsciiLower(name.substr(dot + 1));
}

// Playlist reads stop at 256 KiB, with 5 seconds to connect and 10 seconds in all.
constexpr HeadReadLimits kPlaylistLimits{256 * 1024, 5, 10};

}  // namespace

MediaControl::MediaControl(const MpvOptions& engineOptions, QObject* parent)
    : QObject(parent), engine_(engineOptions) {
  connect(&engine_, &MpvPlayer::fileLoaded, this, &MediaControl::onFileLoaded);
  connect(&engine_, &MpvPlayer::playbackRestarted, this, &MediaControl::onPlaybackRestarted);
  connect(&engine_, &MpvPlayer::fileEnded, this, &MediaControl::onFileEnded);
  // Pausing while the item is still opening keeps Opening; only after the first restart does a
  // pause show as Paused.
  connect(&engine_, &MpvPlayer::pauseChanged, this, [this] {
    if (engine_.isLoaded() && restarted_) refreshPlaying();
  });
  // Unlike pause, cache waits are shown even before the first restart.
  connect(&engine_, &MpvPlayer::pausedForCacheChanged, this, [this] {
    if (engine_.isLoaded()) refreshPlaying();
  });
  // The engine starts with the control's stored volume and stretch setting.
  engine_.setDoubleProperty(mpv::kVolume, volume_);
  setStretchToFit(stretchToFit_);
}

MediaControl::~MediaControl() = default;

int MediaControl::playState() const { return playStateOf(situation_); }

void MediaControl::setSituation(Situation situation) {
  // Emits only on a real change, so repeated engine events do not repeat the signal.
  if (situation == situation_) return;
  situation_ = situation;
  emit playStateChanged(playStateOf(situation));
}

void MediaControl::refreshPlaying() {
  // Pause wins over a cache wait, which wins over playing. With none of these and no restart yet,
  // the situation stays as it was.
  if (engine_.isPaused()) setSituation(Situation::Paused);
  else if (engine_.isPausedForCache()) setSituation(Situation::WaitingForCache);
  else if (restarted_) setSituation(Situation::Playing);
}

MediaControl::Item MediaControl::itemForAddress(const std::string& address, AddressOrigin origin) const {
  Item item;
  item.source = address;
  item.origin = origin;
  const PlayerMovieAddress movie = ParsePlayerMovieAddress(address);
  // A player movie's address carries its stream. With no stream the item has no refs and fails at
  // once in tryCurrentRef.
  if (movie.isPlayerMovie) {
    item.playerMovie = true;
    if (!movie.stream.empty()) item.refs.push_back(movie.stream);
  } else {
    item.refs.push_back(address);
  }
  return item;
}

void MediaControl::setURL(const std::string& address, AddressOrigin origin) {
  // The new generation makes any playlist read still running drop its answer.
  ++generation_;
  engine_.stop();
  items_.clear();
  index_ = refIndex_ = 0;
  restarted_ = false;
  sniffed_ = false;
  knownDuration_ = 0;
  // Each new URL starts with the full play count.
  playsLeft_ = playCount_;
  url_.clear();
  urlOrigin_ = origin;
  if (address.empty()) {
    setSituation(Situation::NothingLoaded);
    return;
  }
  // Refused outright: it fails as an address that cannot be opened does,
  // and nothing of it is kept.
  if (!IsOpenableFrom(address, origin)) {
    setSituation(Situation::FailedToOpen);
    return;
  }
  url_ = address;
  setSituation(Situation::Opening);
  // An ASX extension is read as a playlist first, and is played as media if the content turns out
  // not to be ASX.
  if (HasAsxExtension(address) && !ParsePlayerMovieAddress(address).isPlayerMovie) {
    readPlaylist(address, true);
    return;
  }
  items_.push_back(itemForAddress(address, origin));
  startItem(0);
}

// Reads the URL's document off the Qt thread. An ASX document becomes the
// item list; anything else is played as media when `fallBackToMedia`, or
// leaves the URL not playable.
void MediaControl::readPlaylist(const std::string& address, bool fallBackToMedia) {
  // Marked at once, so itemFailed never reads the same URL a second time.
  sniffed_ = true;
  const std::uint64_t generation = generation_;
  const std::string utf8 = Utf8FromGbk(address);
  const AddressOrigin origin = urlOrigin_;
  // A document fetched over the network names network streams only,
  // whoever gave its address.
  const AddressOrigin refOrigin = IsNetworkAddress(address) ? AddressOrigin::kNetwork : origin;
  // Addresses the engine would refuse, or that cannot be read, are not fetched, and the outcome is
  // decided now without a worker.
  if (!IsEngineAddressAllowed(utf8) || !isReadableForSniffing(utf8)) {
    if (fallBackToMedia) {
      items_ = {itemForAddress(address, origin)};
      startItem(0);
    } else {
      setSituation(Situation::FailedToOpen);
    }
    return;
  }
  // Runs on the Qt thread, and only while this control exists, since the control is the receiver
  // of the read.
  const auto done = [this, generation, address, fallBackToMedia, origin, refOrigin](std::string bytes) {
    // A setURL or stop since the read began has changed generation_, so the answer is dropped.
    if (generation != generation_) return;
    if (LooksLikeAsx(bytes)) {
      items_.clear();
      // ParseAsx drops entries without REFs, so front() always exists. The first REF also serves
      // as the item's source.
      for (AsxEntry& entry : ParseAsx(bytes, address))
        items_.push_back(Item{entry.refs.front(), std::move(entry.refs), std::move(entry.title),
                              std::move(entry.author), false, refOrigin});
      // An ASX document with no playable entry fails instead of falling back to media.
      if (items_.empty()) {
        setSituation(Situation::FailedToOpen);
        return;
      }
      startItem(0);
    } else if (fallBackToMedia) {
      items_ = {itemForAddress(address, origin)};
      startItem(0);
    } else {
      setSituation(Situation::FailedToOpen);
    }
  };
  ReadAddressHeadAsync(this, utf8, kPlaylistLimits, done);
}

void MediaControl::startItem(std::size_t index) {
  // An out-of-range index does nothing and keeps the current item.
  if (index >= items_.size()) return;
  index_ = index;
  refIndex_ = 0;
  knownDuration_ = 0;
  tryCurrentRef();
}

void MediaControl::tryCurrentRef() {
  const Item& item = items_[index_];
  restarted_ = false;
  // REFs are tried in order. Those not openable from the item's origin are passed over without
  // reaching the engine.
  while (refIndex_ < item.refs.size()) {
    const std::string& ref = item.refs[refIndex_];
    if (!IsOpenableFrom(ref, item.origin)) {
      ++refIndex_;
      continue;
    }
    EngineTarget target;
    const std::size_t bar = FindText(ref, "|");
    // A player movie's RTMP stream is a connection pair.
    if (item.playerMovie && bar != std::string::npos) target = EngineTargetForPair(ref.substr(0, bar), ref.substr(bar + 1));
    else target = EngineTargetForAddress(ref);
    // A successful load only starts opening. A failure during playback arrives as fileEnded with
    // Failed, which returns here with the next REF.
    if (engine_.load(target)) {
      setSituation(Situation::Opening);
      return;
    }
    ++refIndex_;
  }
  // Every REF was refused or failed.
  itemFailed();
}

void MediaControl::itemFailed() {
  const Item& item = items_[index_];
  // An address whose content is a playlist (a script page answering with
  // ASX, say) fails as media; read it once as a playlist.
  if (!sniffed_ && items_.size() == 1 && !item.playerMovie && !item.refs.empty()) {
    setSituation(Situation::Opening);
    readPlaylist(url_, false);
    return;
  }
  // Otherwise the next item is tried; if the last item fails, the whole URL fails.
  if (index_ + 1 < items_.size()) {
    startItem(index_ + 1);
    return;
  }
  setSituation(Situation::FailedToOpen);
}

void MediaControl::onFileLoaded() {
  // Stays 0 while the engine does not yet know the duration.
  knownDuration_ = engine_.duration().value_or(0);
  if (engine_.isPausedForCache()) setSituation(Situation::WaitingForCache);
}

void MediaControl::onPlaybackRestarted() {
  restarted_ = true;
  // A later positive duration replaces the one taken at loading.
  if (const auto d = engine_.duration(); d && *d > 0) knownDuration_ = *d;
  refreshPlaying();
}

void MediaControl::onFileEnded(MpvEndReason reason) {
  restarted_ = false;
  switch (reason) {
    case MpvEndReason::EndOfFile:
      // ReachedEnd is emitted before the next item opens, so listeners see each item end.
      setSituation(Situation::ReachedEnd);
      if (index_ + 1 < items_.size()) {
        startItem(index_ + 1);
      } else if (playsLeft_ > 1) {
        --playsLeft_;
        startItem(0);
      } else {
        setSituation(Situation::Stopped);
      }
      break;
    case MpvEndReason::Failed:
      // The current REF failed, so tryCurrentRef moves to the next REF or on to itemFailed.
      ++refIndex_;
      tryCurrentRef();
      break;
    case MpvEndReason::Stopped:
      setSituation(Situation::Stopped);
      break;
  }
}

const MediaControl::Item* MediaControl::currentItem() const {
  // Null with no items, as after an empty or refused setURL.
  return index_ < items_.size() ? &items_[index_] : nullptr;
}

std::string MediaControl::currentRef() const {
  const Item* item = currentItem();
  if (!item || item->refs.empty()) return {};
  // After every REF has failed, refIndex_ equals the count, so the last REF is reported.
  return item->refs[std::min(refIndex_, item->refs.size() - 1)];
}

std::string MediaControl::sourceAddress() const {
  const Item* item = currentItem();
  if (!item) return {};
  // A player movie reports the address it was given, not the stream taken from it.
  return item->playerMovie ? item->source : currentRef();
}

bool MediaControl::setUiMode(const std::string& mode) {
  // Unknown modes are rejected and leave the mode unchanged.
  if (mode != "none" && mode != "invisible" && mode != "mini" && mode != "full") return false;
  uiMode_ = mode;
  return true;
}

void MediaControl::setStretchToFit(bool on) {
  stretchToFit_ = on;
  // Unstretched video keeps its own size and only shrinks to fit.
  engine_.setStringProperty(mpv::kVideoUnscaled, on ? "no" : "downscale-big");
}

void MediaControl::applyBalance() {
  // A centred balance removes the filter altogether.
  if (balance_ == 0) {
    engine_.setStringProperty(mpv::kAudioFilters, "");
    return;
  }
  // Only the opposite side is lowered: balance 40 gives left 0.60 and right 1.00, and balance -25
  // gives left 1.00 and right 0.75.
  const double left = balance_ > 0 ? (100 - balance_) / 100.0 : 1.0;
  const double right = balance_ < 0 ? (100 + balance_) / 100.0 : 1.0;
  // Mono and multichannel sources become stereo first, so that a side can
  // be silenced whatever the source has.
  char graph[160];
  std::snprintf(graph, sizeof graph, "lavfi=[aformat=channel_layouts=stereo,pan=stereo|c0=%.2f*c0|c1=%.2f*c1]", left, right);
  engine_.setStringProperty(mpv::kAudioFilters, graph);
}

// --- controls ---------------------------------------------------------------

void MediaControls::play() {
  MediaControl& c = *control_;
  // Without items, as after a refused URL, play does nothing.
  if (c.items_.empty()) return;
  // An active engine is just unpaused. Otherwise the current item starts again with the full play
  // count.
  if (c.engine_.isActive()) {
    c.engine_.setPause(false);
    if (c.engine_.isLoaded()) c.refreshPlaying();
    return;
  }
  c.playsLeft_ = c.playCount_;
  c.startItem(c.index_);
}

void MediaControls::pause() {
  MediaControl& c = *control_;
  if (!c.engine_.isActive()) return;
  c.engine_.setPause(true);
  // As with pauseChanged, Paused shows only after the first restart.
  if (c.engine_.isLoaded() && c.restarted_) c.refreshPlaying();
}

void MediaControls::stop() {
  MediaControl& c = *control_;
  // Drops any playlist read still running, the same way a new URL does.
  ++c.generation_;
  c.engine_.stop();
  c.restarted_ = false;
  // With no URL, the situation stays NothingLoaded or FailedToOpen.
  if (!c.url_.empty()) c.setSituation(Situation::Stopped);
}

void MediaControls::next() {
  MediaControl& c = *control_;
  // At the last item, next does nothing and does not wrap around.
  if (c.index_ + 1 < c.items_.size()) c.startItem(c.index_ + 1);
}

void MediaControls::previous() {
  MediaControl& c = *control_;
  // Also requires the previous index to exist in items_.
  if (c.index_ > 0 && c.index_ - 1 < c.items_.size()) c.startItem(c.index_ - 1);
}

// Returns 0 when the engine reports no position.
double MediaControls::currentPosition() const { return control_->engine_.position().value_or(0); }

void MediaControls::setCurrentPosition(double seconds) { control_->engine_.seek(seconds); }

std::string MediaControls::currentPositionString() const {
  // Gives empty text while nothing is loaded.
  if (!control_->engine_.isLoaded()) return {};
  return MediaTimeString(currentPosition());
}

// --- Settings ---------------------------------------------------------------

int MediaSettings::volume() const { return control_->volume_; }

void MediaSettings::setVolume(int volume) {
  // Stored clamped to 0..100 and passed to the engine as is.
  control_->volume_ = std::clamp(volume, 0, 100);
  control_->engine_.setDoubleProperty(mpv::kVolume, control_->volume_);
}

bool MediaSettings::mute() const { return control_->mute_; }

void MediaSettings::setMute(bool mute) {
  control_->mute_ = mute;
  control_->engine_.setFlagProperty(mpv::kMute, mute);
}

int MediaSettings::balance() const { return control_->balance_; }

void MediaSettings::setBalance(int balance) {
  const int clamped = std::clamp(balance, -100, 100);
  // An unchanged value does not rebuild the audio filter.
  if (clamped == control_->balance_) return;
  control_->balance_ = clamped;
  control_->applyBalance();
}

int MediaSettings::playCount() const { return control_->playCount_; }

void MediaSettings::setPlayCount(int count) {
  // At least one play, and the remaining plays restart from the new count.
  control_->playCount_ = std::max(count, 1);
  control_->playsLeft_ = control_->playCount_;
}

// --- currentMedia -------------------------------------------------------------

double MediaItem::duration() const {
  // Uses the engine's positive duration first, then the one kept from loading or restart, and 0
  // without a current item.
  if (const auto d = control_->engine_.duration(); d && *d > 0) return *d;
  return control_->currentItem() ? control_->knownDuration_ : 0;
}

std::string MediaItem::durationString() const {
  const double d = duration();
  // The negated test also rejects NaN.
  if (!(d > 0)) return {};
  // Shown in whole seconds, so 59.6 appears as 60.
  return MediaTimeString(std::round(d));
}

std::string MediaItem::getItemInfo(const std::string& attribute) const {
  const MediaControl& c = *control_;
  const MediaControl::Item* item = c.currentItem();
  if (!item) return {};
  // Attribute names match in any case, and unknown ones give empty.
  const std::string name = AsciiLower(attribute);
  if (name == "sourceurl") return c.sourceAddress();
  if (name == "filetype") {
    if (item->playerMovie) return "swf";
    std::string ext = extensionOf(c.currentRef());
    // Without an extension, the engine's format name is used up to its first comma, so
    // "mov,mp4,m4a" gives "mov".
    if (ext.empty() && c.engine_.isLoaded()) {
      ext = c.engine_.stringProperty(mpv::kFileFormat).value_or("");
      ext = ext.substr(0, ext.find(','));
    }
    return ext;
  }
  if (name == "title") {
    // The playlist's title comes first, then the stream's metadata converted to GBK, then the file
    // name.
    if (!item->title.empty()) return item->title;
    if (c.engine_.isLoaded())
      if (auto title = c.engine_.stringProperty(mpv::kMetadataTitle); title && !title->empty()) return GbkFromUtf8(*title);
    const std::string source = c.sourceAddress();  // the view below points into it
    const std::string_view file = fileNameOf(source);
    // "clip.wmv" gives "clip"; a name without a dot is kept whole.
    return std::string(file.substr(0, file.find_last_of('.')));
  }
  if (name == "author") {
    if (!item->author.empty()) return item->author;
    if (c.engine_.isLoaded()) {
      // Artist is asked for before author.
      for (const char* key : {mpv::kMetadataArtist, mpv::kMetadataAuthor})
        if (auto value = c.engine_.stringProperty(key); value && !value->empty()) return GbkFromUtf8(*value);
    }
    return {};
  }
  return {};
}

// --- network ------------------------------------------------------------------

int MediaNetwork::bufferingProgress() const {
  const MediaControl& c = *control_;
  if (!c.engine_.isLoaded()) return 0;
  // While waiting for cache, reports the engine's buffering percentage held to 0..100; otherwise
  // reports 100.
  if (c.situation_ == Situation::WaitingForCache)
    return static_cast<int>(std::clamp<std::int64_t>(c.engine_.intProperty(mpv::kCacheBufferingState).value_or(0), 0, 100));
  return 100;
}

int MediaNetwork::downloadProgress() const {
  MediaControl& c = *control_;
  if (!c.engine_.isLoaded()) return 0;
  // Local files and fully cached streams count as fully downloaded.
  if (isLocalAddress(c.engine_.target().url)) return 100;
  const MpvCacheState cache = c.engine_.cacheState();
  if (cache.wholeStream) return 100;
  const double d = MediaItem(c).duration();
  // Without a known duration no share can be computed, so the result is 0.
  if (!(d > 0)) return 0;
  return PercentOf(cache.cachedUntil, d, 99);
}

}  // namespace lumelo
