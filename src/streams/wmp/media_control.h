// The media-control adapter: one libmpv engine behind the property surface
// of the hosted media control that WmpControl drives.
//
// Surface: "URL", "playState" (the control's own codes 0-11), "uiMode",
// "stretchToFit", "enableContextMenu", and the objects "controls",
// "Settings", "currentMedia" and "network", each fetched afresh and used for
// one call, as the control's scripting interface is. Setting "URL" starts
// playback by itself. Addresses and texts are GBK.
//
// The adapter also does what libmpv does not: it reads ASX playlists and
// plays their entries in order, and it plays the stream that a player
// movie's address names in its query, reporting the media as "swf".
//
// Every address has an origin (address_origin.h). One from the network
// may name only network streams, and so may the REFs of an ASX document
// fetched over the network and the stream a network player movie names:
// anything else is skipped like a REF that fails, and a URL refused
// outright is not kept (URL() stays empty).
//
// Qt thread only. A failure never reaches the caller: the address is not
// playable and playState says "ready" (10).
#pragma once

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

#include "streams/address_origin.h"
#include "streams/wmp/mpv_player.h"

namespace lumelo {

class MediaControl;

// "controls"
class MediaControls {
 public:
  explicit MediaControls(MediaControl& control) : control_(&control) {}
  // Resumes a paused item, or plays the current item again from its start
  // when it has stopped, ended or failed.
  void play();
  void pause();
  void stop();
  // The next / previous playlist entry; nothing at either end.
  void next();
  void previous();
  double currentPosition() const;
  void setCurrentPosition(double seconds);
  // "MM:SS" or "HH:MM:SS"; empty while nothing is loaded.
  std::string currentPositionString() const;

 private:
  MediaControl* control_;
};

// "Settings"
class MediaSettings {
 public:
  explicit MediaSettings(MediaControl& control) : control_(&control) {}
  int volume() const;
  void setVolume(int volume);  // clamped to 0-100
  bool mute() const;
  void setMute(bool mute);
  int balance() const;
  // -100 plays only the left channel, 100 only the right, 0 both; values
  // between lower the other side. Mono sources are spread on both sides
  // first, so a side is silenced for them too. Clamped to -100..100.
  void setBalance(int balance);
  int playCount() const;
  void setPlayCount(int count);  // at least 1: the whole URL plays this often

 private:
  MediaControl* control_;
};

// "currentMedia"
class MediaItem {
 public:
  explicit MediaItem(MediaControl& control) : control_(&control) {}
  // Seconds; 0 when unknown (live streams, nothing loaded). Kept after stop.
  double duration() const;
  // "MM:SS" / "HH:MM:SS" of the duration rounded to whole seconds; empty when unknown.
  std::string durationString() const;
  // "Title", "Author", "FileType" or "SourceURL" (any case); empty for
  // others. "FileType" is "swf" for player movies.
  std::string getItemInfo(const std::string& attribute) const;

 private:
  MediaControl* control_;
};

// "network"
class MediaNetwork {
 public:
  explicit MediaNetwork(MediaControl& control) : control_(&control) {}
  // Percent of the buffer filled while buffering, 100 otherwise, 0 when nothing plays.
  int bufferingProgress() const;
  // Percent of the media downloaded: 100 for a local file or a stream held
  // whole, else the part of the duration in the cache (at most 99).
  int downloadProgress() const;

 private:
  MediaControl* control_;
};

class MediaControl : public QObject {
  Q_OBJECT

 public:
  // The control's playState codes.
  enum PlayState : int {
    kUndefined = 0,
    kStopped = 1,
    kPaused = 2,
    kPlaying = 3,
    kScanForward = 4,
    kScanReverse = 5,
    kBuffering = 6,
    kWaiting = 7,
    kMediaEnded = 8,
    kTransitioning = 9,
    kReady = 10,
    kReconnecting = 11,
  };

  // What the engine is doing, as the adapter tracks it from libmpv's events
  // and properties; the table in media_control.cpp turns it into playState.
  enum class Situation { NothingLoaded, Opening, WaitingForCache, Playing, Paused, ReachedEnd, Stopped, FailedToOpen };

  explicit MediaControl(const MpvOptions& engineOptions = {}, QObject* parent = nullptr);
  ~MediaControl() override;

  // False when libmpv did not start: nothing plays, reads give 0 or "".
  bool isValid() const { return engine_.isValid(); }
  MpvPlayer& engine() { return engine_; }

  void setURL(const std::string& address, AddressOrigin origin = AddressOrigin::kNetwork);
  const std::string& URL() const { return url_; }
  AddressOrigin URLOrigin() const { return urlOrigin_; }
  int playState() const;
  Situation situation() const { return situation_; }

  // "none", "invisible", "mini" or "full"; anything else is rejected.
  const std::string& uiMode() const { return uiMode_; }
  bool setUiMode(const std::string& mode);
  bool stretchToFit() const { return stretchToFit_; }
  void setStretchToFit(bool on);
  // Stored only: the control never shows a menu of its own.
  bool enableContextMenu() const { return enableContextMenu_; }
  void setEnableContextMenu(bool on) { enableContextMenu_ = on; }

  MediaControls controls() { return MediaControls(*this); }
  MediaSettings settings() { return MediaSettings(*this); }
  MediaItem currentMedia() { return MediaItem(*this); }
  MediaNetwork network() { return MediaNetwork(*this); }

  // The address of the media being played now (an ASX entry's REF, the
  // given address, or for a player movie the movie's address); GBK.
  std::string sourceAddress() const;

 signals:
  void playStateChanged(int playState);

 private:
  friend class MediaControls;
  friend class MediaSettings;
  friend class MediaItem;
  friend class MediaNetwork;

  struct Item {
    std::string source;             // reported as "SourceURL"
    std::vector<std::string> refs;  // addresses to try, in order
    std::string title;
    std::string author;
    bool playerMovie = false;
    AddressOrigin origin = AddressOrigin::kNetwork;  // of every address in refs
  };

  Item itemForAddress(const std::string& address, AddressOrigin origin) const;
  void readPlaylist(const std::string& address, bool fallBackToMedia);
  void startItem(std::size_t index);
  void tryCurrentRef();
  void itemFailed();
  void setSituation(Situation situation);
  void refreshPlaying();
  void applyBalance();
  const Item* currentItem() const;
  std::string currentRef() const;

  void onFileLoaded();
  void onPlaybackRestarted();
  void onFileEnded(MpvEndReason reason);

  MpvPlayer engine_;
  std::string url_;
  AddressOrigin urlOrigin_ = AddressOrigin::kNetwork;
  std::vector<Item> items_;
  std::size_t index_ = 0;
  std::size_t refIndex_ = 0;
  Situation situation_ = Situation::NothingLoaded;
  bool restarted_ = false;      // playback of the current load has begun
  bool sniffed_ = false;        // the URL's content was checked for a playlist
  std::uint64_t generation_ = 0;  // tells stale playlist reads apart
  double knownDuration_ = 0;

  int volume_ = 100;
  bool mute_ = false;
  int balance_ = 0;
  int playCount_ = 1;
  int playsLeft_ = 1;
  std::string uiMode_ = "full";
  bool stretchToFit_ = false;
  bool enableContextMenu_ = true;
};

}  // namespace lumelo
