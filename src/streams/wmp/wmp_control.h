// WmpControl: the player for ordinary media (local files, HTTP, MMS, RTSP,
// ASX playlists), hosted in a child window of the video window.
//
// It drives the media-control adapter (MediaControl) through its property
// surface only. Until create() succeeds the control is empty: reads give 0
// or "" (the time texts "00:00"), writes and calls do nothing. Texts are GBK;
// times are seconds. Qt thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

#include "streams/address_origin.h"
#include "streams/wmp/mpv_handle.h"
#include "streams/wmp/right_click_hook.h"

namespace lumelo {

class MediaControl;

class WmpControl {
 public:
  // `engineOptions` go to the libmpv engine (tests choose "ao=null").
  explicit WmpControl(MpvOptions engineOptions = {});
  // Takes the host window with it.
  ~WmpControl();
  WmpControl(const WmpControl&) = delete;
  WmpControl& operator=(const WmpControl&) = delete;

  // Makes the host window (a child of `parent` at the rectangle, with the
  // video surface inside) and the control, configures it (no controls of its
  // own, no menu, stretched video, volume 100) and hooks right clicks on the
  // host and everything in it. Stops early, leaving the control empty, when
  // `parent` is null or the engine does not start.
  void create(QWidget* parent, int left, int top, int width, int height, RightClickHandler onRightClick = {});
  bool show(int show);
  QWidget* parentWindow() const { return parentWindow_; }
  QWidget* hostWindow() const { return hostWindow_; }
  void move(int left, int top, int width, int height);
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // `origin` says what the address may open (address_origin.h): one from
  // the network that names a local file fails to open, and url() stays empty.
  void setUrl(const std::string& address, AddressOrigin origin = AddressOrigin::kNetwork);
  int playState() const;
  bool togglePause();
  void stop();
  void setVolume(int volume);
  int toggleMute();
  std::string positionText() const;
  std::string durationText() const;
  void setContextMenu(int on);
  void setStretchToFit(int on);
  void setUiMode(int mode);
  double duration() const;
  double position() const;
  void seek(int seconds);
  std::string timeText() const;
  int bufferingProgress() const;
  std::string url() const;
  std::string mediaTitle() const;
  std::string mediaAuthor() const;
  void setChannel(int mode);
  void next();
  void previous();
  std::string cachedBytes() const;
  int downloadProgress() const;
  std::string fileType() const;
  std::string sourceUrl() const;
  void setPlayCount(int count);

  // The address of a player movie that stop() unloaded; empty otherwise.
  const std::string& savedUrl() const { return savedUrl_; }
  // The adapter, or null while the control is empty.
  MediaControl* control() const { return control_.get(); }

 private:
  MpvOptions engineOptions_;
  std::unique_ptr<MediaControl> control_;
  QPointer<QWidget> hostWindow_;
  QPointer<QWidget> parentWindow_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::string savedUrl_;
  AddressOrigin savedOrigin_ = AddressOrigin::kNetwork;
};

// The status display's "position/duration" text: both as the control gives
// them ("00:00" when empty), with "00:" before a two-part position when the
// duration has hours.
std::string JoinTimeText(const std::string& position, const std::string& duration);

}  // namespace lumelo
