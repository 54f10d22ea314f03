/*
 * Wraps one libmpv core, made by CreateMpvHandle, for use on the Qt thread. libmpv's wakeup
 * callback only queues drainEvents, which empties the event queue and passes each event to
 * handleEvent. handleEvent compares playlist entry ids with the one load recorded, so only events
 * of the current load come out as signals. load sets per-load stream options and the reference
 * policy before loadfile, and active_ and loaded_ then gate stop, seek, position, duration and
 * cacheState. When the core did not start, reads give empty values and writes give false.
 */
#include "streams/wmp/mpv_player.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <mpv/client.h>

#include <initializer_list>
#include <string_view>
#include <utility>

#include "streams/wmp/mpv_property_names.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// handleEvent compares event.reply_userdata with these ids to tell which observed flag changed.
enum ObservedProperty : std::uint64_t { kObservePause = 1, kObservePausedForCache = 2 };

// A linear scan of a node map: the first matching key wins, and the result is nullptr for a node
// that is not a map, has no list or lacks the key.
const mpv_node* mapValue(const mpv_node& node, const char* key) {
  if (node.format != MPV_FORMAT_NODE_MAP || !node.u.list) return nullptr;
  for (int i = 0; i < node.u.list->num; ++i)
    if (std::string_view(node.u.list->keys[i]) == key) return &node.u.list->values[i];
  return nullptr;
}

// Sets a key-value-list option to the pairs given (an empty list clears it).
bool setOptionMap(mpv_handle* handle, const char* name,
                  std::initializer_list<std::pair<const char*, const char*>> pairs) {
  // Room for four pairs; the break below ignores any further ones. The callers here pass at most
  // two.
  char* keys[4];
  mpv_node values[4];
  int count = 0;
  for (const auto& [key, value] : pairs) {
    if (count == 4) break;
    keys[count] = const_cast<char*>(key);
    values[count].format = MPV_FORMAT_STRING;
    values[count].u.string = const_cast<char*>(value);
    ++count;
  }
  // The list, the map and the strings they point to live only for this call.
  mpv_node_list list{count, values, keys};
  mpv_node map;
  map.format = MPV_FORMAT_NODE_MAP;
  map.u.list = &list;
  return mpv_set_property(handle, name, MPV_FORMAT_NODE, &map) >= 0;
}

bool isHttpUrl(std::string_view url) {
  const std::string_view scheme = url.substr(0, url.find("://"));
  return url.find("://") != std::string_view::npos && (AsciiLower(scheme) == "http" || AsciiLower(scheme) == "https");
}

// What the demuxer may open on its own for the address being loaded.
// Documents that name further streams (the segments of an HLS list) are
// followed only for an HTTP(S) address, and then only over HTTP(S): a list
// fetched over the network never opens a local file or another scheme,
// and a local file opens nothing beyond itself.
bool setReferencePolicy(mpv_handle* handle, std::string_view url) {
  // Both settings stay on the core from one load to the next, so each load sets them again.
  const bool http = isHttpUrl(url);
  int follow = http ? 1 : 0;
  if (mpv_set_property(handle, mpv::kAccessReferences, MPV_FORMAT_FLAG, &follow) < 0) return false;
  if (http)
    return setOptionMap(handle, mpv::kDemuxerLavfOptions, {{"protocol_whitelist", "http,https,tcp,tls,crypto"}});
  // The empty map clears a whitelist left behind by an earlier HTTP load.
  return setOptionMap(handle, mpv::kDemuxerLavfOptions, {});
}

}  // namespace

// An empty handle_ means libmpv refused to start; every method checks it.
MpvPlayer::MpvPlayer(const MpvOptions& extra, QObject* parent) : QObject(parent), handle_(CreateMpvHandle(extra)) {
  if (!handle_) return;
  mpv_observe_property(handle_.get(), kObservePause, mpv::kPause, MPV_FORMAT_FLAG);
  mpv_observe_property(handle_.get(), kObservePausedForCache, mpv::kPausedForCache, MPV_FORMAT_FLAG);
  // Runs on a libmpv thread: only queue the drain, at most one at a time.
  mpv_set_wakeup_callback(
      handle_.get(),
      [](void* self) {
        auto* player = static_cast<MpvPlayer*>(self);
        // Only the first wakeup since the last drain queues a call, so bursts of events cost one
        // queued drain.
        if (!player->drainQueued_.exchange(true))
          QMetaObject::invokeMethod(player, &MpvPlayer::drainEvents, Qt::QueuedConnection);
      },
      this);
}

MpvPlayer::~MpvPlayer() {
  if (!handle_) return;
  // After this returns no callback runs any more; a drain already queued is
  // dropped with this object.
  mpv_set_wakeup_callback(handle_.get(), nullptr, nullptr);
  // Listeners hear this while the core still exists, so a render context made for it can be freed
  // first; handle_ itself is destroyed after this body.
  emit aboutToDestroy();
}

bool MpvPlayer::load(const EngineTarget& target, bool paused) {
  // A refused address returns false and leaves the current load and state as they were.
  if (!handle_ || !IsEngineAddressAllowed(target.url)) return false;
  // The RTMP application and stream travel as options of the stream opener;
  // any other load clears them.
  const bool optionsSet =
      target.isRtmpPair()
          ? setOptionMap(handle_.get(), mpv::kStreamLavfOptions,
                         {{"rtmp_app", target.rtmpApp.c_str()}, {"rtmp_playpath", target.rtmpPlaypath.c_str()}})
          : setOptionMap(handle_.get(), mpv::kStreamLavfOptions, {});
  if (!optionsSet || !setReferencePolicy(handle_.get(), target.url)) return false;
  // Set before loadfile so the new file opens already paused or playing.
  setPause(paused);
  const char* args[] = {mpv::kLoadFile, target.url.c_str(), nullptr};
  if (mpv_command(handle_.get(), args) < 0) return false;
  std::int64_t id = -1;
  // The first playlist entry's id names this load for the START_FILE, FILE_LOADED and END_FILE
  // checks; it stays -1 if the read fails.
  mpv_get_property(handle_.get(), mpv::kFirstPlaylistEntryId, MPV_FORMAT_INT64, &id);
  target_ = target;
  // A seek waiting for the previous load is dropped, and loaded_ stays false until this entry's
  // FILE_LOADED.
  pendingSeek_.reset();
  currentEntry_ = id;
  adoptNextEntry_ = false;
  active_ = true;
  loaded_ = false;
  return true;
}

void MpvPlayer::stop() {
  if (!handle_ || !active_) return;
  // The caller knows: the end-file event this causes is not reported.
  active_ = false;
  loaded_ = false;
  const char* args[] = {mpv::kStop, nullptr};
  mpv_command(handle_.get(), args);
}

void MpvPlayer::setPause(bool paused) { setFlagProperty(mpv::kPause, paused); }

bool MpvPlayer::isPaused() const { return flagProperty(mpv::kPause).value_or(false); }

bool MpvPlayer::isPausedForCache() const { return flagProperty(mpv::kPausedForCache).value_or(false); }

void MpvPlayer::seek(double seconds) {
  if (!handle_ || !active_) return;
  if (!loaded_) {
    // Still opening: the seek waits for the file.
    pendingSeek_ = seconds;
    return;
  }
  // Negative times become 0; 2.5 is sent as "2.500000", and "exact" seeks to that time rather than
  // to a keyframe.
  const std::string where = std::to_string(seconds < 0 ? 0.0 : seconds);
  const char* args[] = {mpv::kSeek, where.c_str(), "absolute+exact", nullptr};
  mpv_command(handle_.get(), args);
}

std::optional<double> MpvPlayer::position() const {
  // Empty until FILE_LOADED, even though the core may already report values.
  if (!loaded_) return std::nullopt;
  return doubleProperty(mpv::kTimePos);
}

std::optional<double> MpvPlayer::duration() const {
  if (!loaded_) return std::nullopt;
  return doubleProperty(mpv::kDuration);
}

MpvCacheState MpvPlayer::cacheState() const {
  MpvCacheState state;
  if (!handle_ || !loaded_) return state;
  mpv_node node;
  if (mpv_get_property(handle_.get(), mpv::kDemuxerCacheState, MPV_FORMAT_NODE, &node) < 0) return state;
  if (node.format == MPV_FORMAT_NODE_MAP) {
    state.valid = true;
    const auto flag = [&](const char* key) {
      const mpv_node* value = mapValue(node, key);
      return value && value->format == MPV_FORMAT_FLAG && value->u.flag;
    };
    state.reachedEnd = flag(mpv::kCacheEof);
    // The whole stream counts as held only when both its beginning and its end are in the cache.
    state.wholeStream = flag(mpv::kCacheBofCached) && flag(mpv::kCacheEofCached);
  }
  // Freed only after the flags are read, because mapValue returns pointers into node.
  mpv_free_node_contents(&node);
  // Read separately, so it can be 0 while valid is true.
  state.cachedUntil = doubleProperty(mpv::kDemuxerCacheTime).value_or(0);
  return state;
}

void MpvPlayer::setVideoOutputEnabled(bool enabled) { setStringProperty(mpv::kVideoOutput, enabled ? "libmpv" : "null"); }

std::optional<std::string> MpvPlayer::stringProperty(const char* name) const {
  if (!handle_) return std::nullopt;
  // libmpv allocates the string; it is copied and then released with mpv_free.
  char* value = mpv_get_property_string(handle_.get(), name);
  if (!value) return std::nullopt;
  std::string result(value);
  mpv_free(value);
  return result;
}

std::optional<double> MpvPlayer::doubleProperty(const char* name) const {
  double value = 0;
  if (!handle_ || mpv_get_property(handle_.get(), name, MPV_FORMAT_DOUBLE, &value) < 0) return std::nullopt;
  return value;
}

std::optional<std::int64_t> MpvPlayer::intProperty(const char* name) const {
  std::int64_t value = 0;
  if (!handle_ || mpv_get_property(handle_.get(), name, MPV_FORMAT_INT64, &value) < 0) return std::nullopt;
  return value;
}

std::optional<bool> MpvPlayer::flagProperty(const char* name) const {
  int value = 0;
  if (!handle_ || mpv_get_property(handle_.get(), name, MPV_FORMAT_FLAG, &value) < 0) return std::nullopt;
  return value != 0;
}

bool MpvPlayer::setStringProperty(const char* name, const std::string& value) {
  return handle_ && mpv_set_property_string(handle_.get(), name, value.c_str()) >= 0;
}

bool MpvPlayer::setDoubleProperty(const char* name, double value) {
  return handle_ && mpv_set_property(handle_.get(), name, MPV_FORMAT_DOUBLE, &value) >= 0;
}

bool MpvPlayer::setFlagProperty(const char* name, bool value) {
  int flag = value ? 1 : 0;
  return handle_ && mpv_set_property(handle_.get(), name, MPV_FORMAT_FLAG, &flag) >= 0;
}

bool MpvPlayer::command(const char** args) { return handle_ && mpv_command(handle_.get(), args) >= 0; }

void MpvPlayer::drainEvents() {
  // Cleared before draining, so a wakeup that comes during the loop queues another drain instead
  // of being lost.
  drainQueued_.store(false);
  while (handle_) {
    // A timeout of 0 returns at once, with MPV_EVENT_NONE when the queue is empty.
    const mpv_event* event = mpv_wait_event(handle_.get(), 0);
    if (event->event_id == MPV_EVENT_NONE) break;
    handleEvent(*event);
  }
}

void MpvPlayer::handleEvent(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_START_FILE: {
      // Recorded so that FILE_LOADED, PLAYBACK_RESTART and SEEK can be matched to the entry that
      // started last.
      startedEntry_ = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
      // A playlist file was replaced by its entries: the first one that
      // starts is the current load now.
      if (adoptNextEntry_) {
        adoptNextEntry_ = false;
        currentEntry_ = startedEntry_;
        break;
      }
      if (startedEntry_ == currentEntry_) emit fileStarted();
      break;
    }
    case MPV_EVENT_FILE_LOADED:
      // Events of an older entry, or events after stop or after the end, are ignored.
      if (startedEntry_ == currentEntry_ && active_) {
        loaded_ = true;
        emit fileLoaded();
        if (pendingSeek_ && loaded_) seek(*pendingSeek_);
        pendingSeek_.reset();
      }
      break;
    case MPV_EVENT_PLAYBACK_RESTART:
      if (startedEntry_ == currentEntry_ && loaded_) emit playbackRestarted();
      break;
    case MPV_EVENT_SEEK:
      if (startedEntry_ == currentEntry_ && loaded_) emit seekStarted();
      break;
    case MPV_EVENT_END_FILE: {
      const auto* end = static_cast<const mpv_event_end_file*>(event.data);
      // An END_FILE event of another entry, or one arriving after stop, is dropped.
      if (end->playlist_entry_id != currentEntry_ || !active_) break;
      // The playlist file was replaced by its entries: the load stays active and waits for the
      // first entry to start.
      if (end->reason == MPV_END_FILE_REASON_REDIRECT) {
        adoptNextEntry_ = true;
        break;
      }
      const bool wasLoaded = loaded_;
      active_ = false;
      loaded_ = false;
      MpvEndReason reason = MpvEndReason::Stopped;
      // EOF before FILE_LOADED means nothing playable was opened, so it counts as Failed. EOF
      // after loading gives EndOfFile, ERROR gives Failed, and every other reason gives Stopped.
      if (end->reason == MPV_END_FILE_REASON_EOF) reason = wasLoaded ? MpvEndReason::EndOfFile : MpvEndReason::Failed;
      else if (end->reason == MPV_END_FILE_REASON_ERROR) reason = MpvEndReason::Failed;
      // One load plays one entry: the core would go on to the next entry of
      // an expanded playlist file on its own.
      if (reason != MpvEndReason::Stopped && intProperty(mpv::kPlaylistCount).value_or(0) > 1) {
        const char* args[] = {mpv::kStop, nullptr};
        mpv_command(handle_.get(), args);
      }
      // Emitted after active_ and loaded_ are cleared, so a slot may call load at once.
      emit fileEnded(reason);
      break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
      const auto* change = static_cast<const mpv_event_property*>(event.data);
      // Only flag values with data are used; a change without a value, as when the property
      // becomes unavailable, is skipped.
      if (change->format != MPV_FORMAT_FLAG || !change->data) break;
      const bool value = *static_cast<const int*>(change->data) != 0;
      if (event.reply_userdata == kObservePause) emit pauseChanged(value);
      else if (event.reply_userdata == kObservePausedForCache) emit pausedForCacheChanged(value);
      break;
    }
    default:
      break;
  }
}

}  // namespace lumelo
