// One libmpv core, driven from the Qt thread.
//
// The core's wakeup callback only queues a call onto the thread that owns
// this object; that call drains the core's events and turns those of the
// current load into signals. Events of a file that an earlier load started
// are dropped, so a listener only ever hears about the address it loaded
// last. Every method must be called on the owning (Qt) thread. Times are
// seconds as double.
#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "streams/wmp/engine_address.h"
#include "streams/wmp/mpv_handle.h"

struct mpv_event;

namespace lumelo {

// Why a file stopped playing.
enum class MpvEndReason { EndOfFile, Stopped, Failed };

// A snapshot of the demuxer cache of the current file.
struct MpvCacheState {
  bool valid = false;         // false before a file loads
  bool wholeStream = false;   // the cache holds the stream from its start to its end
  bool reachedEnd = false;    // the demuxer has read the stream to its end
  double cachedUntil = 0;     // media time up to which the cache reaches, seconds
};

class MpvPlayer : public QObject {
  Q_OBJECT

 public:
  explicit MpvPlayer(const MpvOptions& extra = {}, QObject* parent = nullptr);
  ~MpvPlayer() override;
  MpvPlayer(const MpvPlayer&) = delete;
  MpvPlayer& operator=(const MpvPlayer&) = delete;

  // False when libmpv could not start; every call then does nothing.
  bool isValid() const { return static_cast<bool>(handle_); }
  // For the render surfaces; null when invalid.
  mpv_handle* handle() const { return handle_.get(); }

  // Plays `target` in place of what plays now, paused when asked. False when
  // the address is not allowed or the core refuses it; nothing then plays
  // and no signal follows.
  bool load(const EngineTarget& target, bool paused = false);
  // Ends the current file at once; no fileEnded() follows for it.
  void stop();
  // True from load() until the current file has ended.
  bool isActive() const { return active_; }
  // True from fileLoaded() until the file has ended.
  bool isLoaded() const { return loaded_; }
  // The target of the last load().
  const EngineTarget& target() const { return target_; }

  void setPause(bool paused);
  bool isPaused() const;
  bool isPausedForCache() const;
  // Exact seek to an absolute time of the file; a file still opening seeks
  // once it has loaded. While paused, the
  // position read back may stay short of the target by the audio output's
  // buffer.
  void seek(double seconds);

  std::optional<double> position() const;
  std::optional<double> duration() const;
  MpvCacheState cacheState() const;

  // Tells the core to draw video into a render context (true) or to drop
  // video (false). Render surfaces call this when they attach and detach.
  void setVideoOutputEnabled(bool enabled);

  // Plain property access; nullopt / false when the core rejects the call.
  std::optional<std::string> stringProperty(const char* name) const;
  std::optional<double> doubleProperty(const char* name) const;
  std::optional<std::int64_t> intProperty(const char* name) const;
  std::optional<bool> flagProperty(const char* name) const;
  bool setStringProperty(const char* name, const std::string& value);
  bool setDoubleProperty(const char* name, double value);
  bool setFlagProperty(const char* name, bool value);
  // Runs a command synchronously; the argument list ends with nullptr.
  bool command(const char** args);

 signals:
  void fileStarted();
  void fileLoaded();
  // After the first frame or sample of a load or of a seek is out.
  void playbackRestarted();
  void seekStarted();
  // The current file ended by itself: played out, failed to open or play,
  // or stopped by the core (never for stop() or a later load()).
  void fileEnded(lumelo::MpvEndReason reason);
  void pauseChanged(bool paused);
  void pausedForCacheChanged(bool waiting);
  // Sent from the destructor while the core still exists: render surfaces
  // free their contexts, which must go before the core.
  void aboutToDestroy();

 private:
  void drainEvents();
  void handleEvent(const mpv_event& event);

  MpvHandle handle_;
  EngineTarget target_;
  std::int64_t currentEntry_ = -1;  // playlist entry id of the last load
  std::int64_t startedEntry_ = -1;  // entry of the last start-file event
  bool adoptNextEntry_ = false;
  std::optional<double> pendingSeek_;  // asked for while the file was opening
  bool active_ = false;
  bool loaded_ = false;
  std::atomic<bool> drainQueued_{false};
};

}  // namespace lumelo
